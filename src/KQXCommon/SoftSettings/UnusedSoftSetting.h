#pragma once

#include "KQXCommon/SoftSettings/SoftSetting.h"

// A key with nothing assigned.
class cUnusedSoftSetting : public cSoftSetting
{
public:
    explicit cUnusedSoftSetting(eRGBLEDColours colour) : cSoftSetting(SOFT_FUNCTION_UNUSED, colour) {};
    using cSoftSetting::PackMessage;

    UWORD GetSizeofData() const override { return 4; }
    cSoftSetting* Clone() const override { return new cUnusedSoftSetting(*this); }
    void PackMessage(cJXNetMessage& message, UWORD& offset) override;
    bool UnpackMessage(const cJXNetMessage& message, UWORD& offset) override;
    void WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const override;
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length) override;
};
