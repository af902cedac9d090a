#pragma once

#include "KQXCommon/SoftSettings/SoftSetting.h"

// An LED that shows its colour and nothing else; it carries no version byte of its own.
class cLEDOnlySoftSetting : public cSoftSetting
{
public:
    cLEDOnlySoftSetting(eSoftFunction function, eRGBLEDColours colour) : cSoftSetting(function, colour) {};
    using cSoftSetting::PackMessage;

    UWORD GetSizeofData() const override { return 3; }
    cSoftSetting* Clone() const override { return new cLEDOnlySoftSetting(*this); }
    void PackMessage(cJXNetMessage& message, UWORD& offset) override;
    bool UnpackMessage(const cJXNetMessage& message, UWORD& offset) override;
    void WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const override;
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length) override;
};
