#pragma once

#include "KQXCommon/SoftSettings/SoftSetting.h"

// A remote controller's LCD-view key.
class cIPCtlrLCDViewSoftSetting : public cSoftSetting
{
public:
    cIPCtlrLCDViewSoftSetting(eSoftFunction function, eRGBLEDColours colour) : cSoftSetting(function, colour) {};
    using cSoftSetting::PackMessage;

    UWORD GetSizeofData() const override { return 4; }
    cSoftSetting* Clone() const override { return new cIPCtlrLCDViewSoftSetting(*this); }
    void PackMessage(cJXNetMessage& message, UWORD& offset) override;
    bool UnpackMessage(const cJXNetMessage& message, UWORD& offset) override;
    void WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const override;
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length) override;
};
