#pragma once

#include "KQXCommon/SoftSettings/ChannelBasedSoftSetting.h"

// A key that listens to one channel on a PAFL bus.
class cPAFLSoftSetting : public cChannelBasedSoftSetting
{
public:
    cPAFLSoftSetting(const sChannelStripKey& channel, eRGBLEDColours colour, UBYTE paflNumber, bool followSurface);
    using cSoftSetting::PackMessage;

    UWORD GetSizeofData() const override;
    cSoftSetting* Clone() const override;
    void PackMessage(cJXNetMessage& message, UWORD& offset) override;
    bool UnpackMessage(const cJXNetMessage& message, UWORD& offset) override;
    void WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const override;
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length) override;
    bool IsEqual(const cSoftSetting& other) const override;

    UBYTE mPAFLNumber;
    bool mFollowSurface;
};
