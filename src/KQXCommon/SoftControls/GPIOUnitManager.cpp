#include "KQXCommon/SoftControls/GPIOUnitManager.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/Syscall.h"

#include <cstring>

cGPIOUnitManager::cGPIOUnitManager(const char* name, const char* unitNamePrefix, UBYTE modelType, UBYTE index, cNonVolatileStorageManager* storage, UWORD numberOfParameters, cSoftControlAssignmentHelpers* helpers, cIPCtlrSoftControlFactory* softControlFactory, cIPCtlrStageBoxSoftSettingFactory* softSettingFactory, UBYTE* sceneSafes, UBYTE* updateFilters)
    : cNetObject(name, numberOfParameters)
    , mName(name != nullptr ? name : "")
    , mUnitNamePrefix(unitNamePrefix != nullptr ? unitNamePrefix : "")
    , mModelType(modelType)
    , mIndex(index)
    , mStorage(storage)
    , mHelpers(helpers)
    , mSoftControlFactory(softControlFactory)
    , mSoftSettingFactory(softSettingFactory)
    , mSceneSafes(sceneSafes)
    , mUpdateFilters(updateFilters)
{
}

cGPIOUnitManager::~cGPIOUnitManager()
{
    UnregisterNetworkObject();
}

void cGPIOUnitManager::EntrypointMessage(cJXNetMessage& message)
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
        cNetObject::EntrypointMessage(message);
    }
}
