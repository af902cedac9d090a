#include "Surface/SoftControls/SurfaceSoftControlManager.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/Syscall.h"

#include <cstring>

cSurfaceSoftControlManager::cSurfaceSoftControlManager(cNonVolatileStorageManager& storage, const UBYTE* updateFilters)
    : cNetObject(OBJECT_NAME, NUMBER_OF_PARAMETERS)
    , mStorage(storage)
    , mUpdateFilters(updateFilters)
{
}

cSurfaceSoftControlManager::~cSurfaceSoftControlManager()
{
    UnregisterNetworkObject();
}

void cSurfaceSoftControlManager::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        mSceneStatus.assign(message.GetPointer(0), message.GetPointer(0) + message.mLength);
        return;
    case M_ALL_GET_CURRENT_STORE:
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        AnswerStatus(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        return;
    default:
        cNetObject::EntrypointMessage(message);
    }
}

void cSurfaceSoftControlManager::AnswerStatus(const cJXNetMessage& request)
{
    mReplyMessage.mConnectionId = request.mConnectionId;
    mReplyMessage.mDestination = request.mSource;
    mReplyMessage.mSource = GetHandle();
    mReplyMessage.mMethod = M_REPLY_OK;
    mReplyMessage.SetLength(static_cast<UWORD>(mSceneStatus.size()));
    if (!mSceneStatus.empty())
        std::memcpy(mReplyMessage.GetPointer(0), mSceneStatus.data(), mSceneStatus.size());
    Send(mReplyMessage);
}

void cSurfaceSoftControlManager::MixerConfigurationChanged(bool inputFollows)
{
    mMixerConfigurationPending = inputFollows;
    if (!inputFollows)
        mMixerConfigurationChanged = true;
}

void cSurfaceSoftControlManager::InputConfigurationChanged()
{
    if (mMixerConfigurationPending)
    {
        mMixerConfigurationPending = false;
        mMixerConfigurationChanged = true;
    }
    mInputConfigurationChanged = true;
}

void cSurfaceSoftControlManager::RecreateAllSoftControls()
{
    ++mRecreateAllCount;
}

void cSurfaceSoftControlManager::SetSoftKeySafes(const UBYTE* safes)
{
    if (safes != nullptr)
        std::memcpy(mSoftKeySafes, safes, sizeof mSoftKeySafes);
}
