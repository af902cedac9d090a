#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Processing/PreampModel.h"
#include "StageBox/Core/Processing/ProcessingDriver.h"

class cFPGAAudioProc;
class cNonVolatileStorageManager;
struct sFPGAPreampModelMap;

// Owns an input's cPreampModel and writes its sixteen coefficient words, each at its own
// address of the channel's preamp-model address record.
class cPreampModelDriver : public cProcessingDriver<cPreampModel>
{
public:
    cPreampModelDriver(const char* name, cFPGAAudioProc* fpga, const sFPGAPreampModelMap* addresses,
                       cNonVolatileStorageManager* storage);

    // Word w (cPreampModel::eWord) of the record.
    void WriteWord(int word, SLONG value);

    cPreampModel* GetPreampModel() const { return Object(); }

private:
    cFPGAAudioProc* mFPGA;
    const sFPGAPreampModelMap* mAddresses;
};
