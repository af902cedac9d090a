#pragma once

#include "KQXCommon/InputConfigurationSettings.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/QuentaBoxIdentificationBase.h"

class cAudioCoreVN;
class cNonVolatileStorageManager;
class cQuentaBox;

// The rack's identity object. Besides what every unit answers it owns the two records that
// shape the engine, the mixer and the input configuration, kept in parameter memory.
class cQuentaIdentification : public cQuentaBoxIdentificationBase
{
public:
    static constexpr const char* OBJECT_NAME = "Quenta Box Identification";
    static constexpr UWORD NUMBER_OF_PARAMETERS = 7;
    static constexpr UWORD START_MAGIC = 0x62D4;
    static constexpr UWORD END_MAGIC = 0x121F;
    static constexpr const char* SOFTWARE_VERSION = "V1.72 - Rev. 44700";
    static constexpr int USB_DEVICE_TEXT_LENGTH = 12;
    static constexpr int NETWORK_TEXT_LENGTH = 16;
    static constexpr UWORD NETWORK_SETTINGS_LENGTH = 49;

    enum : UWORD
    {
        M_GET_USB_DEVICE_TEXT = 263,
        M_SET_MIXER_CONFIGURATION = 264,
        M_SET_INPUT_CONFIGURATION = 265,
        M_SYNC_FILE_SYSTEM = 272,
        M_REQUEST_DEVICE_UPDATE = 273,
        M_GET_STARTUP_FLAGS = 274,
        P_MIXER_CONFIGURATION = PARAMETER_BASE + 2,
        P_INPUT_CONFIGURATION = PARAMETER_BASE + 3,
        P_AUDIO_CORE_ATTACHED = PARAMETER_BASE + 4,
    };

    cQuentaIdentification(cQuentaBox* box, cNonVolatileStorageManager* storage);
    ~cQuentaIdentification() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void GetBoxType(const cJXNetMessage& request) override;
    UBYTE GetBoxStatus() override;
    void ExtraRequest(const cJXNetMessage& request) override;
    void SendNetworkSettings(const cJXNetMessage& request) override;

    void SetUSBDeviceText(const char* text);
    void AttachAudioCore(cAudioCoreVN* audioCore);
    // True when the stored record was replaced; an equal or invalid record changes nothing.
    bool SetMixerConfiguration(const sMixerConfigurationSettings& settings);

    const sMixerConfigurationSettings& GetMixerConfiguration() const { return *mMixerConfiguration; }
    const sInputConfigurationSettings& GetInputConfiguration() const { return *mInputConfiguration; }
    int GetUnitType() const { return mUnitType; }
    cAudioCoreVN* GetAudioCore() const { return mAudioCore; }

    static const char* GetUnitTypeString(int unitType);

private:
    void MixerConfigurationMessage(cJXNetMessage& message);
    void InputConfigurationMessage(cJXNetMessage& message);
    void LogMixerConfiguration(const char* title, const sMixerConfigurationSettings& settings);
    void WriteDefaults();

    int mUnitType;
    cQuentaBox* mBox;
    cAudioCoreVN* mAudioCore = nullptr;
    char mUSBDeviceText[USB_DEVICE_TEXT_LENGTH + 1];
    UBYTE mDHCP = 0;
    char mIPAddress[NETWORK_TEXT_LENGTH];
    char mNetmask[NETWORK_TEXT_LENGTH];
    char mGateway[NETWORK_TEXT_LENGTH];
    UWORD* mStartMarker = nullptr;
    sMixerConfigurationSettings* mMixerConfiguration = nullptr;
    sInputConfigurationSettings* mInputConfiguration = nullptr;
    UWORD* mEndMarker = nullptr;
    // Stands in for parameter memory when there is none, so the records always exist.
    UBYTE mFallback[2 + 11 + 64 + 2] = {};
};

// The rack's one identification, through which engine objects read both configurations;
// null while no rack exists.
extern cQuentaIdentification* gQuentaIdentification;
