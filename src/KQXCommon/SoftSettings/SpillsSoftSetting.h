#pragma once

#include "KQXCommon/SoftSettings/SoftSetting.h"

// The surface's DCA-spill key.
class cSpillsSoftSetting : public cSoftSetting
{
public:
    explicit cSpillsSoftSetting(eRGBLEDColours colour) : cSoftSetting(SOFT_FUNCTION_DCA_SPILL, colour) {};
    using cSoftSetting::PackMessage;

    UWORD GetSizeofData() const override { return 4; }
    cSoftSetting* Clone() const override { return new cSpillsSoftSetting(*this); }
    void PackMessage(cJXNetMessage& message, UWORD& offset) override;
    bool UnpackMessage(const cJXNetMessage& message, UWORD& offset) override;
    void WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const override;
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length) override;
};
