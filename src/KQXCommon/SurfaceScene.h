#pragma once

#include "KQXCommon/Scene.h"
#include "KQXCommon/Surface/SurfaceSceneSafesOrRecallFilter.h"

// A surface scene: the surface groups its recall leaves alone travel with it.
class cSurfaceScene : public cScene
{
public:
    cSurfaceScene() = default;
    cSurfaceScene(const cSurfaceScene&) = default;
    cSurfaceScene& operator=(const cSurfaceScene&) = default;

    bool WriteRecallFilter(QIODevice& device) const override { return mRecallFilter.Write(device); }
    bool ReadRecallFilter(QIODevice& device) override { return mRecallFilter.Read(device); }

    // Header, data and recall filter.
    void FullClear() override;

    cSurfaceSceneSafesOrRecallFilter mRecallFilter;
};
