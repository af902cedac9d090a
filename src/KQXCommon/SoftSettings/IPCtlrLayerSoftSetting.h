#pragma once

#include "KQXCommon/SoftSettings/SoftSetting.h"

// A remote controller's layer key.
class cIPCtlrLayerSoftSetting : public cSoftSetting
{
public:
    cIPCtlrLayerSoftSetting(eSoftFunction function, UBYTE layer, eRGBLEDColours colour);
    using cSoftSetting::PackMessage;

    UWORD GetSizeofData() const override;
    cSoftSetting* Clone() const override;
    void PackMessage(cJXNetMessage& message, UWORD& offset) override;
    bool UnpackMessage(const cJXNetMessage& message, UWORD& offset) override;
    void WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const override;
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length) override;
    bool IsEqual(const cSoftSetting& other) const override;

    UBYTE mLayer;
};
