#pragma once

#include "JXNet/Core/NetObjct.h"

// The identity every unit answers with: what it is, its version, its name and its network
// settings. The unit's own class supplies the answers that depend on the unit through the
// hooks below; this base owns the message handling and the unit name.
class cQuentaBoxIdentificationBase : public cNetObject
{
public:
    static constexpr int UNIT_NAME_LENGTH = 16;
    static constexpr const char* VERSION_TEXT = "V1.7X - Rev. 44700";
    static constexpr UWORD VERSION_TEXT_LENGTH = 18;

    enum : UWORD
    {
        M_GET_BOX_TYPE = 256,
        M_GET_BOX_STATUS = 257,
        M_GET_VERSION = 258,
        M_GET_UNIT_NAME = 259,
        M_SET_UNIT_NAME = 260,
        M_GET_NETWORK_SETTINGS = 261,
        M_EXTRA_REQUEST = 262,
        P_SETTING = PARAMETER_BASE,
        P_NETWORK_CONNECTED = PARAMETER_BASE + 1,
    };

    cQuentaBoxIdentificationBase(const char* name, UWORD numberOfParameters);
    ~cQuentaBoxIdentificationBase() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    virtual void GetBoxType(const cJXNetMessage& request) = 0;
    virtual UBYTE GetBoxStatus() = 0;
    virtual void ExtraRequest(const cJXNetMessage& request) { (void)request; }
    virtual void SendNetworkSettings(const cJXNetMessage& request) = 0;

    const char* GetUnitName() const { return mUnitName; }
    UBYTE GetSetting() const { return mSetting; }
    UBYTE GetNetworkConnected() const { return mNetworkConnected; }

protected:
    // Answers the asker (its connection and handle) with M_REPLY_OK and the given bytes.
    void Reply(const cJXNetMessage& request, const void* data, UWORD length);
    // Sends a parameter of this object to its subscribers (connection and destination 0xFFFF).
    void InformParameter(UWORD method, const void* data, UWORD length);

private:
    void ReadUnitName();
    void WriteUnitName();

    char mUnitName[UNIT_NAME_LENGTH + 1];
    UBYTE mSetting = 0;
    UBYTE mNetworkConnected = 0;
};
