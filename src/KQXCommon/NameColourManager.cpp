#include "KQXCommon/NameColourManager.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/NonVolatileWord.h"

#include <cstdio>
#include <cstring>
#include <vector>

cNameColourManager::cNameColourManager(const char* name, UBYTE channels, UBYTE defaultColour,
                                       const char* defaultPrefix, cNonVolatileStorageManager* storage,
                                       UBYTE firstNumber)
    : cNetObject(name, static_cast<UWORD>(2 * channels))
    , mChannels(channels)
{
    mNames = new sNameSlot*[channels == 0 ? 1 : channels];
    if (storage != nullptr)
    {
        // Each name is an allocation of its own, so the layout follows the allocation order.
        mStartMarker = static_cast<UWORD*>(storage->AllocateBBSRAM(2, name));
        for (int i = 0; i < channels; ++i)
            mNames[i] = static_cast<sNameSlot*>(storage->AllocateBBSRAM(NAME_SIZE, name));
        mColours = static_cast<UBYTE*>(storage->AllocateBBSRAM(channels, name));
        mEndMarker = static_cast<UWORD*>(storage->AllocateBBSRAM(2, name));
    }
    else
    {
        mFallback = new UBYTE[4 + NAME_SIZE * channels + channels]();
        mStartMarker = reinterpret_cast<UWORD*>(mFallback);
        for (int i = 0; i < channels; ++i)
            mNames[i] = reinterpret_cast<sNameSlot*>(mFallback + 2 + NAME_SIZE * i);
        mColours = mFallback + 2 + NAME_SIZE * channels;
        mEndMarker = reinterpret_cast<UWORD*>(mColours + channels);
    }

    if (ReadNonVolatileUWORD(mStartMarker) != START_MAGIC || ReadNonVolatileUWORD(mEndMarker) != END_MAGIC)
    {
        for (int i = 0; i < channels; ++i)
        {
            std::memset(mNames[i]->mText, 0, NAME_SIZE);
            std::snprintf(mNames[i]->mText, NAME_SIZE, "%s%d", defaultPrefix != nullptr ? defaultPrefix : "",
                          firstNumber + i);
        }
        std::memset(mColours, defaultColour, channels);
        WriteNonVolatileUWORD(mStartMarker, START_MAGIC);
        WriteNonVolatileUWORD(mEndMarker, END_MAGIC);
    }
    // A stored name always ends within its slot, whatever the file held.
    for (int i = 0; i < channels; ++i)
        mNames[i]->mText[NAME_LENGTH] = 0;

    mSafe = new bool[channels + 1]();
    mFilter = new bool[channels + 1]();
    mNameChanged = new bool[channels + 1]();
    mColourChanged = new bool[channels + 1]();
}

cNameColourManager::~cNameColourManager()
{
    UnregisterNetworkObject();
    delete[] mSafe;
    delete[] mFilter;
    delete[] mNameChanged;
    delete[] mColourChanged;
    delete[] mNames;
    delete[] mFallback;
}

const char* cNameColourManager::GetName(UBYTE channel) const
{
    return channel < mChannels ? mNames[channel]->mText : "";
}

UBYTE cNameColourManager::GetColour(UBYTE channel) const
{
    return channel < mChannels ? mColours[channel] : 0;
}

void cNameColourManager::SendParameter(UWORD method, const void* data, UWORD length)
{
    cJXNetMessage message(length);
    std::memcpy(message.GetPointer(0), data, length);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = mHandle;
    message.mMethod = method;
    SendToInformList(message);
}

void cNameColourManager::SendName(UBYTE channel)
{
    SendParameter(static_cast<UWORD>(PARAMETER_BASE + channel), mNames[channel]->mText, NAME_SIZE);
}

void cNameColourManager::SendColour(UBYTE channel)
{
    SendParameter(static_cast<UWORD>(PARAMETER_BASE + mChannels + channel), &mColours[channel], 1);
}

void cNameColourManager::SetName(UBYTE channel, const char* name)
{
    if (channel >= mChannels || name == nullptr)
        return;
    if (std::strncmp(mNames[channel]->mText, name, NAME_LENGTH) == 0)
        return;
    std::memset(mNames[channel]->mText, 0, NAME_SIZE);
    std::strncpy(mNames[channel]->mText, name, NAME_LENGTH);
    mNameChanged[channel] = true;
    SendName(channel);
}

void cNameColourManager::SetColour(UBYTE channel, UBYTE colour)
{
    if (channel >= mChannels || mColours[channel] == colour)
        return;
    mColourChanged[channel] = true;
    mColours[channel] = colour;
    SendColour(channel);
}

void cNameColourManager::SetColourQuietly(UBYTE channel, UBYTE colour)
{
    if (channel >= mChannels)
        return;
    mColours[channel] = colour;
    mColourChanged[channel] = true;
}

void cNameColourManager::SetSafe(UBYTE channel, bool safe)
{
    if (channel < mChannels)
        mSafe[channel] = safe;
}

void cNameColourManager::SetSceneUpdateFilter(UBYTE channel, bool filter)
{
    if (channel >= mChannels)
    {
        LogError(JX_HERE, "Invalid Channel Number %d", channel);
        return;
    }
    mFilter[channel] = filter;
}

void cNameColourManager::ClearSceneUpdateFilters()
{
    std::memset(mFilter, 0, mChannels * sizeof(bool));
}

bool cNameColourManager::HasChanges() const
{
    for (int i = 0; i < mChannels; ++i)
        if (mNameChanged[i] || mColourChanged[i])
            return true;
    return false;
}

bool cNameColourManager::GetNameSkipFlag(bool update, UBYTE channel) const
{
    if (channel >= mChannels)
        return true;
    if (!update)
        return mSafe[channel];
    return mTracking ? mNameChanged[channel] : mFilter[channel];
}

bool cNameColourManager::GetColourSkipFlag(bool update, UBYTE channel) const
{
    if (channel >= mChannels)
        return true;
    if (!update)
        return mSafe[channel];
    return mTracking ? mColourChanged[channel] : mFilter[channel];
}

void cNameColourManager::StoreName(char* target, const cJXNetMessage& message, UWORD offset, UWORD available)
{
    // Never reads past the payload, and a name without its terminator is cut at 8.
    char text[NAME_SIZE] = {};
    const UWORD length = available < NAME_LENGTH ? available : UWORD(NAME_LENGTH);
    std::memcpy(text, message.GetPointer(offset), length);
    std::memset(target, 0, NAME_SIZE);
    std::memcpy(target, text, strnlen(text, NAME_LENGTH));
}

void cNameColourManager::LoadStatus(const cJXNetMessage& message, sNameSlot* const* names, UBYTE* colours, bool force,
                                    bool update)
{
    if (message.mLength < 1 || message.GetUBYTE(0) != STATUS_VERSION)
    {
        LogError(JX_HERE, "Bad version number in NameColourManager message, Version = %d",
                 message.mLength < 1 ? -1 : message.GetUBYTE(0));
        return;
    }
    if (message.mLength < GetStatusLength())
    {
        LogError(JX_HERE, "NameColourManager status of %d bytes for %d channels", message.mLength, mChannels);
        return;
    }
    const bool recall = !update;
    for (int i = 0; i < mChannels; ++i)
    {
        const UBYTE channel = static_cast<UBYTE>(i);
        if (!force && GetNameSkipFlag(update, channel))
            continue;
        const UWORD offset = static_cast<UWORD>(1 + NAME_SIZE * i);
        char incoming[NAME_SIZE];
        StoreName(incoming, message, offset, NAME_SIZE);
        if (std::strncmp(names[i]->mText, incoming, NAME_LENGTH) == 0)
            continue;
        std::memcpy(names[i]->mText, incoming, NAME_SIZE);
        mNameChanged[i] = true;
        if (recall)
            SendName(channel);
    }
    const UWORD colourOffset = static_cast<UWORD>(1 + NAME_SIZE * mChannels);
    for (int i = 0; i < mChannels; ++i)
    {
        const UBYTE channel = static_cast<UBYTE>(i);
        if (!force && GetColourSkipFlag(update, channel))
            continue;
        const UBYTE colour = message.GetUBYTE(static_cast<UWORD>(colourOffset + i));
        if (colours[i] == colour)
            continue;
        colours[i] = colour;
        mColourChanged[i] = true;
        if (recall)
            SendColour(channel);
    }
}

void cNameColourManager::PackStatus(cJXNetMessage& message, const sNameSlot* const* names, const UBYTE* colours) const
{
    message.SetLength(GetStatusLength());
    message.SetUBYTE(STATUS_VERSION, 0);
    for (int i = 0; i < mChannels; ++i)
    {
        char text[NAME_SIZE] = {};
        std::memcpy(text, names[i]->mText, strnlen(names[i]->mText, NAME_LENGTH));
        std::memcpy(message.GetPointer(static_cast<UWORD>(1 + NAME_SIZE * i)), text, NAME_SIZE);
    }
    if (mChannels > 0)
        std::memcpy(message.GetPointer(static_cast<UWORD>(1 + NAME_SIZE * mChannels)), colours, mChannels);
}

void cNameColourManager::ReplyStatus(const cJXNetMessage& request, UWORD method, const sNameSlot* const* names,
                                     const UBYTE* colours)
{
    if (method == M_REPLY_OK)
        PackStatus(mReplyMessage, names, colours);
    else
        mReplyMessage.SetLength(0);
    mReplyMessage.mConnectionId = request.mConnectionId;
    mReplyMessage.mDestination = request.mSource;
    mReplyMessage.mSource = mHandle;
    mReplyMessage.mMethod = method;
    Send(mReplyMessage);
}

void cNameColourManager::AbsoluteUpdate(const cJXNetMessage& message)
{
    if (mTracking && !HasChanges())
    {
        ReplyStatus(message, M_REPLY_FAIL, mNames, mColours);
        return;
    }
    std::vector<sNameSlot> nameCopy(mChannels);
    std::vector<sNameSlot*> namePointers(mChannels);
    for (int i = 0; i < mChannels; ++i)
    {
        nameCopy[i] = *mNames[i];
        namePointers[i] = &nameCopy[i];
    }
    std::vector<UBYTE> colourCopy(mColours, mColours + mChannels);
    LoadStatus(message, namePointers.data(), colourCopy.data(), false, true);
    ReplyStatus(message, M_REPLY_OK, namePointers.data(), colourCopy.data());
}

void cNameColourManager::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= PARAMETER_BASE && method < PARAMETER_BASE + 2 * mChannels)
    {
        const int index = method - PARAMETER_BASE;
        if (index < mChannels)
        {
            StoreName(mNames[index]->mText, message, 0, message.mLength);
            mNameChanged[index] = true;
        }
        else
        {
            if (message.mLength < 1)
            {
                LogError(JX_HERE, "Colour message without data for %s", mObjectName);
                return;
            }
            mColours[index - mChannels] = message.GetUBYTE(0);
            mColourChanged[index - mChannels] = true;
        }
        SendToInformList(message);
        return;
    }
    switch (method)
    {
    case M_ALL_SET_CURRENT_STORE:
        LoadStatus(message, mNames, mColours, true, false);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        LoadStatus(message, mNames, mColours, false, false);
        return;
    case M_ALL_GET_CURRENT_STORE:
        ReplyStatus(message, M_REPLY_OK, mNames, mColours);
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        AbsoluteUpdate(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "Tracking message without data for %s", mObjectName);
            return;
        }
        mTracking = message.GetUBYTE(0) != 0;
        std::memset(mNameChanged, 0, mChannels * sizeof(bool));
        std::memset(mColourChanged, 0, mChannels * sizeof(bool));
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cNameColourManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    cJXNetMessage message;
    if (sourceMethod >= PARAMETER_BASE && sourceMethod < PARAMETER_BASE + mChannels)
    {
        message.SetLength(NAME_SIZE);
        std::memcpy(message.GetPointer(0), mNames[sourceMethod - PARAMETER_BASE]->mText, NAME_SIZE);
    }
    else if (sourceMethod >= PARAMETER_BASE + mChannels && sourceMethod < PARAMETER_BASE + 2 * mChannels)
    {
        message.SetLength(1);
        message.SetUBYTE(mColours[sourceMethod - PARAMETER_BASE - mChannels], 0);
    }
    else
    {
        LogError(JX_HERE, "Method undefined at this level");
        return;
    }
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = mHandle;
    message.mMethod = destinationMethod;
    Send(message);
}
