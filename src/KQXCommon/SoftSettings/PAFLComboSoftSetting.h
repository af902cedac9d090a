#pragma once

#include "KQXCommon/SoftSettings/ChannelBasedSoftSetting.h"

// The surface's select / mix / PAFL combination key; function 18 also carries a scene, 6 does not.
class cPAFLComboSoftSetting : public cChannelBasedSoftSetting
{
public:
    static constexpr UWORD NO_SCENE = 0xFFFF;

    cPAFLComboSoftSetting(const sChannelStripKey& channel, UBYTE comboMode, eRGBLEDColours colour, UBYTE paflNumber,
                          bool followSurface);
    cPAFLComboSoftSetting(const sChannelStripKey& channel, UBYTE comboMode, UWORD scene, eRGBLEDColours colour,
                          UBYTE paflNumber, bool followSurface);
    using cSoftSetting::PackMessage;

    UWORD GetSizeofData() const override;
    cSoftSetting* Clone() const override;
    void PackMessage(cJXNetMessage& message, UWORD& offset) override;
    bool UnpackMessage(const cJXNetMessage& message, UWORD& offset) override;
    void WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const override;
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length) override;
    bool IsEqual(const cSoftSetting& other) const override;

    UBYTE mComboMode;
    UBYTE mPAFLNumber;
    bool mFollowSurface;
    UWORD mScene;
};
