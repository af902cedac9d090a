#include "KQXCommon/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/SceneManager.h"
#include "KQXCommon/Surface/SceneManagement/SceneManagerIntermediateDataParent.h"

cStageBoxSceneManagerIntermediateData::cStageBoxSceneManagerIntermediateData(
    const char* name, cSceneManagerIntermediateDataParent* parent, const char* prefix, const char* sceneManagerName)
    : cSceneManagerIntermediateData(name, STAGEBOX_TARGET, parent, prefix, sceneManagerName)
{
}

cStageBoxSceneManagerIntermediateData::~cStageBoxSceneManagerIntermediateData()
{
    UnregisterNetworkObject();
}

bool cStageBoxSceneManagerIntermediateData::ReadFilterPart(cStageBoxSceneSafesOrRecallFilter& filter, int part,
                                                           const cJXNetMessage& message)
{
    switch (part)
    {
    case 0:
        return filter.GetInputSceneSafesOrRecallFilterFromJXNetMessage(message, 0);
    case 1:
        return filter.GetMixSceneSafesOrRecallFilterFromJXNetMessage(message, 0);
    case 2:
        return filter.GetFXUnitSceneSafesOrRecallFilterFromJXNetMessage(message, 0);
    case 3:
        return filter.GetFXSendSceneSafesOrRecallFilterFromJXNetMessage(message, 0);
    case 4:
        return filter.GetFXReturnSceneSafesOrRecallFilterFromJXNetMessage(message, 0);
    case 5:
        return filter.GetDCASceneSafesOrRecallFilterFromJXNetMessage(message, 0);
    case 6:
        return filter.GetGlobalSceneSafesOrRecallFilterFromJXNetMessage(message, 0);
    case 7:
        return filter.GetMixerConfigurationFromJXNetMessage(message, 0);
    default:
        return false;
    }
}

void cStageBoxSceneManagerIntermediateData::SendFilterMessages(const cStageBoxSceneSafesOrRecallFilter& filter,
                                                               UWORD method)
{
    using tWriter = void (cStageBoxSceneSafesOrRecallFilter::*)(cJXNetMessage&) const;
    static const tWriter writers[FILTER_MESSAGES] = {
        &cStageBoxSceneSafesOrRecallFilter::AddInputSceneSafesOrRecallFilterToJXNetMessage,
        &cStageBoxSceneSafesOrRecallFilter::AddMixSceneSafesOrRecallFilterToJXNetMessage,
        &cStageBoxSceneSafesOrRecallFilter::AddFXUnitSceneSafesOrRecallFilterToJXNetMessage,
        &cStageBoxSceneSafesOrRecallFilter::AddFXSendSceneSafesOrRecallFilterToJXNetMessage,
        &cStageBoxSceneSafesOrRecallFilter::AddFXReturnSceneSafesOrRecallFilterToJXNetMessage,
        &cStageBoxSceneSafesOrRecallFilter::AddDCASceneSafesOrRecallFilterToJXNetMessage,
        &cStageBoxSceneSafesOrRecallFilter::AddGlobalSceneSafesOrRecallFilterToJXNetMessage,
        &cStageBoxSceneSafesOrRecallFilter::AddMixerConfigurationToJXNetMessage,
    };
    for (tWriter writer : writers)
    {
        (filter.*writer)(AddressMessage(method, 0));
        SendMessage();
    }
}

// ---------------------------------------------------------------------------------------
// Receiving

bool cStageBoxSceneManagerIntermediateData::ReadSceneHeader(cJXNetMessage& message)
{
    mScene.FullClear();
    return mScene.mHeader.UnpackJXNetMessage(message);
}

bool cStageBoxSceneManagerIntermediateData::ReadSceneFilterPart(cJXNetMessage& message)
{
    // Steps 1..8 carry the filter messages in order.
    return ReadFilterPart(mScene.mRecallFilter, mTransferStep - 1, message);
}

cSceneData::eTransferState cStageBoxSceneManagerIntermediateData::ReadSceneDataLength(cJXNetMessage& message)
{
    return mScene.mData.ReceiveLength(message, mReceivedBytes);
}

cSceneData::eTransferState cStageBoxSceneManagerIntermediateData::ReadSceneDataChunk(cJXNetMessage& message)
{
    return mScene.mData.ReceiveChunk(message, mReceivedBytes);
}

bool cStageBoxSceneManagerIntermediateData::GotRecallFilterPart(cJXNetMessage& message)
{
    if (!ReadFilterPart(mRecallFilter, mTransferStep, message))
        return false;
    if (++mTransferStep < FILTER_MESSAGES)
        return true;
    mTransferStep = 0;
    GoIdle();
    mParent->SceneRecallFilterReceived(mTarget, mPendingFilterScene);
    ContinueWithStaleHeaders();
    return true;
}

void cStageBoxSceneManagerIntermediateData::CopyFilterStarted(cJXNetMessage&)
{
    mParent->StageBoxCopyFilterStarted();
}

void cStageBoxSceneManagerIntermediateData::CopyFilterProgress(cJXNetMessage& message)
{
    mParent->StageBoxCopyFilterProgressUpdated(message.GetUBYTE(0));
}

void cStageBoxSceneManagerIntermediateData::CopyFilterComplete(cJXNetMessage&)
{
    mParent->StageBoxCopyFilterComplete();
}

// ---------------------------------------------------------------------------------------
// Writing

void cStageBoxSceneManagerIntermediateData::SetStageBoxScene(UWORD sceneNumber, const cStageBoxScene& scene)
{
    if (!SceneWriteAllowed(sceneNumber))
        return;
    StartSceneWrite(sceneNumber, scene.mHeader);
    SendFilterMessages(scene.mRecallFilter, cSceneManager::M_RECEIVE_SCENE);
    scene.mData.SendData(AddressMessage(cSceneManager::M_RECEIVE_SCENE, 0));
}

void cStageBoxSceneManagerIntermediateData::SetStageBoxRecallFilter(UWORD sceneNumber,
                                                                    const cStageBoxSceneSafesOrRecallFilter& filter)
{
    if (!CheckIdle(false) || !mFound || sceneNumber >= NUMBER_OF_SCENES)
        return;
    AddressMessage(cSceneManager::M_SET_RECALL_FILTERS, 2).SetUWORD(sceneNumber, 0);
    SendMessage();
    SendFilterMessages(filter, cSceneManager::M_SET_RECALL_FILTERS);
}

void cStageBoxSceneManagerIntermediateData::UpdateScenes(const QList<int>& scenes,
                                                         const cStageBoxSceneSafesOrRecallFilter* filter)
{
    if (!SceneUpdateAllowed())
        return;
    StartSceneUpdate(SceneList(scenes), 0);
    SendMessage();
    if (filter != nullptr)
        SendFilterMessages(*filter, cSceneManager::M_APPLY_SCENE_UPDATE);
}

// ---------------------------------------------------------------------------------------
// Cross-fade edits

void cStageBoxSceneManagerIntermediateData::CrossFadeEdit(cJXNetMessage& message)
{
    const UWORD sceneNumber = mParent->GetCurrentSceneNumber();
    if (sceneNumber >= NUMBER_OF_SCENES)
        return;
    mCrossFadeEdits[sceneNumber] = {message.GetUWORD(0), mTickCount};
}

void cStageBoxSceneManagerIntermediateData::ActionTick()
{
    cSceneManagerIntermediateData::ActionTick();
    ++mTickCount;
    if (mTickCount % CROSS_FADE_FLUSH_TICKS == 0 && mState == STATE_IDLE && mFound)
        FlushCrossFadeEdits();
}

void cStageBoxSceneManagerIntermediateData::FlushCrossFadeEdits()
{
    for (auto it = mCrossFadeEdits.begin(); it != mCrossFadeEdits.end();)
    {
        if ((mTickCount - it->second.mTick) * TICK_MS <= CROSS_FADE_SETTLE_MS || it->first >= NUMBER_OF_SCENES)
        {
            ++it;
            continue;
        }
        cJXNetMessage& message = AddressMessage(cSceneManager::M_SET_SCENE_CROSSFADE, 4);
        message.SetUWORD(it->first, 0);
        message.SetUWORD(it->second.mValue, 2);
        SendMessage();
        it = mCrossFadeEdits.erase(it);
    }
}

void cStageBoxSceneManagerIntermediateData::HeaderReceived(UWORD sceneNumber)
{
    if (sceneNumber != mParent->GetCurrentSceneNumber() || mCrossFadeEdits.count(sceneNumber) != 0)
        return;
    InformCrossFade(mHeaders[sceneNumber].mCrossFadeTime);
}

void cStageBoxSceneManagerIntermediateData::InformCrossFade(UWORD time)
{
    const UBYTE payload[2] = {UBYTE(time >> 8), UBYTE(time & 0xFF)};
    InformOwn(P_CROSS_FADE_EDIT, payload, sizeof payload);
}

void cStageBoxSceneManagerIntermediateData::SyncParameter(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                          UWORD parameter)
{
    if (parameter != P_CROSS_FADE_EDIT)
        return;
    const UWORD sceneNumber = mParent->GetCurrentSceneNumber();
    cJXNetMessage message(2);
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = mHandle;
    message.mMethod = destinationMethod;
    message.SetUWORD(GetSceneCrossFadeTime(sceneNumber), 0);
    Send(message);
}
