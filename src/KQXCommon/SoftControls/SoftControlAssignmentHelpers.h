#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include <algorithm>
#include <vector>
#include <string>

class cSCJXShortFXListener;

// What the soft controls need to know of the engine: names and the two configurations.
class cSoftControlAssignmentHelpers : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;

    cSoftControlAssignmentHelpers(const char* name, const char* secondName, const char* meteringRepeaterName, const char* midiManagerName, const char* sceneManagerName, const sMixerConfigurationSettings& mixerConfiguration, const sInputConfigurationSettings& inputConfiguration);
    ~cSoftControlAssignmentHelpers() override;

    void SetMixerConfiguration(const sMixerConfigurationSettings& settings) { mMixer = settings; }
    void SetInputConfiguration(const sInputConfigurationSettings& settings) { mInput = settings; }
    const sMixerConfigurationSettings& GetCurrentMixerConfiguration() const { return mMixer; }
    const sInputConfigurationSettings& GetCurrentInputConfiguration() const { return mInput; }
    void AddShortFXListener(cSCJXShortFXListener* listener) { mListeners.push_back(listener); }
    void RemoveShortFXListener(cSCJXShortFXListener* listener) { mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end()); }
    size_t GetNumberOfShortFXListeners() const { return mListeners.size(); }

    const char* GetName() const { return mName.c_str(); }
    const char* GetSecondName() const { return mSecondName.c_str(); }
    const char* GetMeteringRepeaterName() const { return mMeteringRepeaterName.c_str(); }
    const char* GetMidiManagerName() const { return mMidiManagerName.c_str(); }
    const char* GetSceneManagerName() const { return mSceneManagerName.c_str(); }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return *mMixerConfiguration; }
    const sInputConfigurationSettings& GetInputConfiguration() const { return *mInputConfiguration; }

private:
    std::string mName;
    std::string mSecondName;
    std::string mMeteringRepeaterName;
    std::string mMidiManagerName;
    std::string mSceneManagerName;
    const sMixerConfigurationSettings* mMixerConfiguration;
    const sInputConfigurationSettings* mInputConfiguration;
    sMixerConfigurationSettings mMixer;
    sInputConfigurationSettings mInput;
    std::vector<cSCJXShortFXListener*> mListeners;
};
