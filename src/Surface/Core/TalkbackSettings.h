#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

class cNonVolatileStorageManager;
class cSwitchLEDUSBDriver;

// Whether the surface's talkback key latches. The flag lives in the parameter memory between
// two guard words and is handed to the panel driver whenever it changes.
class cTalkbackSettings : public cNetObject
{
public:
    static constexpr UWORD kStartGuard = 0x5442;
    static constexpr UWORD kEndGuard = 0x5445;

    cTalkbackSettings(const char* name, cSwitchLEDUSBDriver* switchLEDUSBDriver, cNonVolatileStorageManager* storage);
    ~cTalkbackSettings() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void SetTalkBackSwitchLatchingState();
    bool IsLatching() const { return *mLatching != 0; }

private:
    cSwitchLEDUSBDriver* mSwitchLEDUSBDriver;
    UWORD* mStartGuard = nullptr;
    UBYTE* mLatching = nullptr;
    UWORD* mEndGuard = nullptr;
    // Stands in for the parameter memory when there is none.
    UWORD mFallback[3] = {};
};
