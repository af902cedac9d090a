#include "StageBox/Core/KQXStageBoxSceneManager.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "KQXCommon/KQXSceneStorageManager.h"
#include "StageBox/Core/AudioCoreVN.h"
#include "StageBox/Core/QuentaBox.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

cKQXStageBoxSceneManager::cKQXStageBoxSceneManager(const char* name, cQuentaBox* box,
                                                   cKQXSceneStorageManager* storage)
    : cSceneManager(name, storage, &mCurrent.mHeader, &mCurrent.mData, &mTemporary.mHeader, &mTemporary.mData,
                    SEEK_CACHE_SIZE, &mPreviousState.mData)
    , mBox(box)
{
}

cKQXStageBoxSceneManager::~cKQXStageBoxSceneManager()
{
    UnregisterNetworkObject();
}

void cKQXStageBoxSceneManager::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod >= P_COPY_FILTER_STARTED && message.mMethod <= P_COPY_FILTER_FINISHED)
    {
        Inform(message.mMethod, message.GetPointer(0), message.mLength);
        return;
    }
    cSceneManager::EntrypointMessage(message);
}

void cKQXStageBoxSceneManager::MixerConfigurationChanged(bool keepScenes)
{
    if (!keepScenes)
        CheckAllScenes();
}

void cKQXStageBoxSceneManager::InputConfigurationChanged()
{
    CheckAllScenes();
}

void cKQXStageBoxSceneManager::CheckAllScenes()
{
    ++mSceneChecks;
}

// ---------------------------------------------------------------------------------------
// Transfers

namespace
{
// The eight filter messages of a rack scene in transfer order; sender and receiver both
// follow this table.
struct sFilterPart
{
    void (cStageBoxSceneSafesOrRecallFilter::*mAdd)(cJXNetMessage&) const;
    bool (cStageBoxSceneSafesOrRecallFilter::*mGet)(const cJXNetMessage&, int);
};
constexpr sFilterPart kFilterParts[cKQXStageBoxSceneManager::FILTER_MESSAGES] = {
    {&cStageBoxSceneSafesOrRecallFilter::AddInputSceneSafesOrRecallFilterToJXNetMessage,
     &cStageBoxSceneSafesOrRecallFilter::GetInputSceneSafesOrRecallFilterFromJXNetMessage},
    {&cStageBoxSceneSafesOrRecallFilter::AddMixSceneSafesOrRecallFilterToJXNetMessage,
     &cStageBoxSceneSafesOrRecallFilter::GetMixSceneSafesOrRecallFilterFromJXNetMessage},
    {&cStageBoxSceneSafesOrRecallFilter::AddFXUnitSceneSafesOrRecallFilterToJXNetMessage,
     &cStageBoxSceneSafesOrRecallFilter::GetFXUnitSceneSafesOrRecallFilterFromJXNetMessage},
    {&cStageBoxSceneSafesOrRecallFilter::AddFXSendSceneSafesOrRecallFilterToJXNetMessage,
     &cStageBoxSceneSafesOrRecallFilter::GetFXSendSceneSafesOrRecallFilterFromJXNetMessage},
    {&cStageBoxSceneSafesOrRecallFilter::AddFXReturnSceneSafesOrRecallFilterToJXNetMessage,
     &cStageBoxSceneSafesOrRecallFilter::GetFXReturnSceneSafesOrRecallFilterFromJXNetMessage},
    {&cStageBoxSceneSafesOrRecallFilter::AddDCASceneSafesOrRecallFilterToJXNetMessage,
     &cStageBoxSceneSafesOrRecallFilter::GetDCASceneSafesOrRecallFilterFromJXNetMessage},
    {&cStageBoxSceneSafesOrRecallFilter::AddGlobalSceneSafesOrRecallFilterToJXNetMessage,
     &cStageBoxSceneSafesOrRecallFilter::GetGlobalSceneSafesOrRecallFilterFromJXNetMessage},
    {&cStageBoxSceneSafesOrRecallFilter::AddMixerConfigurationToJXNetMessage,
     &cStageBoxSceneSafesOrRecallFilter::GetMixerConfigurationFromJXNetMessage},
};
} // namespace

void cKQXStageBoxSceneManager::SendFilterMessages(const cStageBoxSceneSafesOrRecallFilter& filter,
                                                  cJXNetMessage& message)
{
    for (const sFilterPart& part : kFilterParts)
    {
        (filter.*part.mAdd)(message);
        Send(message);
    }
}

void cKQXStageBoxSceneManager::ReceiveSceneMessage(cJXNetMessage& message)
{
    ReceiveSceneStep(message, FILTER_MESSAGES);
}

void cKQXStageBoxSceneManager::ReceiveRecallFilter(cJXNetMessage& message)
{
    // Steps 1 to 8 carry the filter parts.
    const int part = std::min(std::max(mReceiveStep, 1), FILTER_MESSAGES) - 1;
    (mTemporary.mRecallFilter.*kFilterParts[part].mGet)(message, 0);
}

void cKQXStageBoxSceneManager::SendScene(cJXNetMessage& message)
{
    SendSceneRequest(message, mScratch, [this](cJXNetMessage& m) { SendFilterMessages(mScratch.mRecallFilter, m); });
}

void cKQXStageBoxSceneManager::SendUnitStateToRequester()
{
    SendSceneMessages(mCurrent.mHeader, mCurrent.mData,
                      [this](cJXNetMessage& m) { SendFilterMessages(mCurrent.mRecallFilter, m); },
                      mStoreRequesterConnectionId, mStoreRequesterHandle, M_REPLY_OK);
}

void cKQXStageBoxSceneManager::SendSceneToPeer(UWORD sceneNumber, UWORD connectionId, UWORD handle)
{
    SaveIfCurrent(sceneNumber);
    if (mStorage == nullptr || !mStorage->LoadScene(sceneNumber, mScratch))
        mScratch.FullClear();
    SendSceneMessages(mScratch.mHeader, mScratch.mData,
                      [this](cJXNetMessage& m) { SendFilterMessages(mScratch.mRecallFilter, m); }, connectionId,
                      handle, M_RECEIVE_SCENE);
}

bool cKQXStageBoxSceneManager::SaveReceivedScene(UWORD sceneNumber)
{
    const bool stored = mStorage == nullptr || mStorage->SaveScene(sceneNumber, mTemporary);
    if (sceneNumber == mCurrentSceneNumber)
    {
        mCurrent = mTemporary;
        // Not on disk yet: the next save of the current scene tries again.
        mModified = !stored;
    }
    return stored;
}

// ---------------------------------------------------------------------------------------
// Current scene and snapshots

void cKQXStageBoxSceneManager::MakeSceneCurrent(UWORD sceneNumber)
{
    if (sceneNumber == mCurrentSceneNumber)
        return;
    LoadCurrentScene(sceneNumber, mCurrent);
    // The working scenes that live in memory come from their own buffers.
    if (sceneNumber == UNDO_SCENE)
        mCurrent = mUndo[mUndoRole];
    else if (sceneNumber == PREVIOUS_STATE_SCENE)
        mCurrent = mPreviousState;
}

void cKQXStageBoxSceneManager::SaveCurrentScene()
{
    if (mStorage != nullptr && mCurrentSceneNumber != NO_SCENE)
        mStorage->SaveScene(mCurrentSceneNumber, mCurrent);
}

void cKQXStageBoxSceneManager::SaveUndoSnapshot()
{
    mUndo[mUndoRole] = mCurrent;
    mUndoAvailable[mUndoRole] = true;
}

void cKQXStageBoxSceneManager::LoadSceneData(UWORD sceneNumber, cSceneData& data)
{
    if (sceneNumber == mCurrentSceneNumber)
    {
        data = mCurrent.mData;
        return;
    }
    if (mStorage == nullptr || !mStorage->LoadScene(sceneNumber, mScratch))
        mScratch.Clear();
    data = mScratch.mData;
}

void cKQXStageBoxSceneManager::TakeUpdateSnapshot(UBYTE)
{
    mPreviousState.FullClear();
    if (mUpdateScope == AUTOMATIC_SCOPE)
        StoreScene(PREVIOUS_STATE_SCENE);
    else if (mUpdateScope == MANUAL_SCOPE)
    {
        const UWORD last = GetLastRecalledSceneNumber();
        if (last < NUMBER_OF_SCENES && mStorage != nullptr && !mStorage->LoadScene(last, mPreviousState))
            mPreviousState.FullClear();
    }
}

// ---------------------------------------------------------------------------------------
// Objects, filters and recall

void cKQXStageBoxSceneManager::QueueSceneObjects(const sSceneActionEntry& entry)
{
    QueueObjectsOfTable(entry, mSceneObjects.empty() ? BuildSceneObjectList() : mSceneObjects);
}

void cKQXStageBoxSceneManager::QueueManualSceneUpdate(cJXNetMessage& message, UWORD position)
{
    // A replaced object list names its scope in the message, as the engine's own table does.
    if (!mSceneObjects.empty())
    {
        QueueManualUpdateOfTable(message, position, mSceneObjects);
        return;
    }
    const cAudioCoreVN* core = mBox != nullptr ? mBox->GetAudioCore() : nullptr;
    const std::vector<sSceneObject> selection = BuildManualUpdateSelection(
        mUpdateFilters, core != nullptr ? core->GetMixerConfiguration() : sMixerConfigurationSettings(),
        core != nullptr ? core->GetInputConfiguration() : sInputConfigurationSettings(), mOptionCardNames);
    sSceneActionEntry entry;
    entry.mAction = MANUAL_SCENE_UPDATE_ACTION;
    const size_t before = GetActionQueueLength();
    // The update list holds only stored, unlocked scenes.
    for (UWORD sceneNumber : mUpdateSceneList)
    {
        entry.mSceneNumber = sceneNumber;
        QueueObjectsOfTable(entry, selection);
    }
    mUpdateSceneList.clear();
    if (GetActionQueueLength() > before)
        ProcessEvent(NEXT_ACTION_EVENT, nullptr);
    else
        EndUpdateAndReply();
}

void cKQXStageBoxSceneManager::ApplyRecallFilter(UBYTE)
{
    // The rack root takes the combined safes once it applies them; until then the objects
    // take every recalled status.
}

void cKQXStageBoxSceneManager::SendRecallFilter(cJXNetMessage& message)
{
    const UWORD sceneNumber = message.GetUWORD(0);
    if (sceneNumber != mCurrentSceneNumber && (mStorage == nullptr || !mStorage->LoadScene(sceneNumber, mScratch)))
        mScratch.FullClear();
    const cStageBoxSceneSafesOrRecallFilter& filter =
        sceneNumber == mCurrentSceneNumber ? mCurrent.mRecallFilter : mScratch.mRecallFilter;
    if (message.mConnectionId != NO_CONNECTION && message.mSource != NO_CONNECTION)
        SendFilterMessages(filter, AddressSendMessage(message.mConnectionId, message.mSource, M_REPLY_OK));
}

void cKQXStageBoxSceneManager::SceneSetRecallFilters(cJXNetMessage& message)
{
    LogWarning(JX_HERE, "%s: recall filters are set by copying them between scenes", mObjectName);
    ReplyFail(message);
}

void cKQXStageBoxSceneManager::CopyRecallFilter(UWORD sourceScene, const std::vector<UWORD>& targets)
{
    CopyRecallFilterStarted();
    auto filter = std::make_unique<cStageBoxSceneSafesOrRecallFilter>();
    if (sourceScene == mCurrentSceneNumber)
        *filter = mCurrent.mRecallFilter;
    else if (mStorage != nullptr && mStorage->LoadScene(sourceScene, mScratch))
        *filter = mScratch.mRecallFilter;
    // The filter carries the configuration it was made for.
    const bool anySet = filter->IsAnyFlagSet(filter->GetMixerConfiguration(), sInputConfigurationSettings());
    for (size_t i = 0; i < targets.size(); ++i)
    {
        const UWORD target = targets[i];
        cSceneHeader header;
        ReadSceneHeader(target, header);
        if (!header.mLocked && target < NUMBER_OF_SCENES)
        {
            cStageBoxScene& scene = target == mCurrentSceneNumber ? mCurrent : mScratch;
            if (target != mCurrentSceneNumber && (mStorage == nullptr || !mStorage->LoadScene(target, mScratch)))
                mScratch.FullClear();
            scene.mRecallFilter = *filter;
            scene.mHeader.mRecallFilter = anySet;
            if (mStorage != nullptr)
                mStorage->SaveScene(target, scene);
            SceneChanged(target);
        }
        CopyRecallFilterProgress(static_cast<UBYTE>((i + 1) * 100 / targets.size()));
    }
    CopyRecallFilterFinished();
}

void cKQXStageBoxSceneManager::CopyRecallFilterStarted()
{
    Inform(P_COPY_FILTER_STARTED, nullptr, 0);
}

void cKQXStageBoxSceneManager::CopyRecallFilterProgress(UBYTE progress)
{
    InformUBYTE(P_COPY_FILTER_PROGRESS, progress);
}

void cKQXStageBoxSceneManager::CopyRecallFilterFinished()
{
    Inform(P_COPY_FILTER_FINISHED, nullptr, 0);
}

void cKQXStageBoxSceneManager::RemoveEmbeddedRecall(cJXNetMessage& message)
{
    const UWORD sceneNumber = message.GetUWORD(0);
    if (sceneNumber >= NUMBER_OF_SCENES)
        return;
    MakeSceneCurrent(sceneNumber);
    if (!RemoveEmbeddedSceneRecall(message.GetUWORD(2), mCurrent.mData))
    {
        mCurrent.mHeader.mEmbeddedRecall = false;
        SceneChanged(sceneNumber);
    }
    SaveCurrentScene();
    mModified = false;
    mCurrentSceneNumber = NO_SCENE;
}

// ---------------------------------------------------------------------------------------
// Header edits, clipboard

void cKQXStageBoxSceneManager::SceneSetName(UWORD sceneNumber, const char* text)
{
    EditSceneHeader(sceneNumber, mCurrent, mScratch, [&](cSceneHeader& h) { h.SetName(QString::fromLocal8Bit(text)); });
}

void cKQXStageBoxSceneManager::SceneSetDescription(UWORD sceneNumber, const char* text)
{
    EditSceneHeader(sceneNumber, mCurrent, mScratch,
                    [&](cSceneHeader& h) { h.SetDescription(QString::fromLocal8Bit(text)); });
}

void cKQXStageBoxSceneManager::SceneSetLocked(UWORD sceneNumber, bool locked)
{
    EditSceneHeader(sceneNumber, mCurrent, mScratch, [&](cSceneHeader& h) { h.mLocked = locked; });
}

void cKQXStageBoxSceneManager::SceneSetCrossFadeTime(UWORD sceneNumber, UWORD time)
{
    EditSceneHeader(sceneNumber, mCurrent, mScratch, [&](cSceneHeader& h) { h.mCrossFadeTime = time; });
}

void cKQXStageBoxSceneManager::CopySceneToClipboard(cJXNetMessage& message)
{
    if (CopyStoredScene(message.GetUWORD(0), CLIPBOARD_SCENE, mCurrent, mScratch))
        ReplyOK(message);
    else
        ReplyFail(message);
}

void cKQXStageBoxSceneManager::PasteSceneFromClipboard(cJXNetMessage& message)
{
    const UWORD sceneNumber = message.GetUWORD(0);
    if (sceneNumber >= NUMBER_OF_SCENES || !CopyStoredScene(CLIPBOARD_SCENE, sceneNumber, mCurrent, mScratch))
    {
        ReplyFail(message);
        return;
    }
    ReplyOK(message);
    SceneChanged(sceneNumber);
    CheckSyncQ();
}

// ---------------------------------------------------------------------------------------
// Last recalled scenes, undo, preview

void cKQXStageBoxSceneManager::SetCurrentSceneNumber(cJXNetMessage& message)
{
    if (message.mLength < 2)
        return;
    const UBYTE role = message.mLength >= 3 ? message.GetUBYTE(2) : 0;
    if (role < NUMBER_OF_ROLES)
    {
        mLastRecalledRole = role;
        mLastRecalled[role] = message.GetUWORD(0);
    }
    Inform(P_CURRENT_SCENE, message.GetPointer(0), message.mLength);
}

void cKQXStageBoxSceneManager::SetLastRecalledScene(UBYTE role, UWORD sceneNumber)
{
    if (role >= NUMBER_OF_ROLES)
        return;
    mLastRecalled[role] = sceneNumber;
    mLastRecalledRole = role;
}

UWORD cKQXStageBoxSceneManager::GetLastRecalledScene(UBYTE role)
{
    return role < NUMBER_OF_ROLES ? mLastRecalled[role] : NO_SCENE;
}

UWORD cKQXStageBoxSceneManager::GetLastRecalledSceneNumber()
{
    return mLastRecalled[mLastRecalledRole];
}

void cKQXStageBoxSceneManager::SetLastRecalledEmbeddedScene(UBYTE role, UWORD sceneNumber)
{
    if (role >= NUMBER_OF_ROLES)
        return;
    mLastEmbedded[role] = sceneNumber;
    mLastEmbeddedRole = role;
}

UWORD cKQXStageBoxSceneManager::GetLastRecalledEmbeddedScene(UBYTE role)
{
    return role < NUMBER_OF_ROLES ? mLastEmbedded[role] : NO_SCENE;
}

UWORD cKQXStageBoxSceneManager::GetLastRecalledEmbeddedSceneNumber()
{
    return mLastEmbedded[mLastEmbeddedRole];
}

void cKQXStageBoxSceneManager::PrepareRoleRecall(UBYTE role)
{
    mUndoRole = role < NUMBER_OF_ROLES ? role : 0;
}

void cKQXStageBoxSceneManager::ResetUndoSceneNumber(cJXNetMessage&)
{
    for (bool& available : mUndoAvailable)
        available = false;
}

void cKQXStageBoxSceneManager::UndoSceneRecall(cJXNetMessage&)
{
    if (!mUndoAvailable[mUndoRole])
        return;
    mUndoAvailable[mUndoRole] = false;
    RecallScene(UNDO_SCENE, mUndoRole);
}

void cKQXStageBoxSceneManager::SetScenePreview(cJXNetMessage*)
{
    // The rack has no preview: its scenes are previewed on the surface.
}
