#include "KQXCommon/SoftSettings/SceneControlSoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "AES-Standards/Convert.h"

cSceneControlSoftSetting::cSceneControlSoftSetting(eSceneControlMode mode, eRGBLEDColours colour)
    : cSoftSetting(SOFT_FUNCTION_SCENE_CONTROL, colour), mMode(mode)
{
}

eSceneControlMode cSceneControlSoftSetting::GetModeFromVersion1Mode(UBYTE mode)
{
    switch (mode)
    {
    case VERSION1_SCENE_CONTROL_NEXT:
        return SCENE_CONTROL_NEXT;
    case VERSION1_SCENE_CONTROL_PREVIOUS:
        return SCENE_CONTROL_PREVIOUS;
    default:
        LogError(JX_HERE, "Invalid Version 1 Scene control mode: %d.", mode);
        return SCENE_CONTROL_NEXT;
    }
}

UWORD cSceneControlSoftSetting::GetSizeofData() const { return 5; }
cSoftSetting* cSceneControlSoftSetting::Clone() const { return new cSceneControlSoftSetting(*this); }

void cSceneControlSoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    if (!PackBaseDataMessage(message, offset))
        return;
    PutByte(message, offset, 2);
    PutByte(message, offset, mMode);
}

bool cSceneControlSoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    UBYTE version = 0, mode = 0;
    if (!UnpackBaseDataMessage(message, offset) || !GetVersion(message, offset, true, version)
        || !GetByte(message, offset, mode))
        return false;
    mMode = version == 1 ? GetModeFromVersion1Mode(mode) : static_cast<eSceneControlMode>(mode);
    CheckFunction(SOFT_FUNCTION_SCENE_CONTROL);
    return true;
}

void cSceneControlSoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    if (WriteBaseDataToBBSRAM(slot, offset, length))
        slot[offset++] = mMode;
}

bool cSceneControlSoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    if (!ReadBaseDataFromBBSRAM(slot, offset, length))
        return false;
    mMode = static_cast<eSceneControlMode>(slot[offset++]);
    CheckFunction(SOFT_FUNCTION_SCENE_CONTROL);
    return true;
}

bool cSceneControlSoftSetting::IsEqual(const cSoftSetting& other) const
{
    const auto* o = dynamic_cast<const cSceneControlSoftSetting*>(&other);
    return o && cSoftSetting::IsEqual(other) && mMode == o->mMode;
}
