#pragma once

#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/USBDriverBase.h"

class cUSBManager;

// A unit's Vexalink link: a status net object over a USB device number, with the link's
// MAC address in two halves. It keeps the link's state and tells a derived side of changes.
class cVexalinkDriver : public cNetObject, public cUSBDriverBase
{
public:
    static constexpr UBYTE USB_PRIORITY = 16;
    static constexpr UBYTE USB_PERIOD = 25;
    static constexpr UBYTE INITIAL_LINK_STATE = 1;

    cVexalinkDriver(cUSBManager* manager, UBYTE deviceNumber, ULONG macLow, ULONG macHigh, const char* name);
    ~cVexalinkDriver() override;

    bool USBSetup() override { return false; }

    cUSBManager* GetUSBManager() const { return mUSBManager; }
    UBYTE GetDeviceNumber() const { return mDeviceNumber; }
    ULONG GetMacLow() const { return mMacLow; }
    ULONG GetMacHigh() const { return mMacHigh; }
    UBYTE GetLinkState() const { return mLinkState; }
    // A different state is kept and reported to LinkStateChanged.
    void SetLinkState(UBYTE state);

protected:
    virtual void LinkStateChanged(UBYTE oldState, UBYTE newState)
    {
        (void)oldState;
        (void)newState;
    }

private:
    cUSBManager* mUSBManager;
    UBYTE mDeviceNumber;
    ULONG mMacLow;
    ULONG mMacHigh;
    UBYTE mLinkState = INITIAL_LINK_STATE;
};
