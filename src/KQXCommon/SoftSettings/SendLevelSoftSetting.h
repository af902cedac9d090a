#pragma once

#include "KQXCommon/SoftSettings/LevelSoftSetting.h"

// A key that steps the send of mChannel to mSendDestination.
class cSendLevelSoftSetting : public cLevelSoftSetting
{
public:
    cSendLevelSoftSetting(eSoftFunction function, const sChannelStripKey& channel, const sChannelStripKey& destination,
                          UWORD minGain, UWORD maxGain, eRGBLEDColours colour);
    using cSoftSetting::PackMessage;

    UWORD GetSizeofData() const override;
    cSoftSetting* Clone() const override;
    void PackMessage(cJXNetMessage& message, UWORD& offset) override;
    bool UnpackMessage(const cJXNetMessage& message, UWORD& offset) override;
    void WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const override;
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length) override;
    bool IsEqual(const cSoftSetting& other) const override;

    sChannelStripKey mSendDestination;
};
