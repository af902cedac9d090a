#include "KQXCommon/Surface/SceneManagement/SceneManagerIntermediateData.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/ParameterLinkingCommand.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/SceneManager.h"
#include "KQXCommon/Surface/SceneManagement/SceneManagerIntermediateDataParent.h"

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// The longest text a name or description request carries; the scene manager keeps less.
constexpr int kMaximumText = 1000;

struct sLink
{
    UWORD mManagerParameter;
    UWORD mMethod;
    bool mSync;
    bool mBidirectional;
};
constexpr sLink kLinks[] = {
    {cSceneManager::P_SCENE_CHANGED, cSceneManagerIntermediateData::P_SCENE_HEADER_CHANGED, false, false},
    {cSceneManager::P_RECALL_COMPLETE, cSceneManagerIntermediateData::P_SCENE_RECALLED, false, false},
    {cSceneManager::P_ACTION_QUEUE_LENGTH, cSceneManagerIntermediateData::P_ADDING_OBJECT_BUSY, false, false},
    {cSceneManager::P_PREVIEW, cSceneManagerIntermediateData::P_PREVIEW, true, true},
    {cSceneManager::P_UPDATE_SCOPE, cSceneManagerIntermediateData::P_SCENE_UPDATE_STATUS, true, false},
    {cSceneManager::P_CURRENT_SCENE, cSceneManagerIntermediateData::P_CURRENT_SCENE, false, true},
    {cSceneManager::P_EMBEDDED_RECALLED, cSceneManagerIntermediateData::P_CURRENT_EMBEDDED_SCENE, false, false},
    {cSceneManager::P_COPY_FILTER_STARTED, cSceneManagerIntermediateData::P_COPY_FILTER_STARTED, false, false},
    {cSceneManager::P_COPY_FILTER_PROGRESS, cSceneManagerIntermediateData::P_COPY_FILTER_PROGRESS, false, false},
    {cSceneManager::P_COPY_FILTER_FINISHED, cSceneManagerIntermediateData::P_COPY_FILTER_COMPLETE, false, false},
};

// The shortest payload of each incoming notice.
UWORD NoticeLength(UWORD method)
{
    switch (method)
    {
    case cSceneManagerIntermediateData::P_SCENE_HEADER_CHANGED:
    case cSceneManagerIntermediateData::P_SCENE_RECALLED:
    case cSceneManagerIntermediateData::P_CROSS_FADE_EDIT:
        return 2;
    case cSceneManagerIntermediateData::P_CURRENT_SCENE:
    case cSceneManagerIntermediateData::P_CURRENT_EMBEDDED_SCENE:
        return 3;
    case cSceneManagerIntermediateData::P_ADDING_OBJECT_BUSY:
        return 4;
    case cSceneManagerIntermediateData::P_PREVIEW:
    case cSceneManagerIntermediateData::P_SCENE_UPDATE_STATUS:
    case cSceneManagerIntermediateData::P_COPY_FILTER_PROGRESS:
        return 1;
    default:
        return 0;
    }
}
} // namespace

cSceneManagerIntermediateData::cSceneManagerIntermediateData(const char* name, eSceneDataTarget target,
                                                             cSceneManagerIntermediateDataParent* parent,
                                                             const char* prefix, const char* sceneManagerName)
    : cSeekObject(name, NUMBER_OF_PARAMETERS, true, 0)
    , mTarget(target)
    , mParent(parent)
{
    std::snprintf(mSceneManagerName, sizeof mSceneManagerName, "%s", sceneManagerName != nullptr ? sceneManagerName : "");
    std::snprintf(mSceneManagerPath, sizeof mSceneManagerPath, "%s%s", prefix != nullptr ? prefix : "",
                  mSceneManagerName);
    std::memset(mHeaderStale, 1, sizeof mHeaderStale);
    FindObject(mSceneManagerPath);
    if (cSystemBuilder* builder = GetSystemBuilder())
        for (const sLink& link : kLinks)
            builder->AddLinkCommandToList(mSceneManagerPath, link.mManagerParameter, mObjectName, link.mMethod,
                                          link.mBidirectional, false, link.mSync);
}

cSceneManagerIntermediateData::~cSceneManagerIntermediateData()
{
    UnregisterNetworkObject();
}

const char* cSceneManagerIntermediateData::StateToString(int state)
{
    switch (state)
    {
    case STATE_IDLE:
        return "STATE_IDLE";
    case STATE_GETTING_SCENE:
        return "STATE_GETTING_SCENE";
    case STATE_GETTING_SCENE_HEADER:
        return "STATE_GETTING_SCENE_HEADER";
    case STATE_GETTING_SCENE_RECALL_FILTER:
        return "STATE_GETTING_SCENE_RECALL_FILTER";
    case STATE_STORING_SCENE:
        return "STATE_STORING_SCENE";
    case STATE_SETTING_SCENE_AND_DATA:
        return "STATE_SETTING_SCENE_AND_DATA";
    case STATE_UPDATING_SCENES:
        return "STATE_UPDATING_SCENES";
    default:
        LogError(JX_HERE, "Unknown enum value");
        return nullptr;
    }
}

// ---------------------------------------------------------------------------------------
// Finding the scene manager

void cSceneManagerIntermediateData::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    if (connectionId == 0xFFFF || handle == 0xFFFF)
    {
        // Not there yet: sought again from the ticks.
        mSeekTicks = 0;
        return;
    }
    if (mState != STATE_IDLE)
        return;
    mManagerConnectionId = connectionId;
    mManagerHandle = handle;
    mFound = true;
    ReadNextStaleHeader();
}

void cSceneManagerIntermediateData::ActionTick()
{
    if (!mFound)
    {
        if (!IsSearching() && ++mSeekTicks >= SEEK_RETRY_TICKS)
        {
            mSeekTicks = 0;
            FindObject(mSceneManagerPath);
        }
        return;
    }
    if (mState != STATE_IDLE && ++mWaitTicks >= mReplyTimeoutTicks)
        RequestTimedOut();
}

void cSceneManagerIntermediateData::RequestTimedOut()
{
    LogError(JX_HERE, "%s: no answer from \"%s\" in %s", mObjectName, mSceneManagerPath, StateToString(mState));
    // A transfer's late messages would otherwise be taken for the next request's.
    switch (mState)
    {
    case STATE_GETTING_SCENE_HEADER:
        HeaderFailed();
        return;
    default:
        ReplyFail();
        return;
    }
}

// ---------------------------------------------------------------------------------------
// Messages

void cSceneManagerIntermediateData::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL)
    {
        if (TakeSearchAnswer(message))
            return;
        // Only the scene manager answers a request; anybody else's reply means nothing here.
        if (mState == STATE_IDLE || message.mSource != mManagerHandle || message.mConnectionId != mManagerConnectionId)
        {
            cSeekObject::EntrypointMessage(message);
            return;
        }
        HandleReply(message);
        return;
    }
    if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + NUMBER_OF_PARAMETERS)
    {
        HandleNotice(message);
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

void cSceneManagerIntermediateData::HandleNotice(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (message.mLength < NoticeLength(method))
    {
        LogError(JX_HERE, "%s: notice %d of %d bytes", mObjectName, method, message.mLength);
        return;
    }
    switch (method)
    {
    case P_SCENE_HEADER_CHANGED:
    {
        const UWORD n = message.GetUWORD(0);
        if (n >= NUMBER_OF_SCENES)
        {
            LogError(JX_HERE, "Received invalid scene number %d", n);
            return;
        }
        if (mState == STATE_SETTING_SCENE_AND_DATA)
        {
            // The write put this header in the cache already.
            mParent->SceneHeaderChanged(mTarget, n);
            return;
        }
        mHeaderStale[n] = 1;
        if (mState == STATE_IDLE)
        {
            if (mFound)
                ReadNextStaleHeader();
            return;
        }
        if (mState != STATE_GETTING_SCENE_HEADER)
            LogTrace(JX_HERE, "Expected state %s, actual state %s, - %s", StateToString(STATE_IDLE),
                     StateToString(mState), mSceneManagerName);
        return;
    }
    case P_SCENE_RECALLED:
        mParent->SceneRecalled(mTarget, message.GetUWORD(0));
        return;
    case P_CROSS_FADE_EDIT:
        CrossFadeEdit(message);
        return;
    case P_CURRENT_SCENE:
    case P_CURRENT_EMBEDDED_SCENE:
    {
        const UWORD n = message.GetUWORD(0);
        const UBYTE role = message.GetUBYTE(2);
        if (role != 0 && role != mRole)
            return;
        if (n != mCurrentScene)
        {
            mCurrentScene = n;
            mParent->LastRecalledSceneNumberChanged(mTarget, n);
        }
        if (method == P_CURRENT_EMBEDDED_SCENE)
            mParent->LastRecalledEmbeddedSceneNumberChanged(mTarget, n);
        return;
    }
    case P_ADDING_OBJECT_BUSY:
        mParent->AddingObjectBusyStatusChanged(mTarget, message.GetULONG(0));
        return;
    case P_PREVIEW:
        mParent->PreviewModeStatusChanged(mTarget, message.GetUBYTE(0) != 0);
        return;
    case P_SCENE_UPDATE_STATUS:
        mParent->SceneUpdateStatusChanged(mTarget, message.GetUBYTE(0));
        return;
    case P_COPY_FILTER_STARTED:
        CopyFilterStarted(message);
        return;
    case P_COPY_FILTER_PROGRESS:
        CopyFilterProgress(message);
        return;
    case P_COPY_FILTER_COMPLETE:
        CopyFilterComplete(message);
        return;
    default:
        return;
    }
}

void cSceneManagerIntermediateData::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                    UWORD sourceMethod)
{
    SyncParameter(connectionId, handle, destinationMethod, sourceMethod);
}

void cSceneManagerIntermediateData::SyncParameter(UWORD, UWORD, UWORD, UWORD)
{
    // The parameters mirror the scene manager's: a new subscriber learns from it.
}

void cSceneManagerIntermediateData::HandleReply(cJXNetMessage& message)
{
    mWaitTicks = 0;
    if (message.mMethod == M_REPLY_OK)
        ReplyOK(message);
    else
        ReplyFail();
}

void cSceneManagerIntermediateData::ReplyOK(cJXNetMessage& message)
{
    switch (mState)
    {
    case STATE_GETTING_SCENE:
        SceneGotInfo(message);
        return;
    case STATE_GETTING_SCENE_HEADER:
        HeaderReply(message);
        return;
    case STATE_GETTING_SCENE_RECALL_FILTER:
        if (!GotRecallFilterPart(message))
        {
            LogError(JX_HERE, "Failed to get scene recall filter");
            GoIdle();
            ContinueWithStaleHeaders();
        }
        return;
    case STATE_STORING_SCENE:
        GoIdle();
        mParent->SceneStored(mTarget, mPendingStore);
        ContinueWithStaleHeaders();
        return;
    case STATE_SETTING_SCENE_AND_DATA:
        GoIdle();
        mParent->SceneSet(mTarget);
        ContinueWithStaleHeaders();
        return;
    case STATE_UPDATING_SCENES:
        GoIdle();
        mParent->ScenesUpdated(mTarget);
        ContinueWithStaleHeaders();
        return;
    case STATE_IDLE:
        return;
    }
}

void cSceneManagerIntermediateData::ReplyFail()
{
    switch (mState)
    {
    case STATE_GETTING_SCENE:
        GoIdle();
        mParent->GetSceneFailed(mTarget);
        ContinueWithStaleHeaders();
        return;
    case STATE_GETTING_SCENE_HEADER:
        HeaderFailed();
        return;
    case STATE_GETTING_SCENE_RECALL_FILTER:
        LogError(JX_HERE, "Failed to get scene recall filter");
        GoIdle();
        ContinueWithStaleHeaders();
        return;
    case STATE_STORING_SCENE:
        LogNotification(JX_HERE, "Failed to store scene: %d", mPendingStore);
        GoIdle();
        ContinueWithStaleHeaders();
        return;
    case STATE_SETTING_SCENE_AND_DATA:
        LogError(JX_HERE, "Failed to set scene data");
        GoIdle();
        mParent->SetSceneFailed(mTarget);
        ContinueWithStaleHeaders();
        return;
    case STATE_UPDATING_SCENES:
        LogError(JX_HERE, "Failed to Update Scenes");
        GoIdle();
        mParent->ScenesUpdated(mTarget);
        ContinueWithStaleHeaders();
        return;
    case STATE_IDLE:
        return;
    }
}

// ---------------------------------------------------------------------------------------
// Headers

void cSceneManagerIntermediateData::ReadNextStaleHeader()
{
    const UBYTE* stale = std::find(mHeaderStale, mHeaderStale + NUMBER_OF_SCENES, UBYTE(1));
    if (stale == mHeaderStale + NUMBER_OF_SCENES)
    {
        const bool wasReading = mState == STATE_GETTING_SCENE_HEADER;
        GoIdle();
        if (wasReading)
            mParent->GotAllHeaders(mTarget);
        return;
    }
    const UWORD n = static_cast<UWORD>(stale - mHeaderStale);
    mPendingHeader = n;
    mState = STATE_GETTING_SCENE_HEADER;
    mWaitTicks = 0;
    mHeaderStale[n] = 0;
    SendSceneNumber(cSceneManager::M_GET_SCENE_HEADER, n);
}

void cSceneManagerIntermediateData::ContinueWithStaleHeaders()
{
    if (mState == STATE_IDLE && mFound)
        ReadNextStaleHeader();
}

void cSceneManagerIntermediateData::HeaderReply(cJXNetMessage& message)
{
    const UWORD n = mPendingHeader;
    if (n >= NUMBER_OF_SCENES || !mHeaders[n].UnpackJXNetMessage(message))
    {
        HeaderFailed();
        return;
    }
    // Reading goes on first: the owner's answer may ask for a header of its own.
    ReadNextStaleHeader();
    mParent->SceneHeaderChanged(mTarget, n);
    HeaderReceived(n);
}

void cSceneManagerIntermediateData::HeaderFailed()
{
    if (mPendingHeader < NUMBER_OF_SCENES)
        mHeaders[mPendingHeader].Clear();
    ReadNextStaleHeader();
}

std::string cSceneManagerIntermediateData::GetSceneName(UWORD sceneNumber) const
{
    return sceneNumber < NUMBER_OF_SCENES ? mHeaders[sceneNumber].mName.toLocal8Bit().toStdString() : std::string();
}

std::string cSceneManagerIntermediateData::GetSceneDescription(UWORD sceneNumber) const
{
    return sceneNumber < NUMBER_OF_SCENES ? mHeaders[sceneNumber].mDescription.toLocal8Bit().toStdString()
                                          : std::string();
}

bool cSceneManagerIntermediateData::IsSceneLocked(UWORD sceneNumber) const
{
    return sceneNumber < NUMBER_OF_SCENES && mHeaders[sceneNumber].mLocked;
}

bool cSceneManagerIntermediateData::IsSceneStored(UWORD sceneNumber) const
{
    return sceneNumber < NUMBER_OF_SCENES && mHeaders[sceneNumber].mStored;
}

bool cSceneManagerIntermediateData::HasSceneRecallFilter(UWORD sceneNumber) const
{
    return sceneNumber < NUMBER_OF_SCENES && mHeaders[sceneNumber].mRecallFilter;
}

bool cSceneManagerIntermediateData::HasEmbeddedSceneRecall(UWORD sceneNumber) const
{
    return sceneNumber < NUMBER_OF_SCENES && mHeaders[sceneNumber].mEmbeddedRecall;
}

UWORD cSceneManagerIntermediateData::GetSceneCrossFadeTime(UWORD sceneNumber) const
{
    return sceneNumber < NUMBER_OF_SCENES ? mHeaders[sceneNumber].mCrossFadeTime : UWORD(0);
}

const cSceneHeader* cSceneManagerIntermediateData::GetSceneHeader(UWORD sceneNumber) const
{
    return sceneNumber < NUMBER_OF_SCENES ? &mHeaders[sceneNumber] : nullptr;
}

// ---------------------------------------------------------------------------------------
// Receiving a scene

void cSceneManagerIntermediateData::SceneGotInfo(cJXNetMessage& message)
{
    if (mState != STATE_GETTING_SCENE)
    {
        LogError(JX_HERE, "Expected state %s, actual state %s", StateToString(STATE_GETTING_SCENE),
                 StateToString(mState));
        return;
    }
    const int filterMessages = GetNumberOfSceneFilterMessages();
    const int step = mTransferStep;
    if (step == 0 || step <= filterMessages)
    {
        if (!(step == 0 ? ReadSceneHeader(message) : ReadSceneFilterPart(message)))
        {
            SceneReadFailed();
            return;
        }
        ++mTransferStep;
        return;
    }
    const cSceneData::eTransferState state =
        step == filterMessages + 1 ? ReadSceneDataLength(message) : ReadSceneDataChunk(message);
    switch (state)
    {
    case cSceneData::TRANSFER_FAILED:
        SceneReadFailed();
        return;
    case cSceneData::TRANSFER_INCOMPLETE:
        ++mTransferStep;
        return;
    case cSceneData::TRANSFER_COMPLETE:
        mTransferStep = 0;
        GoIdle();
        mParent->SceneReceived(mTarget);
        ContinueWithStaleHeaders();
        return;
    }
}

void cSceneManagerIntermediateData::SceneReadFailed()
{
    LogError(JX_HERE, "%s: scene from \"%s\" not taken at step %d", mObjectName, mSceneManagerPath,
             mTransferStep);
    mTransferStep = 0;
    GoIdle();
    mParent->GetSceneFailed(mTarget);
    ContinueWithStaleHeaders();
}

// ---------------------------------------------------------------------------------------
// Requests

bool cSceneManagerIntermediateData::CheckIdle(bool withManagerName)
{
    if (mState == STATE_IDLE)
        return true;
    if (withManagerName)
        LogError(JX_HERE, "Expected state %s, actual state %s, - %s", StateToString(STATE_IDLE),
                 StateToString(mState), mSceneManagerName);
    else
        LogError(JX_HERE, "Expected state %s, actual state %s", StateToString(STATE_IDLE), StateToString(mState));
    return false;
}

cJXNetMessage& cSceneManagerIntermediateData::AddressMessage(UWORD method, UWORD length)
{
    mSendMessage.mConnectionId = mManagerConnectionId;
    mSendMessage.mDestination = mManagerHandle;
    mSendMessage.mSource = mHandle;
    mSendMessage.mMethod = method;
    mSendMessage.SetLength(length);
    return mSendMessage;
}

void cSceneManagerIntermediateData::SendMessage()
{
    Send(mSendMessage);
}

void cSceneManagerIntermediateData::SendSceneNumber(UWORD method, UWORD sceneNumber)
{
    AddressMessage(method, 2).SetUWORD(sceneNumber, 0);
    SendMessage();
}

void cSceneManagerIntermediateData::SendSceneAndByte(UWORD method, UWORD sceneNumber, UBYTE value)
{
    cJXNetMessage& message = AddressMessage(method, 3);
    message.SetUWORD(sceneNumber, 0);
    message.SetUBYTE(value, 2);
    SendMessage();
}

void cSceneManagerIntermediateData::SendBytes(UWORD method, UBYTE first, bool withRole)
{
    cJXNetMessage& message = AddressMessage(method, withRole ? 2 : 1);
    message.SetUBYTE(first, 0);
    if (withRole)
        message.SetUBYTE(mRole, 1);
    SendMessage();
}

void cSceneManagerIntermediateData::SendText(UWORD method, UWORD sceneNumber, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit().left(kMaximumText);
    cJXNetMessage& message = AddressMessage(method, static_cast<UWORD>(bytes.size() + 3));
    message.SetUWORD(sceneNumber, 0);
    std::memcpy(message.GetPointer(2), bytes.constData(), static_cast<size_t>(bytes.size()));
    message.SetUBYTE(0, static_cast<UWORD>(bytes.size() + 2));
    SendMessage();
}

void cSceneManagerIntermediateData::GetScene(UWORD sceneNumber)
{
    if (!CheckIdle(true) || !mFound || !IsSettableScene(sceneNumber))
    {
        if (mState == STATE_IDLE)
            LogError(JX_HERE, "%s: scene %d not fetched from \"%s\"%s", mObjectName, sceneNumber,
                     mSceneManagerPath, mFound ? "" : ", not found");
        // Whoever waits for the scene must learn at once that it will not come.
        mParent->GetSceneFailed(mTarget);
        return;
    }
    mState = STATE_GETTING_SCENE;
    mWaitTicks = 0;
    mTransferStep = 0;
    mReceivedBytes = 0;
    SendSceneNumber(cSceneManager::M_GET_SCENE, sceneNumber);
}

void cSceneManagerIntermediateData::StoreScene(UWORD sceneNumber)
{
    if (!CheckIdle(true) || !mFound)
        return;
    if (sceneNumber != UNIT_STATE_SCENE)
    {
        mCurrentScene = sceneNumber;
        mParent->LastRecalledSceneNumberChanged(mTarget, sceneNumber);
    }
    mPendingStore = sceneNumber;
    mState = STATE_STORING_SCENE;
    mWaitTicks = 0;
    SendSceneNumber(cSceneManager::M_STORE_SCENE, sceneNumber);
}

void cSceneManagerIntermediateData::DeleteScene(UWORD sceneNumber)
{
    if (!CheckIdle(true) || !mFound || sceneNumber >= NUMBER_OF_SCENES)
        return;
    if (sceneNumber == mCurrentScene)
        ClearCurrentScene();
    SendSceneNumber(cSceneManager::M_DELETE_SCENE, sceneNumber);
}

void cSceneManagerIntermediateData::SetSceneName(UWORD sceneNumber, const QString& name)
{
    if (!CheckIdle(true) || !mFound || sceneNumber >= NUMBER_OF_SCENES)
        return;
    SendText(cSceneManager::M_SET_SCENE_NAME, sceneNumber, name);
}

void cSceneManagerIntermediateData::SetSceneDescription(UWORD sceneNumber, const QString& description)
{
    if (!CheckIdle(true) || !mFound || sceneNumber >= NUMBER_OF_SCENES)
        return;
    SendText(cSceneManager::M_SET_SCENE_DESCRIPTION, sceneNumber, description);
}

void cSceneManagerIntermediateData::ToggleSceneLocked(UWORD sceneNumber)
{
    if (!CheckIdle(true) || !mFound || sceneNumber >= NUMBER_OF_SCENES)
        return;
    SendSceneAndByte(cSceneManager::M_SET_SCENE_LOCKED, sceneNumber, mHeaders[sceneNumber].mLocked ? 0 : 1);
}

void cSceneManagerIntermediateData::CopyScene(UWORD sceneNumber)
{
    if (!CheckIdle(true) || !mFound || sceneNumber >= NUMBER_OF_SCENES)
        return;
    SendSceneAndByte(cSceneManager::M_COPY_SCENE, sceneNumber, mHeaders[sceneNumber].mLocked ? 0 : 1);
}

void cSceneManagerIntermediateData::PasteScene(UWORD sceneNumber)
{
    if (!CheckIdle(true) || !mFound || sceneNumber >= NUMBER_OF_SCENES)
        return;
    SendSceneAndByte(cSceneManager::M_PASTE_SCENE, sceneNumber, mHeaders[sceneNumber].mLocked ? 0 : 1);
}

void cSceneManagerIntermediateData::GetSceneRecallFilter(UWORD sceneNumber)
{
    if (!CheckIdle(true) || !mFound || sceneNumber >= NUMBER_OF_SCENES)
        return;
    mState = STATE_GETTING_SCENE_RECALL_FILTER;
    mWaitTicks = 0;
    mPendingFilterScene = sceneNumber;
    mTransferStep = 0;
    SendSceneNumber(cSceneManager::M_GET_RECALL_FILTER, sceneNumber);
}

void cSceneManagerIntermediateData::SelectScene(UWORD sceneNumber)
{
    if (!mFound)
        return;
    SendSceneNumber(static_cast<UWORD>(cSceneManager::P_RECALL_SCENE + mRole), sceneNumber);
}

void cSceneManagerIntermediateData::ClearCurrentScene()
{
    mCurrentScene = NO_SCENE;
    mParent->LastRecalledSceneNumberChanged(mTarget, NO_SCENE);
    const UBYTE payload[3] = {0xFF, 0xFF, mRole};
    InformOwn(P_CURRENT_SCENE, payload, sizeof payload);
}

void cSceneManagerIntermediateData::SelectRole()
{
    if (!CheckIdle(true) || !mFound)
        return;
    SendBytes(cSceneManager::M_UNDO_RECALL, mRole, false);
}

void cSceneManagerIntermediateData::ResetUndoSceneNumber()
{
    if (mFound)
        SendBytes(cSceneManager::M_RESET_UNDO, mRole, false);
}

void cSceneManagerIntermediateData::SetRelativeSceneUpdate(UBYTE on)
{
    if (mFound)
        SendBytes(cSceneManager::M_SET_RELATIVE_UPDATE, on, false);
}

void cSceneManagerIntermediateData::SetAbsoluteSceneUpdate(UBYTE on)
{
    if (mFound)
        SendBytes(cSceneManager::M_SET_ABSOLUTE_UPDATE, on, false);
}

void cSceneManagerIntermediateData::SetManualSceneUpdateScope(UBYTE scope)
{
    if (mFound)
        SendBytes(cSceneManager::M_SET_MANUAL_UPDATE_SCOPE, scope, true);
}

void cSceneManagerIntermediateData::SetAutoSceneUpdateScope(UBYTE scope)
{
    if (mFound)
        SendBytes(cSceneManager::M_SET_AUTO_UPDATE_SCOPE, scope, true);
}

void cSceneManagerIntermediateData::CopySceneRecallFilter(UWORD sourceScene, const std::vector<UWORD>& targetScenes)
{
    if (!mFound)
        return;
    // No scene is a target twice over, so a longer list says nothing more.
    const UWORD count = static_cast<UWORD>(std::min<size_t>(targetScenes.size(), NUMBER_OF_SCENES));
    cJXNetMessage& message = AddressMessage(cSceneManager::M_COPY_RECALL_FILTER, static_cast<UWORD>(4 + 2 * count));
    message.SetUWORD(sourceScene, 0);
    message.SetUWORD(count, 2);
    for (UWORD i = 0; i < count; ++i)
        message.SetUWORD(targetScenes[i], static_cast<UWORD>(4 + 2 * i));
    SendMessage();
}

void cSceneManagerIntermediateData::SetPreviewMode(bool on, UBYTE argument)
{
    const UBYTE payload[2] = {UBYTE(on ? 1 : 0), argument};
    InformOwn(P_PREVIEW, payload, on ? 1 : 2);
}

void cSceneManagerIntermediateData::InformOwn(UWORD parameter, const UBYTE* payload, UWORD length)
{
    cJXNetMessage message(length);
    message.mConnectionId = 0;
    message.mSource = mHandle;
    message.mDestination = mHandle;
    message.mMethod = parameter;
    if (length > 0)
        std::memcpy(message.GetPointer(0), payload, length);
    SendToInformList(message);
}

// ---------------------------------------------------------------------------------------
// Writing

void cSceneManagerIntermediateData::StartSceneWrite(UWORD sceneNumber, const cSceneHeader& header)
{
    if (sceneNumber < NUMBER_OF_SCENES)
    {
        mHeaders[sceneNumber] = header;
        mHeaderStale[sceneNumber] = 0;
    }
    mState = STATE_SETTING_SCENE_AND_DATA;
    mWaitTicks = 0;
    SendSceneNumber(cSceneManager::M_PREPARE_RECEIVE_SCENE, sceneNumber);
    header.PackJXNetMessage(AddressMessage(cSceneManager::M_RECEIVE_SCENE, cSceneHeader::MESSAGE_SIZE));
    SendMessage();
}

cJXNetMessage& cSceneManagerIntermediateData::StartSceneUpdate(const std::vector<UWORD>& scenes, UWORD extraBytes)
{
    const UWORD count = static_cast<UWORD>(std::min<size_t>(scenes.size(), NUMBER_OF_SCENES));
    mState = STATE_UPDATING_SCENES;
    mWaitTicks = 0;
    cJXNetMessage& message =
        AddressMessage(cSceneManager::M_APPLY_SCENE_UPDATE, static_cast<UWORD>(2 + 2 * count + extraBytes));
    message.SetUWORD(count, 0);
    for (UWORD i = 0; i < count; ++i)
        message.SetUWORD(scenes[i], static_cast<UWORD>(2 + 2 * i));
    return message;
}

bool cSceneManagerIntermediateData::SceneWriteAllowed(UWORD sceneNumber)
{
    if (CheckIdle(false) && mFound && IsSettableScene(sceneNumber))
        return true;
    if (mState == STATE_IDLE)
        LogError(JX_HERE, "%s: scene %d not written to \"%s\"%s", mObjectName, sceneNumber, mSceneManagerPath,
                 mFound ? "" : ", not found");
    // Whoever hands the scene over must learn at once that it was not taken.
    mParent->SetSceneFailed(mTarget);
    return false;
}

bool cSceneManagerIntermediateData::SceneUpdateAllowed()
{
    return CheckIdle(false) && mFound;
}

std::vector<UWORD> cSceneManagerIntermediateData::SceneList(const QList<int>& scenes)
{
    std::vector<UWORD> list;
    for (int n : scenes)
        if (n >= 0 && n < NUMBER_OF_SCENES)
            list.push_back(static_cast<UWORD>(n));
    return list;
}
