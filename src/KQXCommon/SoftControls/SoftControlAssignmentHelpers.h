#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/ChannelStripKey.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "KQXCommon/MixerConfigurationSettings.h"

#include <vector>

class cSCJXShortFXListener;

// Answers, for the soft controls of one owner, which engine object and parameter number
// act on a channel under the current configurations, and mirrors from the channel mapper
// which FX sends and returns are in use.
class cSoftControlAssignmentHelpers : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 32;
    static constexpr int NUMBER_OF_FX = 16;
    static constexpr size_t NAME_LENGTH = 64;
    static constexpr UWORD SHORT_FX_RETURN_METHOD = 4096;
    static constexpr UWORD SHORT_FX_SEND_METHOD = 4112;
    static constexpr UWORD MAPPER_SHORT_FX_RETURN_PARAMETER = 4391;
    static constexpr UWORD MAPPER_SHORT_FX_SEND_PARAMETER = 4407;

    cSoftControlAssignmentHelpers(const char* name, const char* namePrefix, const char* meteringRepeaterName,
                                  const char* midiManagerName, const char* sceneManagerName,
                                  const sMixerConfigurationSettings& mixerConfiguration,
                                  const sInputConfigurationSettings& inputConfiguration);
    ~cSoftControlAssignmentHelpers() override;

    void EntrypointMessage(cJXNetMessage& message) override;

    void SetMixerConfiguration(const sMixerConfigurationSettings& settings);
    void SetInputConfiguration(const sInputConfigurationSettings& settings) { mInputConfiguration = settings; }
    const sMixerConfigurationSettings& GetCurrentMixerConfiguration() const { return mMixerConfiguration; }
    const sInputConfigurationSettings& GetCurrentInputConfiguration() const { return mInputConfiguration; }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }
    const sInputConfigurationSettings& GetInputConfiguration() const { return mInputConfiguration; }

    void AddShortFXListener(cSCJXShortFXListener* listener);
    void RemoveShortFXListener(cSCJXShortFXListener* listener);
    size_t GetNumberOfShortFXListeners() const { return mShortFXListeners.size(); }
    bool IsShortFXReturn(UBYTE unit) const { return unit < NUMBER_OF_FX && mIsShortFXReturn[unit]; }
    bool IsShortFXSend(UBYTE send) const { return send < NUMBER_OF_FX && mIsShortFXSend[send]; }

    const char* GetSecondName() const { return mNamePrefix; }
    const char* GetNamePrefix() const { return mNamePrefix; }
    const char* GetMeteringRepeaterName() const { return mMeteringRepeaterName; }
    const char* GetMidiManagerName() const { return mMIDIManagerName; }
    const char* GetSceneManagerName() const { return mSceneManagerName; }

    // Channel checks.
    bool IsChannelValid(const sChannelStripKey& key) const;
    bool IsChannelAvailable(const sChannelStripKey& key) const;
    sChannelStripKey GetPrimaryChannel(const sChannelStripKey& key) const;
    bool IsSameChannel(const sChannelStripKey& a, const sChannelStripKey& b) const;
    sChannelStripKey GetMainMixKey() const { return mMainMixKey; }

    // Object names, written into a buffer of NAME_LENGTH bytes; empty when there is no such object.
    void GetNetObjectName(char* name, const sChannelStripKey& key, bool inputToMatrix) const;
    void GetNetObjectName(char* name, const sChannelStripKey& key) const { GetNetObjectName(name, key, false); }
    void GetSendNetObjectName(char* name, const sChannelStripKey& source, const sChannelStripKey& destination) const;
    void GetFXUnitNetObjectName(char* name, UBYTE unit) const;
    void GetZeroDBMicPreNetObjectName(char* name) const;
    void GetTalkbackNetObjectName(char* name, const sChannelStripKey& key) const;

    // Parameter numbers; 0 means there is none.
    UWORD GetChannelParameterOffset(const sChannelStripKey& key) const;
    UWORD GetMuteParameter(const sChannelStripKey& key) const;
    UWORD GetPAFLParameter(const sChannelStripKey& key, UBYTE paflNumber) const;
    UWORD GetGainParameter(const sChannelStripKey& key) const;
    UWORD GetPanParameter(const sChannelStripKey& key) const;
    bool IsSendGainConfigurationValid(const sChannelStripKey& source, const sChannelStripKey& destination) const;
    UWORD GetSendGainParameter(const sChannelStripKey& source, const sChannelStripKey& destination) const;
    UWORD GetSendPanParameter(const sChannelStripKey& source, const sChannelStripKey& destination) const;
    UWORD GetMeterParameter(const sChannelStripKey& key) const;
    UWORD GetTalkbackParameter(const sChannelStripKey& key) const;
    UBYTE GetBusNumber(const sChannelStripKey& key) const;
    UBYTE GetMixNumber(const sChannelStripKey& key) const;

    static bool IsMixType(eChannelStripType type);

private:
    bool IsOddOfStereoPair(const sChannelStripKey& key) const;
    bool HasTalkback(const sChannelStripKey& key) const;
    void Prefixed(char* name, const char* object) const;
    void UpdateMainMixKey();
    void SetFlag(bool* flags, int index, bool value, bool send);

    char mNamePrefix[NAME_LENGTH];
    char mMeteringRepeaterName[NAME_LENGTH];
    char mMIDIManagerName[NAME_LENGTH];
    char mSceneManagerName[NAME_LENGTH];
    sMixerConfigurationSettings mMixerConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    bool mIsShortFXReturn[NUMBER_OF_FX];
    bool mIsShortFXSend[NUMBER_OF_FX];
    std::vector<cSCJXShortFXListener*> mShortFXListeners;
    sChannelStripKey mMainMixKey;
};
