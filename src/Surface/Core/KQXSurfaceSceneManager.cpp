#include "Surface/Core/KQXSurfaceSceneManager.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/SceneStorageManagerBase.h"
#include "Surface/Core/Surface.h"

#include <cstdio>
#include <cstring>

const cKQXSurfaceSceneManager::sObjectRow cKQXSurfaceSceneManager::OBJECT_ROWS[NUMBER_OF_OBJECT_ROWS] = {
    {"Channel Left Bank Switcher", 1, false, false},
    {"Channel Middle Bank Switcher", 1, false, false},
    {"Channel Right Bank Switcher", 1, false, false},
    {"LED Brightness", 1, false, false},
    {"MIDI Strip Name Colour Manager", 1, false, true},
    {"Surface Strip, MIDI %02d", 32, false, false},
    {"Surface Soft Controls", 1, false, true},
    {"Soft Rotaries Control Manager", 1, false, true},
    {"Surface Analogue Input, Number %02d", 8, true, false},
    {"Surface Digital Input, Number %02d", 2, false, false},
    {"Surface Varlin Analogue Input, Number %02d", 32, true, false},
    {"Surface Varlin Digital Input, Number %02d", 16, false, false},
    {"Surface Varlin Digital Output, Number %02d", 16, false, false},
    {"Surface Output Socket Polarity", 1, false, true},
    {"Surface RC6 Manager %02d", 16, false, false},
    {"Surface RC8 Manager %02d", 16, false, false},
    {"Surface RC1 Manager %02d", 16, false, false},
    {"Surface RC GPIO Manager %02d", 8, false, true},
    {"Surface Port B Varlin Analogue Input, Slot 4, Number %02d", 128, true, false},
    {"Surface Port B Varlin Digital Input, Slot 4, Number %02d", 64, false, false},
    {"Surface Port B Varlin Digital Output, Slot 4, Number %02d", 64, false, false},
    // No comma after "Slot 5": the objects are registered under this name.
    {"Surface Port B Varlin Analogue Input, Slot 5 Number %02d", 128, true, false},
    {"Surface Port B Varlin Digital Input, Slot 5, Number %02d", 64, false, false},
    {"Surface Port B Varlin Digital Output, Slot 5, Number %02d", 64, false, false},
};

namespace
{
std::string ObjectName(const char* format, int number)
{
    char name[cSceneManager::OBJECT_NAME_SIZE];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

bool IsNumbered(const char* name)
{
    return std::strstr(name, "%02d") != nullptr;
}
} // namespace

cKQXSurfaceSceneManager::cKQXSurfaceSceneManager(const char* name, cSurface* surface,
                                                 cSceneStorageManagerBase* storage)
    : cSceneManager(name, storage, &mCurrent.mHeader, &mCurrent.mData, &mTemporary.mHeader, &mTemporary.mData,
                    SEEK_CACHE_SIZE, &mPreviousState.mData)
    , mSurface(surface)
{
    for (const sObjectRow& row : OBJECT_ROWS)
    {
        sSceneObject object;
        object.mRelativeUpdateAllowed = row.mRelativeUpdateAllowed;
        object.mUpdateWithStoredStatus = row.mUpdateWithStoredStatus;
        if (!IsNumbered(row.mName))
        {
            object.mName = row.mName;
            mTableObjects.push_back(object);
            continue;
        }
        for (int i = 1; i <= row.mCount; ++i)
        {
            object.mName = ObjectName(row.mName, i);
            mTableObjects.push_back(object);
        }
    }
}

cKQXSurfaceSceneManager::~cKQXSurfaceSceneManager()
{
    UnregisterNetworkObject();
}

void cKQXSurfaceSceneManager::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= P_COPY_FILTER_STARTED && method <= P_COPY_FILTER_FINISHED)
    {
        Inform(method, message.GetPointer(0), message.mLength);
        return;
    }
    if (method >= P_QUIET_RECALL_SCENE && method < P_QUIET_RECALL_SCENE + NUMBER_OF_ROLES)
    {
        if (message.mLength < 2)
        {
            LogError(JX_HERE, "%s: method %d needs %d bytes, got %d", mObjectName, method, 2, message.mLength);
            return;
        }
        RecallSceneByParameter(static_cast<UBYTE>(method - P_QUIET_RECALL_SCENE), message.GetUWORD(0));
        return;
    }
    cSceneManager::EntrypointMessage(message);
}

std::vector<cSceneManager::sSceneObject> cKQXSurfaceSceneManager::GetSceneObjects() const
{
    std::vector<sSceneObject> objects;
    objects.reserve(OPTION_CARD_SLOTS + mTableObjects.size());
    if (mSurface != nullptr)
        for (int slot = 0; slot < OPTION_CARD_SLOTS; ++slot)
        {
            const std::string& card = mSurface->GetOptionCardObjectName(slot);
            if (!card.empty())
                objects.push_back({card, false, false});
        }
    objects.insert(objects.end(), mTableObjects.begin(), mTableObjects.end());
    return objects;
}

// ---------------------------------------------------------------------------------------
// Transfers

void cKQXSurfaceSceneManager::SendFilterMessage(const cSurfaceSceneSafesOrRecallFilter& filter,
                                                cJXNetMessage& message)
{
    message.SetLength(cSurfaceSceneSafesOrRecallFilter::MESSAGE_SIZE);
    int offset = 0;
    filter.AddToJXNetMessage(message, offset);
    Send(message);
}

void cKQXSurfaceSceneManager::ReceiveSceneMessage(cJXNetMessage& message)
{
    ReceiveSceneStep(message, 1);
}

void cKQXSurfaceSceneManager::ReceiveRecallFilter(cJXNetMessage& message)
{
    int offset = 0;
    mTemporary.mRecallFilter.GetFromJXNetMessage(message, offset);
}

void cKQXSurfaceSceneManager::SendScene(cJXNetMessage& message)
{
    SendSceneRequest(message, mScratch, [this](cJXNetMessage& m) { SendFilterMessage(mScratch.mRecallFilter, m); });
}

void cKQXSurfaceSceneManager::SendUnitStateToRequester()
{
    SendSceneMessages(mCurrent.mHeader, mCurrent.mData,
                      [this](cJXNetMessage& m) { SendFilterMessage(mCurrent.mRecallFilter, m); },
                      mStoreRequesterConnectionId, mStoreRequesterHandle, M_REPLY_OK);
}

void cKQXSurfaceSceneManager::SendSceneToPeer(UWORD sceneNumber, UWORD connectionId, UWORD handle)
{
    LoadScratch(sceneNumber);
    SendSceneMessages(mScratch.mHeader, mScratch.mData,
                      [this](cJXNetMessage& m) { SendFilterMessage(mScratch.mRecallFilter, m); }, connectionId,
                      handle, M_RECEIVE_SCENE);
}

bool cKQXSurfaceSceneManager::SaveReceivedScene(UWORD sceneNumber)
{
    const bool stored = mStorage == nullptr || mStorage->SaveScene(sceneNumber, mTemporary);
    // The current buffers follow, or a later save of them would undo the transfer.
    if (sceneNumber == mCurrentSceneNumber)
    {
        mCurrent = mTemporary;
        // Not on disk yet: the next save of the current scene tries again.
        mModified = !stored;
    }
    return stored;
}

void cKQXSurfaceSceneManager::LoadScratch(UWORD sceneNumber)
{
    SaveIfCurrent(sceneNumber);
    if (mStorage == nullptr || !mStorage->LoadScene(sceneNumber, mScratch))
        mScratch.FullClear();
}

// ---------------------------------------------------------------------------------------
// Current scene and snapshots

void cKQXSurfaceSceneManager::MakeSceneCurrent(UWORD sceneNumber)
{
    if (sceneNumber == mCurrentSceneNumber)
        return;
    LoadCurrentScene(sceneNumber, mCurrent);
    // The working scenes that live in memory come from their own buffers.
    if (sceneNumber == UNDO_SCENE)
        mCurrent = mUndo;
    else if (sceneNumber == PREVIOUS_STATE_SCENE)
        mCurrent = mPreviousState;
    else if (sceneNumber == PREVIEW_BACKUP_SCENE)
        mCurrent = mPreviewBackup;
}

void cKQXSurfaceSceneManager::SaveCurrentScene()
{
    if (mStorage != nullptr && mCurrentSceneNumber != NO_SCENE)
        mStorage->SaveScene(mCurrentSceneNumber, mCurrent);
}

void cKQXSurfaceSceneManager::LoadSceneData(UWORD sceneNumber, cSceneData& data)
{
    if (sceneNumber == mCurrentSceneNumber)
    {
        data = mCurrent.mData;
        return;
    }
    if (mStorage == nullptr || !mStorage->LoadScene(sceneNumber, mScratch))
        mScratch.FullClear();
    data = mScratch.mData;
}

void cKQXSurfaceSceneManager::TakeUpdateSnapshot(UBYTE)
{
    mPreviousState.FullClear();
    if (mUpdateScope == AUTOMATIC_SCOPE)
        StoreScene(PREVIOUS_STATE_SCENE);
    else if (mUpdateScope == MANUAL_SCOPE && mLastRecalled < NUMBER_OF_SCENES && mStorage != nullptr
             && !mStorage->LoadScene(mLastRecalled, mPreviousState))
        mPreviousState.FullClear();
}

// ---------------------------------------------------------------------------------------
// Objects, filters and recall

void cKQXSurfaceSceneManager::QueueSceneObjects(const sSceneActionEntry& entry)
{
    QueueObjectsOfTable(entry, GetSceneObjects());
}

void cKQXSurfaceSceneManager::ApplyRecallFilter(UBYTE role)
{
    if (mSurface != nullptr)
        mSurface->ApplySceneSafes(mCurrent.mRecallFilter, role);
}

bool cKQXSurfaceSceneManager::IsRoleAccepted(UBYTE role)
{
    if (role == 0)
        return true;
    return mSurface != nullptr && role == mSurface->GetCurrentRole();
}

void cKQXSurfaceSceneManager::QueueManualSceneUpdate(cJXNetMessage& message, UWORD position)
{
    int offset = position;
    if (!mUpdateScopeBlock.GetFromJXNetMessage(message, offset))
    {
        // Without its scope the update cannot say what to update: refused, not left waiting.
        LogError(JX_HERE, "%s: scene update without a whole scope (%d bytes from %d)", mObjectName,
                 message.mLength, position);
        mUpdateSceneList.clear();
        mSceneUpdateInProgress = false;
        mUpdateMode = UPDATE_OFF;
        mUpdateScope = NO_SCOPE;
        InformUBYTE(P_UPDATE_SCOPE, mUpdateScope);
        InformUBYTE(P_UPDATE_SCOPE_COPY, mUpdateScope);
        ReplyFail(mStoreRequesterConnectionId, mStoreRequesterHandle);
        return;
    }
    const size_t before = mActionQueue.size();
    const std::vector<UWORD> scenes = mUpdateSceneList;
    mUpdateSceneList.clear();
    for (UWORD sceneNumber : scenes)
    {
        cSceneHeader header;
        ReadSceneHeader(sceneNumber, header);
        if (header.mStored)
            QueueUpdateOfScene(sceneNumber, mUpdateScopeBlock);
    }
    if (mSurface != nullptr)
        mSurface->SetMIDIStripSceneUpdateFilters(mUpdateScopeBlock);
    if (mActionQueue.size() > before)
        ProcessEvent(NEXT_ACTION_EVENT, nullptr);
    else
        EndUpdateAndReply();
}

void cKQXSurfaceSceneManager::QueueUpdateOfScene(UWORD sceneNumber, const cSurfaceSceneSafesOrRecallFilter& scope)
{
    sSceneActionEntry entry;
    entry.mSceneNumber = sceneNumber;
    entry.mAction = MANUAL_SCENE_UPDATE_ACTION;
    auto queue = [&](const std::string& name, bool relative, bool stored) {
        std::snprintf(entry.mObjectName, sizeof entry.mObjectName, "%s", name.c_str());
        entry.mRelativeUpdateAllowed = relative ? 1 : 0;
        entry.mUpdateWithStoredStatus = stored ? 1 : 0;
        AppendActionEntry(entry);
    };
    auto queueNumbered = [&](const char* format, int number, bool relative, bool stored) {
        queue(ObjectName(format, number), relative, stored);
    };

    static const char* const kBankSwitchers[3] = {"Channel Left Bank Switcher", "Channel Middle Bank Switcher",
                                                  "Channel Right Bank Switcher"};
    for (int bank = 0; bank < 3; ++bank)
        if (scope.mGlobal.mStripAssigns[bank] != 0)
            queue(kBankSwitchers[bank], false, false);
    if (scope.mSoftRotaries.IsAnySet())
        queue("Soft Rotaries Control Manager", false, true);
    queue("Surface Soft Controls", false, true);
    if (scope.mGlobal.mSurfaceIllumination != 0)
        queue("LED Brightness", false, false);
    if (scope.mGlobal.mSourceSelectors != 0)
        for (int i = 1; i <= 16; ++i)
            queueNumbered("Surface Varlin Digital Output, Number %02d", i, false, false);
    if (scope.mGlobal.mOutputPolarity != 0)
        queue("Surface Output Socket Polarity", false, false);
    for (int i = 1; i <= 8; ++i)
        if (scope.mLocalInputPreamps[i - 1] != 0)
            queueNumbered("Surface Analogue Input, Number %02d", i, true, false);
    // An odd input also updates the digital input that pairs it with the next.
    struct sInputs
    {
        const UBYTE* mFlags;
        int mCount;
        const char* mAnalogue;
        const char* mDigital;
    };
    const sInputs inputs[3] = {
        {scope.mVarlinPreamps, 32, "Surface Varlin Analogue Input, Number %02d",
         "Surface Varlin Digital Input, Number %02d"},
        {scope.mIOPortPreamps[0], 128, "Surface Port B Varlin Analogue Input, Slot 4, Number %02d",
         "Surface Port B Varlin Digital Input, Slot 4, Number %02d"},
        {scope.mIOPortPreamps[1], 128, "Surface Port B Varlin Analogue Input, Slot 5 Number %02d",
         "Surface Port B Varlin Digital Input, Slot 5, Number %02d"},
    };
    for (const sInputs& set : inputs)
        for (int i = 1; i <= set.mCount; ++i)
            if (set.mFlags[i - 1] != 0)
            {
                queueNumbered(set.mAnalogue, i, true, false);
                if (i % 2 == 1)
                    queueNumbered(set.mDigital, (i + 1) / 2, false, false);
            }
    for (int i = 1; i <= cSurfaceSceneSafesOrRecallFilter::MIDI_STRIPS; ++i)
        if (scope.mMIDIStrips[i - 1].mMIDI != 0)
            queueNumbered("Surface Strip, MIDI %02d", i, false, false);
    queue("MIDI Strip Name Colour Manager", false, true);
    for (int i = 1; i <= 16; ++i)
        if (scope.mRemoteControllers.mRC6[i - 1] != 0)
            queueNumbered("Surface RC6 Manager %02d", i, false, false);
    for (int i = 1; i <= 16; ++i)
        if (scope.mRemoteControllers.mRC8[i - 1] != 0)
            queueNumbered("Surface RC8 Manager %02d", i, false, false);
    for (int i = 1; i <= 16; ++i)
        if (scope.mRemoteControllers.mRC1[i - 1] != 0)
            queueNumbered("Surface RC1 Manager %02d", i, false, false);
    for (int i = 1; i <= cSurfaceSceneSafesOrRecallFilter::GPIO_UNITS; ++i)
        if (scope.mGPIOUnits[i - 1].IsAnySet())
            queueNumbered("Surface RC GPIO Manager %02d", i, false, true);
    if (mSurface != nullptr)
        for (int slot = 0; slot < OPTION_CARD_SLOTS; ++slot)
        {
            const std::string& card = mSurface->GetOptionCardObjectName(slot);
            if (scope.mGlobal.mIOPortSetup[slot] != 0 && !card.empty())
                queue(card, false, false);
        }
}

void cKQXSurfaceSceneManager::SendRecallFilter(cJXNetMessage& message)
{
    if (message.mConnectionId == NO_CONNECTION || message.mSource == NO_CONNECTION)
        return;
    LoadScratch(message.GetUWORD(0));
    SendFilterMessage(mScratch.mRecallFilter, AddressSendMessage(message.mConnectionId, message.mSource, M_REPLY_OK));
}

void cKQXSurfaceSceneManager::SceneSetRecallFilters(cJXNetMessage& message)
{
    const UWORD needed = static_cast<UWORD>(2 + cSurfaceSceneSafesOrRecallFilter::MESSAGE_SIZE);
    if (message.mLength < needed)
    {
        LogError(JX_HERE, "%s: method %d needs %d bytes, got %d", mObjectName, message.mMethod, needed,
                 message.mLength);
        return;
    }
    const UWORD sceneNumber = message.GetUWORD(0);
    if (sceneNumber >= NUMBER_OF_SCENES)
    {
        LogError(JX_HERE, "%s: no recall filter for scene %d", mObjectName, sceneNumber + 1);
        return;
    }
    LoadScratch(sceneNumber);
    int offset = 2;
    mScratch.mRecallFilter.GetFromJXNetMessage(message, offset);
    mScratch.mHeader.mRecallFilter = mScratch.mRecallFilter.IsAnyFlagSet();
    if (sceneNumber == mCurrentSceneNumber)
    {
        mCurrent.mRecallFilter = mScratch.mRecallFilter;
        mCurrent.mHeader.mRecallFilter = mScratch.mHeader.mRecallFilter;
    }
    SceneChanged(sceneNumber);
    if (mStorage != nullptr)
        mStorage->SaveScene(sceneNumber, mScratch);
}

void cKQXSurfaceSceneManager::CopyRecallFilter(UWORD sourceScene, const std::vector<UWORD>& targets)
{
    CopyRecallFilterStarted();
    LoadScratch(sourceScene);
    const cSurfaceSceneSafesOrRecallFilter filter = mScratch.mRecallFilter;
    const bool anySet = filter.IsAnyFlagSet();
    const size_t count = targets.size();
    for (size_t k = 0; k < count; ++k)
    {
        const UWORD target = targets[k];
        if (target < NUMBER_OF_SCENES)
        {
            LoadScratch(target);
            mScratch.mRecallFilter = filter;
            mScratch.mHeader.mRecallFilter = anySet;
            SceneChanged(target);
            if (mStorage != nullptr)
                mStorage->SaveScene(target, mScratch);
            // The next use of the current scene reads it again, filter and all.
            if (target == mCurrentSceneNumber)
            {
                mCurrentSceneNumber = NO_SCENE;
                mModified = false;
            }
        }
        CopyRecallFilterProgress(static_cast<UBYTE>((k + 1) * 255 / count));
    }
    CopyRecallFilterFinished();
}

void cKQXSurfaceSceneManager::CopyRecallFilterStarted()
{
    Inform(P_COPY_FILTER_STARTED, nullptr, 0);
}

void cKQXSurfaceSceneManager::CopyRecallFilterProgress(UBYTE progress)
{
    InformUBYTE(P_COPY_FILTER_PROGRESS, progress);
}

void cKQXSurfaceSceneManager::CopyRecallFilterFinished()
{
    Inform(P_COPY_FILTER_FINISHED, nullptr, 0);
}

void cKQXSurfaceSceneManager::RecallReported(UWORD sceneNumber, UBYTE role)
{
    const UBYTE bytes[3] = {static_cast<UBYTE>(sceneNumber >> 8), static_cast<UBYTE>(sceneNumber), role};
    Inform(P_RECALL_REPORTED, bytes, 3);
}

void cKQXSurfaceSceneManager::RemoveEmbeddedRecall(cJXNetMessage&)
{
    // Embedded recalls of other units belong to the rack's scenes.
}

// ---------------------------------------------------------------------------------------
// Logs, header edits, clipboard

void cKQXSurfaceSceneManager::LogRecallScene(UWORD sceneNumber)
{
    switch (sceneNumber)
    {
    case SPARE_SCENE:
    case PREVIEW_BACKUP_SCENE:
    case PREVIOUS_STATE_SCENE:
    case CLIPBOARD_SCENE:
    case UNIT_STATE_SCENE:
    case NO_SCENE:
        LogNotification(JX_HERE, "Surface Scene Recall: %d", sceneNumber + 1);
        return;
    case UNDO_SCENE:
        LogEvent(JX_HERE, "Undo Scene Recall");
        return;
    default:
        LogEvent(JX_HERE, "Surface Scene Recall: %d", sceneNumber + 1);
        return;
    }
}

void cKQXSurfaceSceneManager::LogSceneDelete(UWORD sceneNumber)
{
    LogEvent(JX_HERE, "Surface Scene Deleted: %d", sceneNumber + 1);
}

void cKQXSurfaceSceneManager::SceneSetName(UWORD, const char*)
{
    LogError(JX_HERE, "Scene names are not set on surface");
}

void cKQXSurfaceSceneManager::SceneSetDescription(UWORD, const char*)
{
    LogError(JX_HERE, "Scene descriptions are not set on surface");
}

void cKQXSurfaceSceneManager::SceneSetLocked(UWORD, bool)
{
    LogError(JX_HERE, "Scene locks are not set on surface");
}

void cKQXSurfaceSceneManager::SceneSetCrossFadeTime(UWORD, UWORD)
{
    LogError(JX_HERE, "Scene crossfades are not set on surface");
}

void cKQXSurfaceSceneManager::CopySceneToClipboard(cJXNetMessage& message)
{
    const UWORD sceneNumber = message.GetUWORD(0);
    if (sceneNumber >= NUMBER_OF_SCENES || mStorage == nullptr)
        return;
    LoadScratch(sceneNumber);
    mStorage->SaveScene(CLIPBOARD_SCENE, mScratch);
}

void cKQXSurfaceSceneManager::PasteSceneFromClipboard(cJXNetMessage& message)
{
    const UWORD sceneNumber = message.GetUWORD(0);
    if (sceneNumber >= NUMBER_OF_SCENES || mStorage == nullptr)
        return;
    if (!mStorage->LoadScene(CLIPBOARD_SCENE, mScratch))
        mScratch.FullClear();
    mStorage->SaveScene(sceneNumber, mScratch);
    if (sceneNumber == mCurrentSceneNumber)
    {
        mCurrent = mScratch;
        mModified = false;
    }
    SceneChanged(sceneNumber);
    CheckSyncQ();
}

// ---------------------------------------------------------------------------------------
// Last recalled scenes, undo, preview

void cKQXSurfaceSceneManager::InformCurrentScene(UWORD sceneNumber, UBYTE role)
{
    const UBYTE bytes[3] = {static_cast<UBYTE>(sceneNumber >> 8), static_cast<UBYTE>(sceneNumber), role};
    Inform(P_CURRENT_SCENE, bytes, 3);
}

void cKQXSurfaceSceneManager::SetCurrentSceneNumber(cJXNetMessage& message)
{
    if (message.mLength < 2)
    {
        LogError(JX_HERE, "%s: method %d needs %d bytes, got %d", mObjectName, message.mMethod, 2, message.mLength);
        return;
    }
    mLastRecalled = message.GetUWORD(0);
    Inform(P_CURRENT_SCENE, message.GetPointer(0), message.mLength);
}

void cKQXSurfaceSceneManager::SetLastRecalledScene(UBYTE role, UWORD sceneNumber)
{
    if (!IsRoleAccepted(role))
        return;
    mPreviousRecalled = mLastRecalled;
    mLastRecalled = sceneNumber;
    InformCurrentScene(sceneNumber, role);
}

UWORD cKQXSurfaceSceneManager::GetLastRecalledScene(UBYTE)
{
    return mLastRecalled;
}

UWORD cKQXSurfaceSceneManager::GetLastRecalledSceneNumber()
{
    return mLastRecalled;
}

void cKQXSurfaceSceneManager::SetLastRecalledEmbeddedScene(UBYTE, UWORD sceneNumber)
{
    mLastRecalledEmbedded = sceneNumber;
}

UWORD cKQXSurfaceSceneManager::GetLastRecalledEmbeddedScene(UBYTE)
{
    return mLastRecalledEmbedded;
}

UWORD cKQXSurfaceSceneManager::GetLastRecalledEmbeddedSceneNumber()
{
    return mLastRecalledEmbedded;
}

void cKQXSurfaceSceneManager::ResetUndoSceneNumber(cJXNetMessage&)
{
    mPreviousRecalled = NO_SCENE;
}

void cKQXSurfaceSceneManager::UndoSceneRecall(cJXNetMessage& message)
{
    RecallScene(UNDO_SCENE, 0);
    mLastRecalled = mPreviousRecalled;
    InformCurrentScene(mPreviousRecalled, message.mLength >= 1 ? message.GetUBYTE(0) : 0);
}

void cKQXSurfaceSceneManager::PrepareRoleRecall(UBYTE)
{
}

void cKQXSurfaceSceneManager::StoreUnitIntoPreviewBackup()
{
    // Nobody waits for this store: a stale requester must not be answered for it.
    mStoreRequesterConnectionId = NO_CONNECTION;
    mStoreRequesterHandle = NO_CONNECTION;
    mPreviewBackup.FullClear();
    if (mCurrentSceneNumber == PREVIEW_BACKUP_SCENE)
    {
        mCurrent.FullClear();
        mModified = false;
    }
    StoreScene(PREVIEW_BACKUP_SCENE);
}

void cKQXSurfaceSceneManager::SetScenePreview(cJXNetMessage* message)
{
    if (!IsIdle())
    {
        InformUBYTE(P_PREVIEW, mPreview ? 1 : 0);
        return;
    }
    if (message != nullptr)
    {
        if (message->mLength < 1)
        {
            LogError(JX_HERE, "%s: method %d needs %d bytes, got %d", mObjectName, message->mMethod, 1,
                     message->mLength);
            return;
        }
        const bool preview = UBYTEToBool(message->GetUBYTE(0));
        if (preview == mPreview)
            return;
        mPreview = preview;
        if (preview)
        {
            mPreviewOwnerConnectionId = message->mConnectionId;
            mSceneBeforePreview = mLastRecalled;
            StoreUnitIntoPreviewBackup();
            Inform(P_PREVIEW, message->GetPointer(0), message->mLength);
            if (mSurface != nullptr)
                mSurface->SetPreviewMode(true);
            return;
        }
    }
    else
    {
        // The owner's link is gone: a preview under way ends as if it had been switched off.
        if (!mPreview)
            return;
        mPreview = false;
    }

    if (mSurface != nullptr)
        mSurface->SetPreviewMode(false);
    EndSceneUpdate(nullptr);
    mPreviewOwnerConnectionId = NO_CONNECTION;
    mLastRecalled = mSceneBeforePreview;
    InformUWORD(P_CURRENT_SCENE, mLastRecalled);
    const bool restore = message != nullptr && message->mLength >= 2 && UBYTEToBool(message->GetUBYTE(1));
    // Without the restore flag the previewed state stays: it is stored and sent back whole.
    if (!restore)
        StoreUnitIntoPreviewBackup();
    RecallScene(PREVIEW_BACKUP_SCENE, 0);
    if (message != nullptr)
        Inform(P_PREVIEW, message->GetPointer(0), message->mLength);
    else
        InformUBYTE(P_PREVIEW, mPreview ? 1 : 0);
}
