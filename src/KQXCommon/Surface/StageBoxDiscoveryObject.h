#pragma once

#include "KQXCommon/DiscoveryObjectBase.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "KQXCommon/MixerConfigurationSettings.h"

#include <mutex>

class cApplicationStageboxInterface;

// The discovery object of the rack this life talks to. For the rack in this process it
// mirrors the rack's mixer and input configuration and tells its owner once the first
// configuration has arrived.
class cStageBoxDiscoveryObject : public cDiscoveryObjectBase
{
public:
    static constexpr UWORD M_VQ32_SETUP_CHANGED = 273;
    static constexpr UWORD NUMBER_OF_PARAMETERS = 133;
    static constexpr const char* IDENTIFICATION_NAME = "Quenta Box Identification";

    enum : UWORD
    {
        P_MIDI_CHANNEL = PARAMETER_BASE,
        P_MIXER_CONFIGURATION = PARAMETER_BASE + 1,
        P_INPUT_CONFIGURATION = PARAMETER_BASE + 2,
        P_READY = PARAMETER_BASE + 3,
    };

    explicit cStageBoxDiscoveryObject(const char* namePrefix);
    ~cStageBoxDiscoveryObject() override;

    void EntrypointMessage(cJXNetMessage& message) override;

    // Who hears of the rack; told at once when the first configuration is already here.
    // Not owned; set to null before the owner goes.
    void SetOwner(cApplicationStageboxInterface* owner);

    sMixerConfigurationSettings GetMixerConfiguration() const;
    sInputConfigurationSettings GetInputConfiguration() const;
    bool GetMixerConfigurationFlag() const { return mMixerConfigurationFlag; }
    bool IsReady() const { return mReady; }
    // True once the first mixer configuration has arrived.
    bool HasConfiguration() const;
    // True when this object follows a rack in this process (and so will report).
    bool FollowsRack() const { return mFollowsRack; }

private:
    void MixerConfigurationMessage(const cJXNetMessage& message);
    void InputConfigurationMessage(const cJXNetMessage& message);

    mutable std::mutex mMutex; // owner and records: the owner is set on the GUI thread
    cApplicationStageboxInterface* mOwner = nullptr;
    bool mFirstConfiguration = true;
    bool mReported = false;
    bool mMixerConfigurationFlag = false;
    bool mReady = false;
    bool mFollowsRack = false;
    sMixerConfigurationSettings mMixerConfiguration;
    sInputConfigurationSettings mInputConfiguration;
};
