#pragma once

#include "JXNet/Core/NetObjct.h"

class cUSBManager;
class cNonVolatileStorageManager;

// Switches the word-clock BNC through a USB port pin; the state survives restarts in the
// unit's parameter memory. The pin is driven with the inverse of the state.
class cWordClockBNCController : public cNetObject
{
public:
    static constexpr UWORD START_MARKER = 0x15FC;
    static constexpr UWORD END_MARKER = 0xCB12;
    static constexpr UBYTE STORE_VERSION = 1;

    cWordClockBNCController(cUSBManager* manager, const char* name, UBYTE portPin,
                            cNonVolatileStorageManager* storage);
    ~cWordClockBNCController() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool GetState() const { return *mState != 0; }

private:
    void SetState(bool state);

    cUSBManager* mUSBManager;
    UBYTE mPortPin;
    UBYTE* mStartMarker;
    UBYTE* mState;
    UBYTE* mEndMarker;
    UBYTE mLocalBlock[5] = {}; // without parameter memory the state lives here and does not persist
};
