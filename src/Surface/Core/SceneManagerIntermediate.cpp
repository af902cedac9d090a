#include "Surface/Core/SceneManagerIntermediate.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "KQXCommon/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"
#include "Surface/Core/ShowManagement/SceneArchiverRestorer.h"

cSceneManagerIntermediate::cSceneManagerIntermediate(const char* stageBoxPrefix)
    : cSeekObject("Scene Manager Intermediate", NUMBER_OF_PARAMETERS, false, 0)
{
    mStageBoxData = new cStageBoxSceneManagerIntermediateData("StageBox Scene Manager Intermediate Data", this,
                                                              stageBoxPrefix, "StageBox Scene Manager");
    mSurfaceData = new cSurfaceSceneManagerIntermediateData("Surface Scene Manager Intermediate Data", this, "",
                                                            "Surface Scene Manager");
}

cSceneManagerIntermediate::~cSceneManagerIntermediate()
{
    UnregisterNetworkObject();
    delete mSurfaceData;
    delete mStageBoxData;
}

void cSceneManagerIntermediate::FoundObject(const char*, UWORD, UWORD)
{
}

void cSceneManagerIntermediate::SetCurrentRole(UBYTE role)
{
    mStageBoxData->SetRole(role);
    mSurfaceData->SetRole(role);
}

// ---------------------------------------------------------------------------------------
// The show's scene modules

cSceneArchiverRestorer** cSceneManagerIntermediate::ModuleOf(eSceneDataTarget target)
{
    switch (target)
    {
    case cSceneManagerIntermediateData::STAGEBOX_TARGET:
        return &mStageBoxArchiver;
    case cSceneManagerIntermediateData::SURFACE_TARGET:
        return &mSurfaceArchiver;
    default:
        LogError(JX_HERE, "Unhandled eSceneDataTarget: %d", static_cast<int>(target));
        return nullptr;
    }
}

void cSceneManagerIntermediate::SetSceneArchiverRestorer(eSceneDataTarget target, cSceneArchiverRestorer* module)
{
    switch (target)
    {
    case cSceneManagerIntermediateData::STAGEBOX_TARGET:
        mStageBoxArchiver = module;
        return;
    case cSceneManagerIntermediateData::SURFACE_TARGET:
        mSurfaceArchiver = module;
        return;
    default:
        LogError(JX_HERE, "Unhandled Unit Type");
        return;
    }
}

void cSceneManagerIntermediate::GetStageBoxScene(UWORD sceneNumber)
{
    mStageBoxData->GetScene(sceneNumber);
}

void cSceneManagerIntermediate::GetSurfaceScene(UWORD sceneNumber)
{
    mSurfaceData->GetScene(sceneNumber);
}

void cSceneManagerIntermediate::SetStageBoxScene(UWORD sceneNumber, const cStageBoxScene& scene)
{
    mStageBoxData->SetStageBoxScene(sceneNumber, scene);
}

void cSceneManagerIntermediate::SetSurfaceScene(UWORD sceneNumber, const cSurfaceScene& scene)
{
    mSurfaceData->SetSurfaceScene(sceneNumber, scene);
}

bool cSceneManagerIntermediate::IsSceneLocked(UWORD sceneNumber) const
{
    return mStageBoxData->IsSceneLocked(sceneNumber) || mSurfaceData->IsSceneLocked(sceneNumber);
}

void cSceneManagerIntermediate::SceneReceived(eSceneDataTarget target)
{
    cSceneArchiverRestorer** module = ModuleOf(target);
    if (module == nullptr || *module == nullptr)
        return;
    const cSceneManagerIntermediateData* data =
        target == cSceneManagerIntermediateData::STAGEBOX_TARGET
            ? static_cast<const cSceneManagerIntermediateData*>(mStageBoxData)
            : static_cast<const cSceneManagerIntermediateData*>(mSurfaceData);
    (*module)->SceneReceived(data->GetReceivedScene());
}

void cSceneManagerIntermediate::GetSceneFailed(eSceneDataTarget target)
{
    cSceneArchiverRestorer** module = ModuleOf(target);
    if (module != nullptr && *module != nullptr)
        (*module)->GetScenesFailed();
}

void cSceneManagerIntermediate::SceneSet(eSceneDataTarget target)
{
    cSceneArchiverRestorer** module = ModuleOf(target);
    if (module != nullptr && *module != nullptr)
        (*module)->SceneSet();
}

void cSceneManagerIntermediate::SetSceneFailed(eSceneDataTarget target)
{
    cSceneArchiverRestorer** module = ModuleOf(target);
    if (module != nullptr && *module != nullptr)
        (*module)->SetScenesFailed();
}

// ---------------------------------------------------------------------------------------
// Reports the scene front end does not act on yet, or only counts

void cSceneManagerIntermediate::SceneHeaderChanged(eSceneDataTarget, UWORD)
{
}

void cSceneManagerIntermediate::SceneRecalled(eSceneDataTarget target, UWORD)
{
    ModuleOf(target);
}

void cSceneManagerIntermediate::SceneRecallFilterReceived(eSceneDataTarget, UWORD)
{
}

void cSceneManagerIntermediate::SceneStored(eSceneDataTarget target, UWORD)
{
    ModuleOf(target);
}

void cSceneManagerIntermediate::ScenesUpdated(eSceneDataTarget)
{
}

void cSceneManagerIntermediate::LastRecalledSceneNumberChanged(eSceneDataTarget, UWORD)
{
}

void cSceneManagerIntermediate::LastRecalledEmbeddedSceneNumberChanged(eSceneDataTarget target, UWORD)
{
    ModuleOf(target);
}

void cSceneManagerIntermediate::GotAllHeaders(eSceneDataTarget target)
{
    ModuleOf(target);
}

void cSceneManagerIntermediate::AddingObjectBusyStatusChanged(eSceneDataTarget target, ULONG count)
{
    switch (target)
    {
    case cSceneManagerIntermediateData::STAGEBOX_TARGET:
        mStageBoxBusyCount = count;
        break;
    case cSceneManagerIntermediateData::SURFACE_TARGET:
        mSurfaceBusyCount = count;
        break;
    default:
        ModuleOf(target);
        return;
    }
    mBusy = mStageBoxBusyCount != 0 || mSurfaceBusyCount != 0;
}

void cSceneManagerIntermediate::PreviewModeStatusChanged(eSceneDataTarget, bool)
{
}

void cSceneManagerIntermediate::SceneUpdateStatusChanged(eSceneDataTarget target, UBYTE status)
{
    if (target == cSceneManagerIntermediateData::STAGEBOX_TARGET)
        mStageBoxSceneUpdateInProgress = status == 1;
}
