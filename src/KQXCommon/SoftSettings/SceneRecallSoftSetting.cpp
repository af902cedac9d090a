#include "KQXCommon/SoftSettings/SceneRecallSoftSetting.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "AES-Standards/Convert.h"

cSceneRecallSoftSetting::cSceneRecallSoftSetting(UWORD scene, eRGBLEDColours colour)
    : cSoftSetting(SOFT_FUNCTION_SCENE_RECALL, colour), mScene(scene)
{
    if (scene >= MAX_SCENES)
        LogError(JX_HERE, "Scene exceeds maximum");
}

UWORD cSceneRecallSoftSetting::GetSizeofData() const { return 6; }
cSoftSetting* cSceneRecallSoftSetting::Clone() const { return new cSceneRecallSoftSetting(*this); }

void cSceneRecallSoftSetting::PackMessage(cJXNetMessage& message, UWORD& offset)
{
    if (!PackBaseDataMessage(message, offset))
        return;
    PutByte(message, offset, 1);
    PutWord(message, offset, mScene);
}

bool cSceneRecallSoftSetting::UnpackMessage(const cJXNetMessage& message, UWORD& offset)
{
    UBYTE version = 0;
    if (!UnpackBaseDataMessage(message, offset) || !GetVersion(message, offset, false, version)
        || !GetWord(message, offset, mScene))
        return false;
    CheckFunction(SOFT_FUNCTION_SCENE_RECALL);
    return true;
}

void cSceneRecallSoftSetting::WriteToBBSRAM(UBYTE* slot, UWORD& offset, size_t length) const
{
    if (WriteBaseDataToBBSRAM(slot, offset, length))
        PutSlotWord(slot, offset, mScene);
}

bool cSceneRecallSoftSetting::ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t length)
{
    if (!ReadBaseDataFromBBSRAM(slot, offset, length))
        return false;
    mScene = GetSlotWord(slot, offset);
    CheckFunction(SOFT_FUNCTION_SCENE_RECALL);
    return true;
}

bool cSceneRecallSoftSetting::IsEqual(const cSoftSetting& other) const
{
    const auto* o = dynamic_cast<const cSceneRecallSoftSetting*>(&other);
    return o && cSoftSetting::IsEqual(other) && mScene == o->mScene;
}
