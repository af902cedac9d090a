#include "KQXCommon/SurfaceScene.h"

void cSurfaceScene::FullClear()
{
    Clear();
    mRecallFilter.Clear();
}
