#include "StageBox/Core/MonitorMixerDriver.h"

#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/DSPM5637x.h"
#include "StageBox/Core/MonitorMixer.h"

cMonitorMixerDriver::cMonitorMixerDriver(cDSPM5637x* firstDSP, cDSPM5637x* secondDSP, cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca)
    : mFirstDSP(firstDSP)
    , mSecondDSP(secondDSP)
    , mStorage(storage)
    , mDca(dca)
{
    // Made last: the mixer writes its words through this driver as it starts.
    mMonitorMixer = new cMonitorMixer(this, storage, dca);
}

cMonitorMixerDriver::~cMonitorMixerDriver()
{
    delete mMonitorMixer;
}

void cMonitorMixerDriver::WriteOutputLevel(UWORD address, SWORD level)
{
    if (mFirstDSP == nullptr)
        return;
    const SLONG word =
        level >= LOWEST_OUTPUT_LEVEL ? cCoeffLookup::GetCoeff24Bit(static_cast<GAIN>(level + OUTPUT_OFFSET), 0, 0) : 0;
    mFirstDSP->WriteULONGYMem(address, static_cast<ULONG>(word));
}

void cMonitorMixerDriver::SetWedgeLevel(SWORD level)
{
    WriteOutputLevel(WEDGE_LEVEL_ADDRESS, level);
}

void cMonitorMixerDriver::SetIEMLevel(SWORD level)
{
    WriteOutputLevel(IEM_LEVEL_ADDRESS, level);
}

void cMonitorMixerDriver::SetPFLTrim(UBYTE bus, SWORD gain)
{
    cDSPM5637x* dsp = bus == 0 ? mFirstDSP : bus == 1 ? mSecondDSP : nullptr;
    if (dsp != nullptr)
        dsp->WriteULONGYMem(PFL_TRIM_ADDRESS, static_cast<ULONG>(cCoeffLookup::GetCoeff24Bit(gain, 0, 0)));
}
