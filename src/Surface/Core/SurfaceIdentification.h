#pragma once

#include "KQXCommon/QuentaBoxIdentificationBase.h"

#include <string>

class cApplicationBase;

// "Surface Identification": what a peer learns about this surface (model, versions, name,
// network settings), the rack host and offline mode remembered between runs, and the
// surface's application state.
class cSurfaceIdentification : public cQuentaBoxIdentificationBase
{
public:
    static constexpr const char* OBJECT_NAME = "Surface Identification";
    static constexpr UWORD NUMBER_OF_PARAMETERS = 7;
    static constexpr const char* VERSION_SUFFIX = "V1.72 - Rev. 44700";
    static constexpr const char* UNKNOWN_SURFACE = "KQXUnknownSurface";
    static constexpr int HOST_NAME_LENGTH = 16;
    static constexpr int DEVICE_VERSION_LENGTH = 12;
    static constexpr int NETWORK_TEXT_SIZE = 16;
    static constexpr UWORD NETWORK_SETTINGS_LENGTH = 1 + 3 * NETWORK_TEXT_SIZE;
    static constexpr UWORD HOST_SETTINGS_LENGTH = 36;
    // The expander link has ten device positions.
    static constexpr UBYTE NUMBER_OF_EXPANDER_DEVICES = 10;

    enum : UWORD
    {
        M_GET_PROCESSING_VERSION = 263,
        M_GET_DIGITAL_AUDIO_VERSION = 264,
        M_GET_LEFT_MOTOR_VERSION = 265,
        M_GET_MIDDLE_MOTOR_VERSION = 266,
        M_GET_RIGHT_MOTOR_VERSION = 267,
        M_SHUTDOWN_REQUEST = 268,
        P_APPLICATION_STATE = PARAMETER_BASE + 2,
        P_STAGEBOX_HOST = PARAMETER_BASE + 3,
        P_SURFACE_HOOK = PARAMETER_BASE + 4,
        P_SURFACE_LOCKED = PARAMETER_BASE + 5,
        P_EXPANDER_DEVICE = PARAMETER_BASE + 6,
    };

    enum eDeviceVersion
    {
        PROCESSING_VERSION,
        DIGITAL_AUDIO_VERSION,
        LEFT_MOTOR_VERSION,
        MIDDLE_MOTOR_VERSION,
        RIGHT_MOTOR_VERSION,
        NUMBER_OF_DEVICE_VERSIONS,
    };

    cSurfaceIdentification(cApplicationBase* application, int unitType);
    ~cSurfaceIdentification() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void GetBoxType(const cJXNetMessage& request) override;
    UBYTE GetBoxStatus() override { return static_cast<UBYTE>(mCommand257Value); }
    void ExtraRequest(const cJXNetMessage& request) override; // 262: set the network settings
    void SendNetworkSettings(const cJXNetMessage& request) override;

    void SetCommand257Value(int value) { mCommand257Value = value; }
    int GetCommand257Value() const { return mCommand257Value; }
    void SetProcessingVersion(const char* text) { SetDeviceVersion(PROCESSING_VERSION, text); }
    void SetDigitalAudioVersion(const char* text) { SetDeviceVersion(DIGITAL_AUDIO_VERSION, text); }
    void SetLeftMotorVersion(const char* text) { SetDeviceVersion(LEFT_MOTOR_VERSION, text); }
    void SetMiddleMotorVersion(const char* text) { SetDeviceVersion(MIDDLE_MOTOR_VERSION, text); }
    void SetRightMotorVersion(const char* text) { SetDeviceVersion(RIGHT_MOTOR_VERSION, text); }
    const char* GetDeviceVersion(eDeviceVersion which) const { return mDeviceVersions[which]; }

    // From the GUI thread; takes the registry lock to inform.
    void SetApplicationState(int state, int subType);
    void StartSafeShutdown(bool quit);

    // The unit-type text of command 256, without its NUL.
    static std::string UnitTypeText(int unitType);

    int GetUnitType() const { return mUnitType; }
    const char* GetStageBoxHostName() const { return mStageBoxHostName; }
    bool IsStageBoxOffline() const { return mStageBoxOffline != 0; }
    bool IsSurfaceLocked() const { return mSurfaceLocked != 0; }
    bool IsDHCP() const { return mDHCP != 0; }
    const char* GetIPAddress() const { return mIPAddress; }
    const char* GetNetmask() const { return mNetmask; }
    const char* GetGateway() const { return mGateway; }

private:
    void SetDeviceVersion(eDeviceVersion which, const char* text);
    void ReadStageBoxHostName();
    void WriteStageBoxHostName();
    void ReadStageBoxOfflineMode();
    void WriteStageBoxOfflineMode();
    void SetDefaultNetworkSettings();
    void ReadNetworkSettings();
    void StageBoxHostMessage(cJXNetMessage& message);
    void SurfaceLockedMessage(cJXNetMessage& message);
    void ExpanderDeviceMessage(const cJXNetMessage& message);
    void SendReply(UWORD connectionId, UWORD handle, UWORD method, const void* data, UWORD length);

    int mCommand257Value = 16;
    int mUnitType;
    cApplicationBase* mApplication;
    int mApplicationState = 0;
    int mApplicationSubType = 0;
    char mStageBoxHostName[HOST_NAME_LENGTH + 1];
    UBYTE mStageBoxOffline = 0;
    char mDeviceVersions[NUMBER_OF_DEVICE_VERSIONS][DEVICE_VERSION_LENGTH + 1];
    UBYTE mDHCP = 0;
    char mIPAddress[NETWORK_TEXT_SIZE];
    char mNetmask[NETWORK_TEXT_SIZE];
    char mGateway[NETWORK_TEXT_SIZE];
    UBYTE mSurfaceLocked = 0;
};
