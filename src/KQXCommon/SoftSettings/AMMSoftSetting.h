#pragma once

#include "KQXCommon/SoftSettings/SoftSetting.h"

enum eAMMSoftSettingMode : UBYTE
{
    AMM_SOFT_SETTING_IN_OUT = 0,
    AMM_SOFT_SETTING_CHANNEL_ACTIVE = 1,
};

enum eAMMNumber : UBYTE
{
    AMM_1 = 0,
    AMM_2 = 1,
    AMM_3 = 2,
    AMM_4 = 3,
};

// A key that switches an automatic mic mixer, or one input's part in it.
class cAMMSoftSetting : public cSoftSetting
{
public:
    cAMMSoftSetting(eAMMSoftSettingMode mode, eAMMNumber ammNumber, UBYTE inputNumber, eRGBLEDColours colour);
    using cSoftSetting::PackMessage;

    UWORD GetSizeofData() const override;
    cSoftSetting* Clone() const override;
    void PackMessage(cJXNetMessage& message, UWORD& offset) override;
    bool UnpackMessage(const cJXNetMessage& message, UWORD& offset) override;
    void WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const override;
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length) override;
    bool IsEqual(const cSoftSetting& other) const override;

    eAMMSoftSettingMode mMode;
    eAMMNumber mAMMNumber;
    UBYTE mInputNumber;
};
