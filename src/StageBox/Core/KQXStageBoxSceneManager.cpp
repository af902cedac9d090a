#include "StageBox/Core/KQXStageBoxSceneManager.h"

#include "JXNet/Core/LogFunctions.h"

cKQXStageBoxSceneManager::cKQXStageBoxSceneManager(const char* name, cQuentaBox* box,
                                                   cKQXSceneStorageManager* storage)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mBox(box)
    , mStorage(storage)
{
}

cKQXStageBoxSceneManager::~cKQXStageBoxSceneManager()
{
    UnregisterNetworkObject();
}

void cKQXStageBoxSceneManager::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod < PARAMETER_BASE || message.mMethod >= PARAMETER_BASE + NUMBER_OF_ROLES)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.mLength < 2)
    {
        LogError(JX_HERE, "%s: scene recall message too short (%d bytes)", mObjectName, message.mLength);
        return;
    }
    // The scenes themselves are not kept yet: the request is only recorded for its role.
    mRoleCurrentScene[message.mMethod - PARAMETER_BASE] = message.GetUWORD(0);
}

void cKQXStageBoxSceneManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                               UWORD sourceMethod)
{
    if (sourceMethod >= PARAMETER_BASE && sourceMethod < PARAMETER_BASE + NUMBER_OF_ROLES)
        SendReplyUWORD(connectionId, handle, destinationMethod, mRoleCurrentScene[sourceMethod - PARAMETER_BASE]);
    else
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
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
