#include "KQXCommon/SoftSettings/SendLevelSoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "AES-Standards/Convert.h"

cSendLevelSoftSetting::cSendLevelSoftSetting(eSoftFunction function, const sChannelStripKey& channel,
                                             const sChannelStripKey& destination, UWORD minGain, UWORD maxGain,
                                             eRGBLEDColours colour)
    : cLevelSoftSetting(function, channel, minGain, maxGain, colour), mSendDestination(destination)
{
}

UWORD cSendLevelSoftSetting::GetSizeofData() const { return 14; }
cSoftSetting* cSendLevelSoftSetting::Clone() const { return new cSendLevelSoftSetting(*this); }

void cSendLevelSoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    const UWORD start = offset;
    cLevelSoftSetting::PackMessage(message, offset);
    if (offset == start)
        return;
    PutByte(message, offset, 1);
    PutByte(message, offset, static_cast<UBYTE>(mSendDestination.mChannelStripType));
    PutByte(message, offset, mSendDestination.mChannelStripTypeNumber);
}

bool cSendLevelSoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    UBYTE version = 0, type = 0, number = 0;
    if (!cLevelSoftSetting::UnpackMessage(message, offset) || !GetVersion(message, offset, false, version)
        || !GetByte(message, offset, type) || !GetByte(message, offset, number))
        return false;
    // Type 9 is retired; old messages still carry it for the main mix.
    mSendDestination = sChannelStripKey(static_cast<eChannelStripType>(type == 9 ? UBYTE(CHANNEL_STRIP_MAIN) : type), number);
    return true;
}

void cSendLevelSoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    const UWORD start = offset;
    cLevelSoftSetting::WriteToBBSRAM(slot, offset, length);
    if (offset == start)
        return;
    slot[offset++] = static_cast<UBYTE>(mSendDestination.mChannelStripType);
    slot[offset++] = mSendDestination.mChannelStripTypeNumber;
}

bool cSendLevelSoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    if (!cLevelSoftSetting::ReadFromBBSRAM(slot, offset, length))
        return false;
    mSendDestination.mChannelStripType = static_cast<eChannelStripType>(slot[offset++]);
    mSendDestination.mChannelStripTypeNumber = slot[offset++];
    return true;
}

bool cSendLevelSoftSetting::IsEqual(const cSoftSetting& other) const
{
    const auto* o = dynamic_cast<const cSendLevelSoftSetting*>(&other);
    return o && cLevelSoftSetting::IsEqual(other) && mSendDestination == o->mSendDestination;
}
