#include "KQXCommon/SoftSettings/LevelSoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "AES-Standards/Convert.h"

cLevelSoftSetting::cLevelSoftSetting(eSoftFunction function, const sChannelStripKey& channel, UWORD minGain,
                                     UWORD maxGain, eRGBLEDColours colour)
    : cChannelBasedSoftSetting(function, channel, colour), mMinGain(minGain), mMaxGain(maxGain)
{
}

UWORD cLevelSoftSetting::GetSizeofData() const { return 11; }
cSoftSetting* cLevelSoftSetting::Clone() const { return new cLevelSoftSetting(*this); }

void cLevelSoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    const UWORD start = offset;
    cChannelBasedSoftSetting::PackMessage(message, offset);
    if (offset == start)
        return;
    PutByte(message, offset, 1);
    PutWord(message, offset, mMinGain);
    PutWord(message, offset, mMaxGain);
}

bool cLevelSoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    UBYTE version = 0;
    UWORD minGain = 0, maxGain = 0;
    if (!cChannelBasedSoftSetting::UnpackMessage(message, offset) || !GetVersion(message, offset, false, version)
        || !GetWord(message, offset, minGain) || !GetWord(message, offset, maxGain))
        return false;
    mMinGain = minGain;
    mMaxGain = maxGain;
    return true;
}

void cLevelSoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    const UWORD start = offset;
    cChannelBasedSoftSetting::WriteToBBSRAM(slot, offset, length);
    if (offset == start)
        return;
    PutSlotWord(slot, offset, mMinGain);
    PutSlotWord(slot, offset, mMaxGain);
}

bool cLevelSoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    if (!cChannelBasedSoftSetting::ReadFromBBSRAM(slot, offset, length))
        return false;
    mMinGain = GetSlotWord(slot, offset);
    mMaxGain = GetSlotWord(slot, offset);
    return true;
}

bool cLevelSoftSetting::IsEqual(const cSoftSetting& other) const
{
    const auto* o = dynamic_cast<const cLevelSoftSetting*>(&other);
    return o && cChannelBasedSoftSetting::IsEqual(other) && mMinGain == o->mMinGain && mMaxGain == o->mMaxGain;
}
