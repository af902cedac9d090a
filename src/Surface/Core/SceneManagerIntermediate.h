#pragma once

#include "JXNet/Core/SeekObject.h"
#include "KQXCommon/Surface/SceneManagement/SceneManagerIntermediateDataParent.h"

class cSceneArchiverRestorer;
class cStageBoxScene;
class cStageBoxSceneManagerIntermediateData;
class cSurfaceScene;
class cSurfaceSceneManagerIntermediateData;

// The surface core's scene front end: owns the proxies of the rack's and the surface's
// scene managers and passes their reports on. Here it serves the show's scene modules:
// fetching and writing whole scenes for the module registered for each target.
class cSceneManagerIntermediate : public cSeekObject, public cSceneManagerIntermediateDataParent
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 39;

    // stageBoxPrefix: empty, or the rack's unit name followed by "/".
    explicit cSceneManagerIntermediate(const char* stageBoxPrefix = "");
    ~cSceneManagerIntermediate() override;

    // The module that takes the scene reports of the target, or none with a null pointer.
    void SetSceneArchiverRestorer(eSceneDataTarget target, cSceneArchiverRestorer* module);
    // Fetch one whole scene; the registered module hears SceneReceived or GetScenesFailed.
    void GetStageBoxScene(UWORD sceneNumber);
    void GetSurfaceScene(UWORD sceneNumber);
    // Write one whole scene; the registered module hears SceneSet or SetScenesFailed.
    void SetStageBoxScene(UWORD sceneNumber, const cStageBoxScene& scene);
    void SetSurfaceScene(UWORD sceneNumber, const cSurfaceScene& scene);
    bool IsSceneLocked(UWORD sceneNumber) const;
    // The role both proxies follow.
    void SetCurrentRole(UBYTE role);

    cStageBoxSceneManagerIntermediateData* GetStageBoxSceneManagerIntermediateData() const { return mStageBoxData; }
    cSurfaceSceneManagerIntermediateData* GetSurfaceSceneManagerIntermediateData() const { return mSurfaceData; }

    // The proxies' reports.
    void SceneHeaderChanged(eSceneDataTarget target, UWORD sceneNumber) override;
    void SceneRecalled(eSceneDataTarget target, UWORD sceneNumber) override;
    void SceneRecallFilterReceived(eSceneDataTarget target, UWORD sceneNumber) override;
    void SceneStored(eSceneDataTarget target, UWORD sceneNumber) override;
    void SceneReceived(eSceneDataTarget target) override;
    void GetSceneFailed(eSceneDataTarget target) override;
    void SceneSet(eSceneDataTarget target) override;
    void SetSceneFailed(eSceneDataTarget target) override;
    void ScenesUpdated(eSceneDataTarget target) override;
    void LastRecalledSceneNumberChanged(eSceneDataTarget target, UWORD sceneNumber) override;
    void LastRecalledEmbeddedSceneNumberChanged(eSceneDataTarget target, UWORD sceneNumber) override;
    void GotAllHeaders(eSceneDataTarget target) override;
    void AddingObjectBusyStatusChanged(eSceneDataTarget target, ULONG count) override;
    void PreviewModeStatusChanged(eSceneDataTarget target, bool on) override;
    void SceneUpdateStatusChanged(eSceneDataTarget target, UBYTE status) override;
    void StageBoxCopyFilterStarted() override {}
    void StageBoxCopyFilterProgressUpdated(UBYTE) override {}
    void StageBoxCopyFilterComplete() override {}
    void SurfaceCopyFilterStarted() override {}
    void SurfaceCopyFilterProgressUpdated(UBYTE) override {}
    void SurfaceCopyFilterComplete() override {}
    UWORD GetCurrentSceneNumber() override { return 0xFFFF; }

    bool IsBusy() const { return mBusy; }
    bool IsStageBoxSceneUpdateInProgress() const { return mStageBoxSceneUpdateInProgress; }

protected:
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

private:
    // The module of a target; null, reported, for a target that is neither.
    cSceneArchiverRestorer** ModuleOf(eSceneDataTarget target);

    cStageBoxSceneManagerIntermediateData* mStageBoxData = nullptr;
    cSurfaceSceneManagerIntermediateData* mSurfaceData = nullptr;
    cSceneArchiverRestorer* mStageBoxArchiver = nullptr;
    cSceneArchiverRestorer* mSurfaceArchiver = nullptr;
    ULONG mStageBoxBusyCount = 0;
    ULONG mSurfaceBusyCount = 0;
    bool mBusy = false;
    bool mStageBoxSceneUpdateInProgress = false;
};
