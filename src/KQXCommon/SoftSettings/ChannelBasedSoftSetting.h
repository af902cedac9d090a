#pragma once

#include "KQXCommon/SoftSettings/SoftSetting.h"
#include "KQXCommon/ChannelStripKey.h"

// A key that acts on one channel strip (mute, on, select, talkback, mute group, fader keys).
class cChannelBasedSoftSetting : public cSoftSetting
{
public:
    cChannelBasedSoftSetting(eSoftFunction function, const sChannelStripKey& channel, eRGBLEDColours colour);
    using cSoftSetting::PackMessage;

    UWORD GetSizeofData() const override;
    cSoftSetting* Clone() const override;
    void PackMessage(cJXNetMessage& message, UWORD& offset) override;
    bool UnpackMessage(const cJXNetMessage& message, UWORD& offset) override;
    void WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const override;
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length) override;
    bool IsEqual(const cSoftSetting& other) const override;

    sChannelStripKey mChannel;
};
