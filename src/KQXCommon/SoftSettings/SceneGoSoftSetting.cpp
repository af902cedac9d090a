#include "KQXCommon/SoftSettings/SceneGoSoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "AES-Standards/Convert.h"

cSceneGoSoftSetting::cSceneGoSoftSetting(bool autoIncrement, eRGBLEDColours colour)
    : cSoftSetting(SOFT_FUNCTION_SCENE_GO, colour), mAutoIncrement(autoIncrement)
{
}

UWORD cSceneGoSoftSetting::GetSizeofData() const { return 5; }
cSoftSetting* cSceneGoSoftSetting::Clone() const { return new cSceneGoSoftSetting(*this); }

void cSceneGoSoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    if (!PackBaseDataMessage(message, offset))
        return;
    PutByte(message, offset, 1);
    PutByte(message, offset, BoolToUBYTE(mAutoIncrement));
}

bool cSceneGoSoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    UBYTE version = 0, value = 0;
    if (!UnpackBaseDataMessage(message, offset) || !GetVersion(message, offset, false, version)
        || !GetByte(message, offset, value))
        return false;
    mAutoIncrement = value != 0;
    CheckFunction(SOFT_FUNCTION_SCENE_GO);
    return true;
}

void cSceneGoSoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    if (WriteBaseDataToBBSRAM(slot, offset, length))
        slot[offset++] = BoolToUBYTE(mAutoIncrement);
}

bool cSceneGoSoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    if (!ReadBaseDataFromBBSRAM(slot, offset, length))
        return false;
    mAutoIncrement = slot[offset++] != 0;
    CheckFunction(SOFT_FUNCTION_SCENE_GO);
    return true;
}

bool cSceneGoSoftSetting::IsEqual(const cSoftSetting& other) const
{
    const auto* o = dynamic_cast<const cSceneGoSoftSetting*>(&other);
    return o && cSoftSetting::IsEqual(other) && mAutoIncrement == o->mAutoIncrement;
}
