#include "StageBox/Core/DCALevelsAndMutes.h"

cDCALevelsAndMutes::cDCALevelsAndMutes(cNonVolatileStorageManager* storage, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters, const sMixerConfigurationSettings& mixerConfiguration)
    : cNetObject("DCA Levels and Mutes", NUMBER_OF_PARAMETERS)
    , mStorage(storage)
    , mEffectiveSafes(effectiveSafes)
    , mUpdateFilters(updateFilters)
    , mMixerConfiguration(&mixerConfiguration)
{
}

cDCALevelsAndMutes::~cDCALevelsAndMutes()
{
    UnregisterNetworkObject();
}
