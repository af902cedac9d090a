#pragma once

#include "KQXCommon/SoftSettings/SoftSetting.h"

// The surface's scene-go key.
class cSceneGoSoftSetting : public cSoftSetting
{
public:
    cSceneGoSoftSetting(bool autoIncrement, eRGBLEDColours colour);
    using cSoftSetting::PackMessage;

    UWORD GetSizeofData() const override;
    cSoftSetting* Clone() const override;
    void PackMessage(cJXNetMessage& message, UWORD& offset) override;
    bool UnpackMessage(const cJXNetMessage& message, UWORD& offset) override;
    void WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const override;
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length) override;
    bool IsEqual(const cSoftSetting& other) const override;

    bool mAutoIncrement;
};
