#include "KQXCommon/SoftSettings/ChannelBasedSoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "AES-Standards/Convert.h"

namespace
{
// Type 9 is retired; old messages still carry it for the main mix.
sChannelStripKey ChannelFromMessage(UBYTE type, UBYTE number)
{
    if (type == 9)
        type = CHANNEL_STRIP_MAIN;
    return sChannelStripKey(static_cast<eChannelStripType>(type), number);
}
} // namespace

cChannelBasedSoftSetting::cChannelBasedSoftSetting(eSoftFunction function, const sChannelStripKey& channel,
                                                   eRGBLEDColours colour)
    : cSoftSetting(function, colour), mChannel(channel)
{
    if (function == SOFT_FUNCTION_MUTE_GROUP || function == SOFT_FUNCTION_MUTE_GROUP_ON)
    {
        if (channel.mChannelStripType != CHANNEL_STRIP_DCA)
            LogError(JX_HERE, "Cannot create mute group soft setting on a non-DCA Channel type");
        if (channel.mChannelStripTypeNumber < 24 || channel.mChannelStripTypeNumber > 31)
            LogError(JX_HERE, "Cannot create mute group soft setting on a non-mute group channel");
    }
}

UWORD cChannelBasedSoftSetting::GetSizeofData() const { return 6; }
cSoftSetting* cChannelBasedSoftSetting::Clone() const { return new cChannelBasedSoftSetting(*this); }

void cChannelBasedSoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    if (!PackBaseDataMessage(message, offset))
        return;
    PutByte(message, offset, 1);
    PutByte(message, offset, static_cast<UBYTE>(mChannel.mChannelStripType));
    PutByte(message, offset, mChannel.mChannelStripTypeNumber);
}

bool cChannelBasedSoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    UBYTE version = 0, type = 0, number = 0;
    if (!UnpackBaseDataMessage(message, offset) || !GetVersion(message, offset, false, version)
        || !GetByte(message, offset, type) || !GetByte(message, offset, number))
        return false;
    mChannel = ChannelFromMessage(type, number);
    return true;
}

void cChannelBasedSoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    if (!WriteBaseDataToBBSRAM(slot, offset, length))
        return;
    slot[offset++] = static_cast<UBYTE>(mChannel.mChannelStripType);
    slot[offset++] = mChannel.mChannelStripTypeNumber;
}

bool cChannelBasedSoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    if (!ReadBaseDataFromBBSRAM(slot, offset, length))
        return false;
    mChannel.mChannelStripType = static_cast<eChannelStripType>(slot[offset++]);
    mChannel.mChannelStripTypeNumber = slot[offset++];
    return true;
}

bool cChannelBasedSoftSetting::IsEqual(const cSoftSetting& other) const
{
    const auto* o = dynamic_cast<const cChannelBasedSoftSetting*>(&other);
    return o && cSoftSetting::IsEqual(other) && mChannel == o->mChannel;
}
