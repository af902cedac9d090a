#include "StageBox/Core/FPGAMixer.h"

cFPGAMixer::cFPGAMixer(cUSBDriverFDSP* driver)
    : mDriver(driver)
{
}

cFPGAMixer::~cFPGAMixer()
{
}

void cFPGAMixer::UpdateMicroCodeSection(UBYTE section)
{
    if (section < 4)
        ++mSectionUpdates[section];
}
