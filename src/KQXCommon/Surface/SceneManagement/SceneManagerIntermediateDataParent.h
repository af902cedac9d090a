#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/Surface/SceneManagement/SceneManagerIntermediateData.h"

// What a scene-manager proxy reports to its owner. Every report names the proxy's target
// first (rack or surface) except the copy-filter progress, which has one set per target.
// Called on the dispatch thread, from the proxy's message handling or ticks.
class cSceneManagerIntermediateDataParent
{
public:
    using eSceneDataTarget = cSceneManagerIntermediateData::eSceneDataTarget;

    virtual ~cSceneManagerIntermediateDataParent() = default;

    virtual void SceneHeaderChanged(eSceneDataTarget target, UWORD sceneNumber) = 0;
    virtual void SceneRecalled(eSceneDataTarget target, UWORD sceneNumber) = 0;
    virtual void SceneRecallFilterReceived(eSceneDataTarget target, UWORD sceneNumber) = 0;
    virtual void SceneStored(eSceneDataTarget target, UWORD sceneNumber) = 0;
    // The scene asked for is held by the proxy (GetReceivedScene) until its next fetch.
    virtual void SceneReceived(eSceneDataTarget target) = 0;
    virtual void GetSceneFailed(eSceneDataTarget target) = 0;
    virtual void SceneSet(eSceneDataTarget target) = 0;
    virtual void SetSceneFailed(eSceneDataTarget target) = 0;
    virtual void ScenesUpdated(eSceneDataTarget target) = 0;
    virtual void LastRecalledSceneNumberChanged(eSceneDataTarget target, UWORD sceneNumber) = 0;
    virtual void LastRecalledEmbeddedSceneNumberChanged(eSceneDataTarget target, UWORD sceneNumber) = 0;
    virtual void GotAllHeaders(eSceneDataTarget target) = 0;
    virtual void AddingObjectBusyStatusChanged(eSceneDataTarget target, ULONG count) = 0;
    virtual void PreviewModeStatusChanged(eSceneDataTarget target, bool on) = 0;
    virtual void SceneUpdateStatusChanged(eSceneDataTarget target, UBYTE status) = 0;
    virtual void StageBoxCopyFilterStarted() = 0;
    virtual void StageBoxCopyFilterProgressUpdated(UBYTE progress) = 0;
    virtual void StageBoxCopyFilterComplete() = 0;
    virtual void SurfaceCopyFilterStarted() = 0;
    virtual void SurfaceCopyFilterProgressUpdated(UBYTE progress) = 0;
    virtual void SurfaceCopyFilterComplete() = 0;
    // The scene whose cross-fade time the screens edit.
    virtual UWORD GetCurrentSceneNumber() = 0;
};
