#pragma once

#include "KQXCommon/SurfaceScene.h"
#include "KQXCommon/Surface/SurfaceSceneSafesOrRecallFilter.h"
#include "KQXCommon/Surface/SceneManagement/SceneManagerIntermediateData.h"

#include <QList>

// The proxy of the surface's scene manager: surface scenes travel with their recall filter
// as one 576-byte message.
class cSurfaceSceneManagerIntermediateData : public cSceneManagerIntermediateData
{
public:
    static constexpr int FILTER_MESSAGES = 1;

    cSurfaceSceneManagerIntermediateData(const char* name, cSceneManagerIntermediateDataParent* parent,
                                         const char* prefix, const char* sceneManagerName);
    ~cSurfaceSceneManagerIntermediateData() override;

    // Writes the whole scene under the number (a scene, or the live state 0xFFFE). Every
    // message is sent before the call returns, so the scene may change right after. A
    // refused write is answered SetSceneFailed at once.
    void SetSurfaceScene(UWORD sceneNumber, const cSurfaceScene& scene);
    void SetSurfaceRecallFilter(UWORD sceneNumber, const cSurfaceSceneSafesOrRecallFilter& filter);
    // Applies an update to the scenes, with the given update filter when there is one.
    void UpdateScenes(const QList<int>& scenes, const cSurfaceSceneSafesOrRecallFilter* filter);

    const cScene& GetReceivedScene() const override { return mScene; }
    const cSurfaceScene& GetReceivedSurfaceScene() const { return mScene; }
    const cSurfaceSceneSafesOrRecallFilter& GetRecallFilter() const { return mRecallFilter; }

protected:
    bool GotRecallFilterPart(cJXNetMessage& message) override;
    bool ReadSceneHeader(cJXNetMessage& message) override;
    bool ReadSceneFilterPart(cJXNetMessage& message) override;
    cSceneData::eTransferState ReadSceneDataLength(cJXNetMessage& message) override;
    cSceneData::eTransferState ReadSceneDataChunk(cJXNetMessage& message) override;
    void CopyFilterStarted(cJXNetMessage& message) override;
    void CopyFilterProgress(cJXNetMessage& message) override;
    void CopyFilterComplete(cJXNetMessage& message) override;
    int GetNumberOfSceneFilterMessages() const override { return FILTER_MESSAGES; }

private:
    cSurfaceScene mScene;
    cSurfaceSceneSafesOrRecallFilter mRecallFilter;
};
