#include "KQXCommon/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/SceneManager.h"
#include "KQXCommon/Surface/SceneManagement/SceneManagerIntermediateDataParent.h"

cSurfaceSceneManagerIntermediateData::cSurfaceSceneManagerIntermediateData(
    const char* name, cSceneManagerIntermediateDataParent* parent, const char* prefix, const char* sceneManagerName)
    : cSceneManagerIntermediateData(name, SURFACE_TARGET, parent, prefix, sceneManagerName)
{
}

cSurfaceSceneManagerIntermediateData::~cSurfaceSceneManagerIntermediateData()
{
    UnregisterNetworkObject();
}

bool cSurfaceSceneManagerIntermediateData::ReadSceneHeader(cJXNetMessage& message)
{
    mScene.FullClear();
    return mScene.mHeader.UnpackJXNetMessage(message);
}

bool cSurfaceSceneManagerIntermediateData::ReadSceneFilterPart(cJXNetMessage& message)
{
    int offset = 0;
    return mScene.mRecallFilter.GetFromJXNetMessage(message, offset);
}

cSceneData::eTransferState cSurfaceSceneManagerIntermediateData::ReadSceneDataLength(cJXNetMessage& message)
{
    return mScene.mData.ReceiveLength(message, mReceivedBytes);
}

cSceneData::eTransferState cSurfaceSceneManagerIntermediateData::ReadSceneDataChunk(cJXNetMessage& message)
{
    return mScene.mData.ReceiveChunk(message, mReceivedBytes);
}

bool cSurfaceSceneManagerIntermediateData::GotRecallFilterPart(cJXNetMessage& message)
{
    int offset = 0;
    if (!mRecallFilter.GetFromJXNetMessage(message, offset))
        return false;
    mTransferStep = 0;
    GoIdle();
    mParent->SceneRecallFilterReceived(mTarget, mPendingFilterScene);
    ContinueWithStaleHeaders();
    return true;
}

void cSurfaceSceneManagerIntermediateData::CopyFilterStarted(cJXNetMessage&)
{
    mParent->SurfaceCopyFilterStarted();
}

void cSurfaceSceneManagerIntermediateData::CopyFilterProgress(cJXNetMessage& message)
{
    mParent->SurfaceCopyFilterProgressUpdated(message.GetUBYTE(0));
}

void cSurfaceSceneManagerIntermediateData::CopyFilterComplete(cJXNetMessage&)
{
    mParent->SurfaceCopyFilterComplete();
}

void cSurfaceSceneManagerIntermediateData::SetSurfaceScene(UWORD sceneNumber, const cSurfaceScene& scene)
{
    if (!SceneWriteAllowed(sceneNumber))
        return;
    StartSceneWrite(sceneNumber, scene.mHeader);
    int offset = 0;
    scene.mRecallFilter.AddToJXNetMessage(
        AddressMessage(cSceneManager::M_RECEIVE_SCENE, cSurfaceSceneSafesOrRecallFilter::MESSAGE_SIZE), offset);
    SendMessage();
    scene.mData.SendData(AddressMessage(cSceneManager::M_RECEIVE_SCENE, 0));
}

void cSurfaceSceneManagerIntermediateData::SetSurfaceRecallFilter(UWORD sceneNumber,
                                                                  const cSurfaceSceneSafesOrRecallFilter& filter)
{
    if (!CheckIdle(false) || !mFound || sceneNumber >= NUMBER_OF_SCENES)
        return;
    cJXNetMessage& message =
        AddressMessage(cSceneManager::M_SET_RECALL_FILTERS, 2 + cSurfaceSceneSafesOrRecallFilter::MESSAGE_SIZE);
    message.SetUWORD(sceneNumber, 0);
    int offset = 2;
    filter.AddToJXNetMessage(message, offset);
    SendMessage();
}

void cSurfaceSceneManagerIntermediateData::UpdateScenes(const QList<int>& scenes,
                                                        const cSurfaceSceneSafesOrRecallFilter* filter)
{
    if (!SceneUpdateAllowed())
        return;
    const std::vector<UWORD> list = SceneList(scenes);
    cJXNetMessage& message =
        StartSceneUpdate(list, filter != nullptr ? cSurfaceSceneSafesOrRecallFilter::MESSAGE_SIZE : 0);
    if (filter != nullptr)
    {
        int offset = static_cast<int>(message.mLength) - cSurfaceSceneSafesOrRecallFilter::MESSAGE_SIZE;
        filter->AddToJXNetMessage(message, offset);
    }
    SendMessage();
}
