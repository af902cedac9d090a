#pragma once

#include "KQXCommon/SoftSettings/SoftSetting.h"

// A tap-tempo key: the global tempo, or the left or right delay of one FX unit.
class cTapTempoSoftSetting : public cSoftSetting
{
public:
    cTapTempoSoftSetting(bool global, UBYTE fxUnit, bool leftSide, eRGBLEDColours colour);
    using cSoftSetting::PackMessage;

    UWORD GetSizeofData() const override;
    cSoftSetting* Clone() const override;
    void PackMessage(cJXNetMessage& message, UWORD& offset) override;
    bool UnpackMessage(const cJXNetMessage& message, UWORD& offset) override;
    void WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const override;
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length) override;
    bool IsEqual(const cSoftSetting& other) const override;

    bool mGlobal;
    UBYTE mFXUnit;
    bool mLeftSide;
};
