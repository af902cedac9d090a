#include "StageBox/Core/PLLStatusDriver.h"

cPLLStatusDriver::cPLLStatusDriver(cClockSourceSelectorDriver* owner)
    : cSwitchBaseDriver("PLL Locked Source"), mOwner(owner)
{
}

cPLLStatusDriver::~cPLLStatusDriver()
{
    DestroyAudioObject();
}
