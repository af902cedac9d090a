#pragma once

#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/VarlinStatusManagerParent.h"

#include <string>

struct sAudioSource;

// Where a set of expanders is attached: 0 to 3 on the rack, 4 to 6 on the surface.
enum eVarlinLocation : int
{
    VARLIN_LOCATION_COREBOX = 0,
    VARLIN_LOCATION_COREBOX_PORT_1 = 1,
    VARLIN_LOCATION_COREBOX_PORT_2 = 2,
    VARLIN_LOCATION_COREBOX_PORT_3 = 3,
    VARLIN_LOCATION_SURFACE = 4,
    VARLIN_LOCATION_SURFACE_PORT_4 = 5,
    VARLIN_LOCATION_SURFACE_PORT_5 = 6,
};

// A device position at a place, the same value as its id on the link: even positions are the
// primaries, the odd one above each its secondary.
enum eVarlinDevice : int
{
    VARLIN_DEVICE_1_PRIMARY = 0,
    VARLIN_DEVICE_1_SECONDARY,
    VARLIN_DEVICE_2_PRIMARY,
    VARLIN_DEVICE_2_SECONDARY,
    VARLIN_DEVICE_3_PRIMARY,
    VARLIN_DEVICE_3_SECONDARY,
    VARLIN_DEVICE_4_PRIMARY,
    VARLIN_DEVICE_4_SECONDARY,
    VARLIN_DEVICE_HUB_1,
    VARLIN_DEVICE_HUB_2,
    VARLIN_DEVICE_INVALID,
};

enum eVarlinUnitType : int
{
    VARLIN_UNIT_VQ32 = 0,
    VARLIN_UNIT_VQ168 = 1,
    VARLIN_UNIT_VQ164W = 2,
    VARLIN_UNIT_UNKNOWN = 3,
};

// Expander-link status of one location (0 to 3 on the rack, 4 to 6 on the surface). Its
// parameters are fed by the link object's device status parameters; topology changes go to
// the parent.
class cVarlinStatusManager : public cNetObject
{
public:
    static constexpr UBYTE DEVICES = 10;
    static constexpr UBYTE CARD_SLOTS = 4;
    static constexpr UBYTE EMPTY_BOARD_ID = 255;
    // Bytes of one device status message.
    static constexpr UWORD STATUS_LENGTH = 27;

    struct sVarlinDeviceState
    {
        UBYTE mPresent = 0;
        UBYTE mBoardId = EMPTY_BOARD_ID;
        ULONG mUpdateState = 0;
        UBYTE mLocked = 0;
        UBYTE mPSU1Good = 0;
        UBYTE mPSU2Good = 0;
        UBYTE mLinkA = 0;
        UBYTE mLinkB = 0;
        UBYTE mIOCards[CARD_SLOTS] = {};
        UBYTE mThruMode = 0;
    };

    cVarlinStatusManager(cVarlinStatusManagerParent* parent, UBYTE location, const char* name,
                         UWORD numberOfParameters);
    ~cVarlinStatusManager() override;

    // Methods 4096 to 4105 carry the status of device positions 0 to 9.
    void EntrypointMessage(cJXNetMessage& message) override;

    // The link object whose device status parameters (4117 to 4126) feed this manager.
    void SetWatchedObject(const char* objectName);
    const std::string& GetWatchedObject() const { return mWatchedObject; }

    static bool IsCoreboxLocation(int location) { return location >= 0 && location < 4; }
    static bool IsSurfaceLocation(int location) { return location >= 4 && location <= 6; }
    static eVarlinDevice GetVarlinDeviceFromDeviceID(UBYTE id);
    static UBYTE GetVarlinDeviceIDFromDevice(eVarlinDevice device);
    static UBYTE GetNumberOfIOCardsForUnitType(eVarlinUnitType unitType);
    static eVarlinUnitType GetUnitTypeForBoardId(UBYTE boardId);
    static bool IsAudioSourceAtVarlinLocation(eVarlinLocation location, const sAudioSource& source);
    // Which connection joins the surface to the rack; the same for every manager.
    static void SetCurrentVexalinkConnection(int connection) { mCurrentVexalinkConnection = connection; }
    static int GetCurrentVexalinkConnection() { return mCurrentVexalinkConnection; }

    // Applies one 27-byte device status message to position id (0 to 9).
    void SetDeviceStatus(UBYTE id, const cJXNetMessage& message);
    const sVarlinDeviceState& GetDeviceState(UBYTE id) const;

    bool GetDevicePresent(UBYTE id) const { return id < DEVICES && mDevices[id].mPresent != 0; }
    eVarlinUnitType GetVarlinUnitType(UBYTE id) const;
    eVarlinUnitType GetDeviceUnitType(eVarlinDevice device) const { return GetVarlinUnitType(static_cast<UBYTE>(device)); }
    bool IsIOCardFitted(UBYTE id, UBYTE slot) const;
    bool IsAnalogueInputCard(UBYTE id, UBYTE slot) const;
    bool IsDigitalInputCard(UBYTE id, UBYTE slot) const;
    bool IsDeviceAnalogueInputCard(eVarlinDevice device, UBYTE slot) const;
    bool IsDeviceDigitalInputCard(eVarlinDevice device, UBYTE slot) const;

    // Whether the expander and card that carry the source are present, and what kind of card
    // it is.
    bool IsAudioSourcePresent(const sAudioSource& source) const;
    bool IsAnalogueInputSource(const sAudioSource& source) const;
    bool IsDigitalInputSource(const sAudioSource& source) const;
    bool IsAnalogueInputCard(const sAudioSource& source) const { return IsAnalogueInputSource(source); }
    bool IsDigitalInputCard(const sAudioSource& source) const { return IsDigitalInputSource(source); }

    cVarlinStatusManagerParent* GetParent() const { return mParent; }
    UBYTE GetLocation() const { return mLocation; }

protected:
    // Called with the device id after that field of its record changed.
    virtual void DevicePresentChanged(UBYTE) {}
    virtual void DeviceBoardIdChanged(UBYTE) {}
    virtual void DeviceUpdateStateChanged(UBYTE) {}
    virtual void DeviceLockedChanged(UBYTE) {}
    virtual void DevicePSU1GoodChanged(UBYTE) {}
    virtual void DevicePSU2GoodChanged(UBYTE) {}
    virtual void DeviceLinkAChanged(UBYTE) {}
    virtual void DeviceLinkBChanged(UBYTE) {}
    virtual void DeviceIOCardsChanged(UBYTE) {}
    virtual void DeviceThruModeChanged(UBYTE) {}

private:
    // The position and card slot of this place that carry a source; false when none does.
    bool FindSourceCard(const sAudioSource& source, UBYTE& device, UBYTE& slot) const;
    static bool CheckCard(UBYTE id, UBYTE slot);

    static int mCurrentVexalinkConnection;

    cVarlinStatusManagerParent* mParent;
    UBYTE mLocation;
    std::string mWatchedObject;
    sVarlinDeviceState mDevices[DEVICES];
};
