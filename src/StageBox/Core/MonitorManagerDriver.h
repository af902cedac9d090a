#pragma once

#include "JXNet/Core/JXTypes.h"

class cDSPManager;
class cFPGADynProc;
class cFPGAInputProc;
class cFPGAMixProc;
class cFPGAMixer;
class cFXMixerDriver;
class cFXSendMixerDriver;
class cInputMixer;
class cMixMixer;
class cMonitorManager;

// Drives the monitor manager and the listen busses.
class cMonitorManagerDriver
{
public:
    cMonitorManagerDriver(cInputMixer* inputMixer, cFXMixerDriver* fxMixerDriver, cMixMixer* mixMixer, cFXSendMixerDriver* fxSendMixerDriver, cFPGAInputProc* inputProc, cFPGAMixProc* mixProc, cFPGADynProc* dynProc, cFPGAMixer* fpgaMixer, cDSPManager* dspManager);
    virtual ~cMonitorManagerDriver();
    cMonitorManagerDriver(const cMonitorManagerDriver&) = delete;
    cMonitorManagerDriver& operator=(const cMonitorManagerDriver&) = delete;

    cMonitorManager* GetMonitorManager() const { return mMonitorManager; }

    cInputMixer* GetInputMixer() const { return mInputMixer; }
    cFXMixerDriver* GetFxMixerDriver() const { return mFxMixerDriver; }
    cMixMixer* GetMixMixer() const { return mMixMixer; }
    cFXSendMixerDriver* GetFxSendMixerDriver() const { return mFxSendMixerDriver; }
    cFPGAInputProc* GetInputProc() const { return mInputProc; }
    cFPGAMixProc* GetMixProc() const { return mMixProc; }
    cFPGADynProc* GetDynProc() const { return mDynProc; }
    cFPGAMixer* GetFpgaMixer() const { return mFpgaMixer; }
    cDSPManager* GetDspManager() const { return mDspManager; }

private:
    cInputMixer* mInputMixer;
    cFXMixerDriver* mFxMixerDriver;
    cMixMixer* mMixMixer;
    cFXSendMixerDriver* mFxSendMixerDriver;
    cFPGAInputProc* mInputProc;
    cFPGAMixProc* mMixProc;
    cFPGADynProc* mDynProc;
    cFPGAMixer* mFpgaMixer;
    cDSPManager* mDspManager;
    cMonitorManager* mMonitorManager = nullptr;
};
