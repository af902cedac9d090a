#include "KQXCommon/SoftControls/SoftControlAssignmentHelpers.h"

cSoftControlAssignmentHelpers::cSoftControlAssignmentHelpers(const char* name, const char* secondName, const char* meteringRepeaterName, const char* midiManagerName, const char* sceneManagerName, const sMixerConfigurationSettings& mixerConfiguration, const sInputConfigurationSettings& inputConfiguration)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mName(name != nullptr ? name : "")
    , mSecondName(secondName != nullptr ? secondName : "")
    , mMeteringRepeaterName(meteringRepeaterName != nullptr ? meteringRepeaterName : "")
    , mMidiManagerName(midiManagerName != nullptr ? midiManagerName : "")
    , mSceneManagerName(sceneManagerName != nullptr ? sceneManagerName : "")
    , mMixerConfiguration(&mixerConfiguration)
    , mInputConfiguration(&inputConfiguration)
{
    mMixer = mixerConfiguration;
    mInput = inputConfiguration;
}

cSoftControlAssignmentHelpers::~cSoftControlAssignmentHelpers()
{
    UnregisterNetworkObject();
}
