#include "StageBox/Core/MonitorManagerDriver.h"

#include "StageBox/Core/MonitorManager.h"

cMonitorManagerDriver::cMonitorManagerDriver(cInputMixer* inputMixer, cFXMixerDriver* fxMixerDriver, cMixMixer* mixMixer, cFXSendMixerDriver* fxSendMixerDriver, cFPGAInputProc* inputProc, cFPGAMixProc* mixProc, cFPGADynProc* dynProc, cFPGAMixer* fpgaMixer, cDSPManager* dspManager)
    : mInputMixer(inputMixer)
    , mFxMixerDriver(fxMixerDriver)
    , mMixMixer(mixMixer)
    , mFxSendMixerDriver(fxSendMixerDriver)
    , mInputProc(inputProc)
    , mMixProc(mixProc)
    , mDynProc(dynProc)
    , mFpgaMixer(fpgaMixer)
    , mDspManager(dspManager)
{
    mMonitorManager = new cMonitorManager();
}

cMonitorManagerDriver::~cMonitorManagerDriver()
{
    delete mMonitorManager;
}
