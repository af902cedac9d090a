#pragma once

#include "KQXCommon/SoftSettings/ChannelBasedSoftSetting.h"

// A key that steps a channel's fader between two raw gains (0 is off).
class cLevelSoftSetting : public cChannelBasedSoftSetting
{
public:
    cLevelSoftSetting(eSoftFunction function, const sChannelStripKey& channel, UWORD minGain, UWORD maxGain,
                      eRGBLEDColours colour);
    using cSoftSetting::PackMessage;

    UWORD GetSizeofData() const override;
    cSoftSetting* Clone() const override;
    void PackMessage(cJXNetMessage& message, UWORD& offset) override;
    bool UnpackMessage(const cJXNetMessage& message, UWORD& offset) override;
    void WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const override;
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length) override;
    bool IsEqual(const cSoftSetting& other) const override;

    UWORD mMinGain;
    UWORD mMaxGain;
};
