#include "KQXCommon/SoftSettings/SoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"
#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"

#include <cstring>
#include <typeinfo>

cSoftSetting::cSoftSetting(eSoftFunction function, eRGBLEDColours colour) : mFunction(function), mColour(colour) {}

void cSoftSetting::PackMessage(cJXNetMessage& message)
{
    message.SetLength(GetSizeofData());
    UWORD offset = 0;
    PackMessage(message, offset);
}

// Same class as well, so that a kind never equals its own base with equal shared fields.
bool cSoftSetting::IsEqual(const cSoftSetting& other) const
{
    return typeid(*this) == typeid(other) && mFunction == other.mFunction && mColour == other.mColour;
}

bool cSoftSetting::PackBaseDataMessage(cJXNetMessage& message, UWORD& offset) const
{
    if (static_cast<size_t>(offset) + GetSizeofData() > message.mLength)
    {
        LogError(JX_HERE, "No room for a soft setting of %d bytes at offset %d of %d", GetSizeofData(), offset,
                 message.mLength);
        return false;
    }
    PutByte(message, offset, mFunction);
    PutByte(message, offset, 1);
    PutByte(message, offset, mColour);
    return true;
}

bool cSoftSetting::UnpackBaseDataMessage(const cJXNetMessage& message, UWORD& offset)
{
    UBYTE function = 0, version = 0, colour = 0;
    if (!GetByte(message, offset, function))
        return false;
    mFunction = static_cast<eSoftFunction>(function);
    if (!GetByte(message, offset, version))
        return false;
    if (version != 1)
    {
        LogError(JX_HERE, "Version number mismatch, Version  = %d", version);
        return false;
    }
    if (!GetByte(message, offset, colour))
        return false;
    mColour = static_cast<eRGBLEDColours>(colour);
    return true;
}

bool cSoftSetting::WriteBaseDataToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    if (length < SLOT_SIZE)
    {
        LogError(JX_HERE, "GetSizeofData = %d,  Size = %d", static_cast<int>(SLOT_SIZE), static_cast<int>(length));
        return false;
    }
    std::memset(slot + offset, 0, length);
    slot[offset++] = mFunction;
    slot[offset++] = mColour;
    return true;
}

bool cSoftSetting::ReadBaseDataFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    if (length < SLOT_SIZE)
    {
        LogError(JX_HERE, "GetSizeofData = %d,  Size = %d", static_cast<int>(SLOT_SIZE), static_cast<int>(length));
        return false;
    }
    mFunction = static_cast<eSoftFunction>(slot[offset++]);
    mColour = static_cast<eRGBLEDColours>(slot[offset++]);
    return true;
}

bool cSoftSetting::GetByte(const cJXNetMessage& message, UWORD& offset, UBYTE& value)
{
    if (offset >= message.mLength)
    {
        LogError(JX_HERE, "Soft setting message too short: %d bytes, reading at %d", message.mLength, offset);
        return false;
    }
    value = message.GetUBYTE(offset++);
    return true;
}

bool cSoftSetting::GetWord(const cJXNetMessage& message, UWORD& offset, UWORD& value)
{
    if (static_cast<size_t>(offset) + 2 > message.mLength)
    {
        LogError(JX_HERE, "Soft setting message too short: %d bytes, reading at %d", message.mLength, offset);
        return false;
    }
    value = message.GetUWORD(offset);
    offset += 2;
    return true;
}

bool cSoftSetting::GetBool(const cJXNetMessage& message, UWORD& offset, bool& value)
{
    UBYTE raw = 0;
    if (!GetByte(message, offset, raw))
        return false;
    value = UBYTEToBool(raw);
    return true;
}

bool cSoftSetting::GetVersion(const cJXNetMessage& message, UWORD& offset, bool acceptTwo, UBYTE& version,
                              const char* mismatchText)
{
    if (!GetByte(message, offset, version))
        return false;
    if (version == 1 || (acceptTwo && version == 2))
        return true;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    LogError(JX_HERE, mismatchText, version);
#pragma GCC diagnostic pop
    return false;
}

void cSoftSetting::PutByte(cJXNetMessage& message, UWORD& offset, UBYTE value)
{
    message.SetUBYTE(value, offset++);
}

void cSoftSetting::PutWord(cJXNetMessage& message, UWORD& offset, UWORD value)
{
    message.SetUWORD(value, offset);
    offset += 2;
}

void cSoftSetting::PutSlotWord(UBYTE* slot, UWORD& offset, UWORD value)
{
    slot[offset++] = static_cast<UBYTE>(value);
    slot[offset++] = static_cast<UBYTE>(value >> 8);
}

UWORD cSoftSetting::GetSlotWord(const UBYTE* slot, UWORD& offset)
{
    const UWORD value = static_cast<UWORD>(slot[offset] | (slot[offset + 1] << 8));
    offset += 2;
    return value;
}

void cSoftSetting::CheckFunction(eSoftFunction expected) const
{
    if (mFunction != expected)
        LogError(JX_HERE, "mFunction = %d", mFunction);
}
