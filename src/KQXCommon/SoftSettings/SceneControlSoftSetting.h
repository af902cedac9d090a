#pragma once

#include "KQXCommon/SoftSettings/SoftSetting.h"

enum eSceneControlMode : UBYTE
{
    SCENE_CONTROL_STORE = 0,
    SCENE_CONTROL_NEW = 1,
    SCENE_CONTROL_UPDATE = 2,
    SCENE_CONTROL_NEXT = 3,
    SCENE_CONTROL_PREVIOUS = 4,
};

enum eVersion1SceneControlMode : UBYTE
{
    VERSION1_SCENE_CONTROL_NEXT = 0,
    VERSION1_SCENE_CONTROL_PREVIOUS = 1,
};

// The surface's scene store / new / update / next / previous key.
class cSceneControlSoftSetting : public cSoftSetting
{
public:
    cSceneControlSoftSetting(eSceneControlMode mode, eRGBLEDColours colour);

    // Old messages carried only next and previous.
    static eSceneControlMode GetModeFromVersion1Mode(UBYTE mode);
    using cSoftSetting::PackMessage;

    UWORD GetSizeofData() const override;
    cSoftSetting* Clone() const override;
    void PackMessage(cJXNetMessage& message, UWORD& offset) override;
    bool UnpackMessage(const cJXNetMessage& message, UWORD& offset) override;
    void WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const override;
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length) override;
    bool IsEqual(const cSoftSetting& other) const override;

    eSceneControlMode mMode;
};
