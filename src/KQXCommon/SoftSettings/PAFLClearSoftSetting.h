#pragma once

#include "KQXCommon/SoftSettings/SoftSetting.h"

// A key that clears a PAFL bus.
class cPAFLClearSoftSetting : public cSoftSetting
{
public:
    cPAFLClearSoftSetting(UBYTE paflNumber, bool followSurface, eRGBLEDColours colour);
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
