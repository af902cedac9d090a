#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Processing/Gate.h"
#include "StageBox/Core/Processing/ProcessingDriver.h"

class cFPGAAudioProc;
class cNonVolatileStorageManager;
struct sFPGAGateMap;

// Owns an input's cGate and turns its values into the gate block's coefficient words.
// Without a processor or an address record nothing is written.
class cGateDriver : public cProcessingDriver<cGate>
{
public:
    // Slots of the address record.
    enum eSlot
    {
        SLOT_OPEN_THRESHOLD = 0,
        SLOT_HOLD = 1,
        SLOT_CLOSE_THRESHOLD = 2,
        SLOT_ATTACK = 3,
        SLOT_RELEASE = 4,
        SLOT_DEPTH_A = 5,
        SLOT_DEPTH_B = 6,
        SLOT_IN = 7,
    };
    // The detector's offsets below the threshold at which the gate opens and closes.
    static constexpr int OPEN_OFFSET = 7690;
    static constexpr int CLOSE_OFFSET = 8458;

    cGateDriver(const char* name, cNonVolatileStorageManager* storage, cFPGAAudioProc* fpga,
                const sFPGAGateMap* addresses);

    void Threshold(GAIN threshold);
    void ChangeDepth(eGateType type, GAIN depth);
    void Attack(ULONG coefficient) { Write(SLOT_ATTACK, coefficient); }
    void Release(ULONG coefficient) { Write(SLOT_RELEASE, coefficient); }
    void Hold(ULONG samples) { Write(SLOT_HOLD, samples << 4); }
    void In(bool on) { Write(SLOT_IN, on ? cGate::UNITY : 0); }

    cGate* GetGate() const { return Object(); }

private:
    void Write(eSlot slot, ULONG value);

    cFPGAAudioProc* mFPGA;
    const sFPGAGateMap* mAddresses;
};
