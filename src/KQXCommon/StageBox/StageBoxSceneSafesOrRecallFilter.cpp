#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"

#include <cstring>

cStageBoxSceneSafesOrRecallFilter::cStageBoxSceneSafesOrRecallFilter()
{
    Clear();
}

void cStageBoxSceneSafesOrRecallFilter::Clear()
{
    std::memset(mFlags, 0, sizeof mFlags);
}

void cStageBoxSceneSafesOrRecallFilter::Merge(const cStageBoxSceneSafesOrRecallFilter& other)
{
    for (size_t i = 0; i < SIZE; ++i)
        mFlags[i] = static_cast<UBYTE>(mFlags[i] | other.mFlags[i]);
}
