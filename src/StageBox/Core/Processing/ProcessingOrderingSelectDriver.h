#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Processing/ChannelSwitchBit.h"
#include "StageBox/Core/Processing/ProcessingDriver.h"
#include "StageBox/Core/Processing/ProcessingOrderingSelect.h"

class cFPGAAudioProc;
class cFPGAInputProc;
class cNonVolatileStorageManager;
struct sFPGAInputProcessingBlocks;

// Owns an input's cProcessingOrderingSelect and sets the order bit of the channel's switch
// word (set: EQ first).
class cProcessingOrderingSelectDriver : public cProcessingDriver<cProcessingOrderingSelect>
{
public:
    cProcessingOrderingSelectDriver(const char* name, cNonVolatileStorageManager* storage, cFPGAAudioProc* fpga,
                                    const sFPGAInputProcessingBlocks* switchBits, UBYTE channel);
    // The same with the input processor's own switch-bit record.
    cProcessingOrderingSelectDriver(const char* name, cNonVolatileStorageManager* storage, cFPGAInputProc* inputProc,
                                    UBYTE channel);

    void SetOrder(bool peqFirst);

    // For the strip container, while the rack's drivers are suspended.
    void SetHold(bool hold);

    cProcessingOrderingSelect* GetProcessingOrderingSelect() const { return Object(); }

private:
    sChannelSwitchBit mOrder;
};
