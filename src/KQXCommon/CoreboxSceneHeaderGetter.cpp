#include "KQXCommon/CoreboxSceneHeaderGetter.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/ParameterLinkingCommand.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"

#include <cstdio>

cCoreboxSceneHeaderGetter::cCoreboxSceneHeaderGetter(const char* name, const char* prefix)
    : cSeekObject(name, 1, true, 0)
{
    std::snprintf(mSceneManagerPath, sizeof mSceneManagerPath, "%s%s", prefix != nullptr ? prefix : "",
                  "StageBox Scene Manager");
    FindObject(mSceneManagerPath);
}

cCoreboxSceneHeaderGetter::~cCoreboxSceneHeaderGetter()
{
    UnregisterNetworkObject();
}

const cSceneHeader* cCoreboxSceneHeaderGetter::GetSceneHeader(UWORD sceneNumber) const
{
    return sceneNumber < NUMBER_OF_SCENES ? &mHeaders[sceneNumber] : nullptr;
}

void cCoreboxSceneHeaderGetter::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    mManagerConnectionId = connectionId;
    mManagerHandle = handle;
    if (connectionId == 0xFFFF)
        return;
    mSeeking = false;
    RequestHeader(mFillCounter);
}

void cCoreboxSceneHeaderGetter::ActionTick()
{
    if (mOutstandingScene == 0xFFFF || ++mWaitTicks != mReplyTimeoutTicks)
        return;
    LogError(JX_HERE, "%s: no answer from \"%s\" for scene %d", mObjectName, mSceneManagerPath,
             mOutstandingScene + 1);
}

void cCoreboxSceneHeaderGetter::RequestHeader(UWORD sceneNumber)
{
    mOutstandingScene = sceneNumber;
    mWaitTicks = 0;
    mReplyMessage.mConnectionId = mManagerConnectionId;
    mReplyMessage.mDestination = mManagerHandle;
    mReplyMessage.mSource = GetHandle();
    mReplyMessage.mMethod = M_GET_SCENE_HEADER;
    mReplyMessage.SetLength(2);
    mReplyMessage.SetUWORD(sceneNumber, 0);
    Send(mReplyMessage);
}

void cCoreboxSceneHeaderGetter::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod == M_REPLY_OK && !mSeeking)
    {
        HeaderReceived(message);
        return;
    }
    if (message.mMethod == M_SCENE_CHANGED)
    {
        if (message.mLength < 2)
        {
            LogError(JX_HERE, "%s: scene changed notice of %d bytes", mObjectName, message.mLength);
            return;
        }
        const UWORD sceneNumber = message.GetUWORD(0);
        if (sceneNumber >= NUMBER_OF_SCENES)
            return;
        mQueue.push_back(sceneNumber);
        if (mQueue.size() == 1)
            RequestHeader(sceneNumber);
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

void cCoreboxSceneHeaderGetter::HeaderReceived(const cJXNetMessage& message)
{
    mOutstandingScene = 0xFFFF;
    if (!mQueue.empty())
    {
        mHeaders[mQueue.front()].UnpackJXNetMessage(message);
        mQueue.pop_front();
        if (!mQueue.empty())
            RequestHeader(mQueue.front());
        return;
    }
    // Once filled, an answer nobody asked for has no record to go to.
    if (mFillCounter >= NUMBER_OF_SCENES)
        return;
    mHeaders[mFillCounter].UnpackJXNetMessage(message);
    ++mFillCounter;
    if (mFillCounter < NUMBER_OF_SCENES)
    {
        RequestHeader(mFillCounter);
        return;
    }
    if (cSystemBuilder* builder = GetSystemBuilder())
        builder->AddLinkCommandToList(
            sParameterLinkingCommand(mSceneManagerPath, P_SCENE_CHANGED, mObjectName, M_SCENE_CHANGED, false, false,
                                     false),
            false);
}
