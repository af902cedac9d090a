#include "Surface/SoftControls/IPCtlrSurfaceManager.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/Syscall.h"

#include <cstring>

#include "KQXCommon/SoftControls/SoftControlAssignmentHelpers.h"

cIPCtlrSurfaceManager::cIPCtlrSurfaceManager(const char* name, const char* unitNamePrefix, UBYTE modelType,
                                             UBYTE index, cNonVolatileStorageManager* storage,
                                             UWORD numberOfParameters, cSoftControlAssignmentHelpers* helpers,
                                             cIPCtlrSoftControlFactory* softControlFactory,
                                             cIPCtlrSurfaceSoftSettingFactory* softSettingFactory)
    : cIPCtlrManager(name, unitNamePrefix, "", modelType, index, storage, numberOfParameters)
    , mHelpers(helpers)
    , mSoftControlFactory(softControlFactory)
    , mSoftSettingFactory(softSettingFactory)
{
    if (mHelpers != nullptr)
        mHelpers->AddShortFXListener(this);
}

cIPCtlrSurfaceManager::~cIPCtlrSurfaceManager()
{
    UnregisterNetworkObject();
    if (mHelpers != nullptr)
        mHelpers->RemoveShortFXListener(this);
}

void cIPCtlrSurfaceManager::EntrypointMessage(cJXNetMessage& message)
{
    // Until the unit's settings take part in scenes themselves, a scene keeps what it was
    // given so that stores and recalls through this slot never stall.
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        mSceneStatus.assign(message.GetPointer(0), message.GetPointer(0) + message.mLength);
        return;
    case M_ALL_GET_CURRENT_STORE:
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        mReplyMessage.mConnectionId = message.mConnectionId;
        mReplyMessage.mDestination = message.mSource;
        mReplyMessage.mSource = GetHandle();
        mReplyMessage.mMethod = M_REPLY_OK;
        mReplyMessage.SetLength(static_cast<UWORD>(mSceneStatus.size()));
        if (!mSceneStatus.empty())
            std::memcpy(mReplyMessage.GetPointer(0), mSceneStatus.data(), mSceneStatus.size());
        Send(mReplyMessage);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        return;
    default:
        cIPCtlrManager::EntrypointMessage(message);
    }
}
