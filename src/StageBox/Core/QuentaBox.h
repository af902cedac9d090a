#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QtGlobal>

class cApplicationBase;
class cAudioCoreVN;
class cClockSourceSelectorDriver;
class cCoreboxHardwareDiscovery;
class cDSPManager;
class cDateTimeManager;
class cEmbeddedPatchRecall;
class cEthernetSwitchSetup;
class cKQXSceneStorageManager;
class cKQXStageBoxSceneManager;
class cLastShowRecalledManager;
class cMIDIMMCMediatorNetObj;
class cNonVolatileStorageManager;
class cPSUStatusMonitorDriver;
class cQuentaIdentification;
class cSceneCustomMIDI;
class cStageBoxMIDIManager;
class cStageBoxMacAddressManager;
class cStageBoxSceneSafesOrRecallFilter;
class cTCPMidiServerThread;
class cUSBManager;
class cUserProfileManager;
class cVarlinStatusManager;
class cVexalinkDriver;
class cWordClockBNCController;
class cWordClockOutSelectorDriver;

// Four flags the rack is started with; created clear and never changed.
struct sStartupFlags
{
    UBYTE mFlags[4] = {0, 0, 0, 0};
};

// The composition root of the in-process rack. Every object that keeps non-volatile state
// takes its slots from the memory file while it is built, so the construction order below is
// the layout of the rack's memory file: change it and every stored parameter moves.
class cQuentaBox
{
public:
    static constexpr qint64 MEMORY_FILE_SIZE = 0x200000;
    static constexpr int PORT_B_SLOTS = 3;
    static constexpr int VARLIN_STATUS_PARAMETERS = 10;
    static constexpr quint16 DEFAULT_TCP_MIDI_PORT = 51325;
    // How long the destructor waits for the TCP MIDI server thread before giving up on it.
    static constexpr unsigned long MIDI_SERVER_STOP_TIMEOUT_MS = 5000;

    // application may be null; then the expander-link status managers get no parent.
    explicit cQuentaBox(cApplicationBase* application);
    virtual ~cQuentaBox();
    cQuentaBox(const cQuentaBox&) = delete;
    cQuentaBox& operator=(const cQuentaBox&) = delete;

    void StopTCPMidiServer();
    // The TCP MIDI server's port for the roots built from now on; tests use 0 (any free port).
    static void SetTCPMidiServerPort(quint16 port);
    void SetSceneSafes(const cStageBoxSceneSafesOrRecallFilter& filter, UBYTE role);
    void SetUpdateFilters(const cStageBoxSceneSafesOrRecallFilter& filters);
    void SetDriversSuspended(bool suspended);

    int GetConstructionError() const { return mConstructionError; }
    // Four clear flags when none were created.
    const sStartupFlags& GetStartupFlags() const;
    cKQXStageBoxSceneManager* GetSceneManager() const { return mSceneManager; }
    cAudioCoreVN* GetAudioCore() const { return mAudioCore; }
    cNonVolatileStorageManager* GetNonVolatileStorage() const { return mNonVolatileStorage; }
    cUSBManager* GetUSBManager() const { return mUSBManager; }
    cStageBoxMIDIManager* GetMIDIManager() const { return mMIDIManager; }
    cMIDIMMCMediatorNetObj* GetMMCMediator() const { return mMMCMediator; }
    cTCPMidiServerThread* GetTCPMidiServerThread() const { return mTCPMidiServerThread; }
    cEmbeddedPatchRecall* GetEmbeddedPatchRecall() const { return mEmbeddedPatchRecall; }
    cEthernetSwitchSetup* GetEthernetSwitchSetup() const { return mEthernetSwitchSetup; }
    cVarlinStatusManager* GetVarlinStatusManager() const { return mVarlinStatusManager; }
    cVarlinStatusManager* GetPortBVarlinStatusManager(int slot) const
    {
        return slot >= 0 && slot < PORT_B_SLOTS ? mPortBVarlinStatusManagers[slot] : nullptr;
    }

    // For the identification's tests: a root that builds nothing.
    struct sEmpty
    {
    };

protected:
    explicit cQuentaBox(sEmpty);

public:
    int mConstructionError = 0;
    cUSBManager* mUSBManager = nullptr;
    cCoreboxHardwareDiscovery* mHardwareDiscovery = nullptr;
    cNonVolatileStorageManager* mNonVolatileStorage = nullptr;
    cDSPManager* mDSPManager = nullptr;
    cStageBoxMacAddressManager* mMacAddressManager = nullptr;
    cStageBoxMIDIManager* mMIDIManager = nullptr;
    cMIDIMMCMediatorNetObj* mMMCMediator = nullptr;
    cAudioCoreVN* mAudioCore = nullptr;
    cVarlinStatusManager* mVarlinStatusManager = nullptr;
    cVarlinStatusManager* mPortBVarlinStatusManagers[PORT_B_SLOTS] = {};
    cClockSourceSelectorDriver* mClockSourceSelectorDriver = nullptr;
    cWordClockOutSelectorDriver* mWordClockOutSelectorDriver = nullptr;
    cWordClockBNCController* mWordClockBNCController = nullptr;
    cTCPMidiServerThread* mTCPMidiServerThread = nullptr;
    cUserProfileManager* mUserProfileManager = nullptr;
    cEmbeddedPatchRecall* mEmbeddedPatchRecall = nullptr;
    cKQXSceneStorageManager* mSceneStorageManager = nullptr;
    cKQXStageBoxSceneManager* mSceneManager = nullptr;
    cDateTimeManager* mDateTimeManager = nullptr;
    sStartupFlags* mStartupFlags = nullptr;
    cVexalinkDriver* mVexalinkDriver = nullptr;
    cLastShowRecalledManager* mLastShowRecalledManager = nullptr;
    cPSUStatusMonitorDriver* mPSUStatusMonitorDriver = nullptr;
    cEthernetSwitchSetup* mEthernetSwitchSetup = nullptr;
    cSceneCustomMIDI* mSceneCustomMIDI = nullptr;

private:
    cQuentaIdentification* mIdentification = nullptr;
    void Build(cApplicationBase* application);
    static void LinkVarlinStatusParameters(cVarlinStatusManager* manager, const char* source);
    void LinkMIDIManagerAndMMCMediator();
    // The destructor's part: never waits for the server thread.
    void ReleaseTCPMidiServer();
};
