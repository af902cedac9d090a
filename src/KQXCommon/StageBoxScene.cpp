#include "KQXCommon/StageBoxScene.h"

void cStageBoxScene::FullClear()
{
    Clear();
    mRecallFilter.Clear();
}
