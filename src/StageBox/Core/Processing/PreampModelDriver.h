#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/audiodrv.h"

class cFPGAAudioProc;
class cNonVolatileStorageManager;
class cPreampModel;
struct sFPGAPreampModelMap;

// Owns an input's cPreampModel and writes its sixteen coefficient words, each at its own
// address of the channel's preamp-model address record.
class cPreampModelDriver : public cAudioDriver
{
public:
    cPreampModelDriver(const char* name, cFPGAAudioProc* fpga, const sFPGAPreampModelMap* addresses,
                       cNonVolatileStorageManager* storage);
    ~cPreampModelDriver() override;

    // Word w (cPreampModel::eWord) of the record.
    void WriteWord(int word, SLONG value);

    // For the strip container.
    void Reset();
    void SetSceneSafe(UBYTE safe);

    cPreampModel* GetPreampModel() const;

private:
    cFPGAAudioProc* mFPGA;
    const sFPGAPreampModelMap* mAddresses;
};
