#pragma once

#include "KQXCommon/Scene.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"

// A rack scene: the groups its recall leaves alone travel with it.
class cStageBoxScene : public cScene
{
public:
    cStageBoxScene() = default;
    cStageBoxScene(const cStageBoxScene&) = default;
    cStageBoxScene& operator=(const cStageBoxScene&) = default;

    bool WriteRecallFilter(QIODevice& device) const override { return mRecallFilter.Write(device); }
    bool ReadRecallFilter(QIODevice& device) override { return mRecallFilter.Read(device); }

    // Header, data and recall filter; the filter keeps its mixer configuration.
    void FullClear() override;

    cStageBoxSceneSafesOrRecallFilter mRecallFilter;
};
