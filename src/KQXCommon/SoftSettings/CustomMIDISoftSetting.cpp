#include "KQXCommon/SoftSettings/CustomMIDISoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "AES-Standards/Convert.h"

cCustomMIDISoftSetting::cCustomMIDISoftSetting(const std::vector<UBYTE>& press, const std::vector<UBYTE>& release,
                                               eRGBLEDColours colour)
    : cSoftSetting(SOFT_FUNCTION_CUSTOM_MIDI, colour)
{
    if (press.size() > MAX_MIDI_LENGTH)
    {
        LogError(JX_HERE, "Press length %d greater max allowed MIDI string length", static_cast<int>(press.size()));
        return;
    }
    mPressString = press;
    if (release.size() > MAX_MIDI_LENGTH)
    {
        LogError(JX_HERE, "Release length %d greater max allowed MIDI string length", static_cast<int>(release.size()));
        return;
    }
    mReleaseString = release;
}

UWORD cCustomMIDISoftSetting::GetSizeofData() const
{
    return static_cast<UWORD>(6 + mPressString.size() + mReleaseString.size());
}

cSoftSetting* cCustomMIDISoftSetting::Clone() const { return new cCustomMIDISoftSetting(*this); }

void cCustomMIDISoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    if (!PackBaseDataMessage(message, offset))
        return;
    PutByte(message, offset, 1);
    for (const std::vector<UBYTE>* text : {&mPressString, &mReleaseString})
    {
        PutByte(message, offset, static_cast<UBYTE>(text->size()));
        for (UBYTE b : *text)
            PutByte(message, offset, b);
    }
}

bool cCustomMIDISoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    mPressString.clear();
    mReleaseString.clear();
    UBYTE version = 0;
    if (!UnpackBaseDataMessage(message, offset) || !GetVersion(message, offset, false, version, "Invalid Version: %d"))
        return false;
    for (std::vector<UBYTE>* text : {&mPressString, &mReleaseString})
    {
        UBYTE length = 0;
        if (!GetByte(message, offset, length))
            return false;
        if (length > MAX_MIDI_LENGTH)
        {
            LogError(JX_HERE, "Length %d greater max allowed MIDI string length", length);
            mPressString.clear();
            mReleaseString.clear();
            return false;
        }
        for (UBYTE i = 0; i < length; ++i)
        {
            UBYTE b = 0;
            if (!GetByte(message, offset, b))
            {
                mPressString.clear();
                mReleaseString.clear();
                return false;
            }
            text->push_back(b);
        }
    }
    CheckFunction(SOFT_FUNCTION_CUSTOM_MIDI);
    return true;
}

void cCustomMIDISoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    if (!WriteBaseDataToBBSRAM(slot, offset, length))
        return;
    // The marker byte makes two full strings fill the slot exactly.
    slot[offset++] = SOFT_FUNCTION_CUSTOM_MIDI;
    for (const std::vector<UBYTE>* text : {&mPressString, &mReleaseString})
    {
        slot[offset++] = static_cast<UBYTE>(text->size());
        for (UBYTE b : *text)
            slot[offset++] = b;
    }
}

bool cCustomMIDISoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    mPressString.clear();
    mReleaseString.clear();
    if (!ReadBaseDataFromBBSRAM(slot, offset, length))
        return false;
    ++offset;
    for (std::vector<UBYTE>* text : {&mPressString, &mReleaseString})
    {
        const UBYTE textLength = slot[offset++];
        if (textLength > MAX_MIDI_LENGTH)
        {
            LogError(JX_HERE, "Length %d greater max allowed MIDI string length", textLength);
            mPressString.clear();
            mReleaseString.clear();
            return false;
        }
        text->assign(slot + offset, slot + offset + textLength);
        offset = static_cast<UWORD>(offset + textLength);
    }
    CheckFunction(SOFT_FUNCTION_CUSTOM_MIDI);
    return true;
}

bool cCustomMIDISoftSetting::IsEqual(const cSoftSetting& other) const
{
    const auto* o = dynamic_cast<const cCustomMIDISoftSetting*>(&other);
    return o && cSoftSetting::IsEqual(other) && mPressString == o->mPressString && mReleaseString == o->mReleaseString;
}
