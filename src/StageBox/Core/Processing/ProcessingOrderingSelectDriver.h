#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/audiodrv.h"

class cFPGAAudioProc;
class cNonVolatileStorageManager;
class cProcessingOrderingSelect;
struct sFPGAInputProcessingBlocks;

// Owns an input's cProcessingOrderingSelect and sets the order bit of the channel's switch
// word (set: EQ first).
class cProcessingOrderingSelectDriver : public cAudioDriver
{
public:
    cProcessingOrderingSelectDriver(const char* name, cNonVolatileStorageManager* storage, cFPGAAudioProc* fpga,
                                    const sFPGAInputProcessingBlocks* switchBits, UBYTE channel);
    ~cProcessingOrderingSelectDriver() override;

    void SetOrder(bool peqFirst);

    // For the strip container.
    void Reset();
    void SetSceneSafe(UBYTE safe);
    void SetHold(bool hold);

    cProcessingOrderingSelect* GetProcessingOrderingSelect() const;

private:
    cFPGAAudioProc* mFPGA;
    const sFPGAInputProcessingBlocks* mSwitchBits;
    UBYTE mChannel;
};
