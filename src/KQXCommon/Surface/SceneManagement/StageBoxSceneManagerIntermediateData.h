#pragma once

#include "KQXCommon/StageBoxScene.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "KQXCommon/Surface/SceneManagement/SceneManagerIntermediateData.h"

#include <QList>
#include <map>

// The proxy of the rack's scene manager: rack scenes travel with the seven parts of their
// recall filter and its mixer configuration, and cross-fade edits of the screens are
// gathered and sent once they have settled.
class cStageBoxSceneManagerIntermediateData : public cSceneManagerIntermediateData
{
public:
    // The seven filter parts, then the mixer configuration.
    static constexpr int FILTER_MESSAGES = 8;
    // Pending cross-fade edits are looked at every this many ticks, and sent once older
    // than the settle time.
    static constexpr ULONG CROSS_FADE_FLUSH_TICKS = 10;
    static constexpr ULONG CROSS_FADE_SETTLE_MS = 203;
    static constexpr ULONG TICK_MS = 20;

    cStageBoxSceneManagerIntermediateData(const char* name, cSceneManagerIntermediateDataParent* parent,
                                          const char* prefix, const char* sceneManagerName);
    ~cStageBoxSceneManagerIntermediateData() override;

    void ActionTick() override;

    // Writes the whole scene under the number (a scene, or the live state 0xFFFE). Every
    // message is sent before the call returns, so the scene may change right after. A
    // refused write is answered SetSceneFailed at once.
    void SetStageBoxScene(UWORD sceneNumber, const cStageBoxScene& scene);
    void SetStageBoxRecallFilter(UWORD sceneNumber, const cStageBoxSceneSafesOrRecallFilter& filter);
    // Applies an update to the scenes, with the given update filter when there is one.
    void UpdateScenes(const QList<int>& scenes, const cStageBoxSceneSafesOrRecallFilter* filter);

    const cScene& GetReceivedScene() const override { return mScene; }
    const cStageBoxScene& GetReceivedStageBoxScene() const { return mScene; }
    const cStageBoxSceneSafesOrRecallFilter& GetRecallFilter() const { return mRecallFilter; }
    size_t GetNumberOfPendingCrossFadeEdits() const { return mCrossFadeEdits.size(); }

protected:
    bool GotRecallFilterPart(cJXNetMessage& message) override;
    bool ReadSceneHeader(cJXNetMessage& message) override;
    bool ReadSceneFilterPart(cJXNetMessage& message) override;
    cSceneData::eTransferState ReadSceneDataLength(cJXNetMessage& message) override;
    cSceneData::eTransferState ReadSceneDataChunk(cJXNetMessage& message) override;
    void CopyFilterStarted(cJXNetMessage& message) override;
    void CopyFilterProgress(cJXNetMessage& message) override;
    void CopyFilterComplete(cJXNetMessage& message) override;
    void HeaderReceived(UWORD sceneNumber) override;
    void CrossFadeEdit(cJXNetMessage& message) override;
    int GetNumberOfSceneFilterMessages() const override { return FILTER_MESSAGES; }
    void SyncParameter(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD parameter) override;

    void FlushCrossFadeEdits();

private:
    struct sCrossFadeEdit
    {
        UWORD mValue;
        ULONG mTick;
    };

    // Part i (0..7) of a filter from a message, in transfer order.
    static bool ReadFilterPart(cStageBoxSceneSafesOrRecallFilter& filter, int part, const cJXNetMessage& message);
    // The eight filter messages, each with the method.
    void SendFilterMessages(const cStageBoxSceneSafesOrRecallFilter& filter, UWORD method);
    void InformCrossFade(UWORD time);

    cStageBoxScene mScene;
    cStageBoxSceneSafesOrRecallFilter mRecallFilter;
    std::map<UWORD, sCrossFadeEdit> mCrossFadeEdits;
    ULONG mTickCount = 0;
};
