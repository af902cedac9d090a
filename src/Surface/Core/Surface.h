#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/Surface/SurfaceHardwareDiscoveryBase.h"
#include "KQXCommon/Surface/SurfaceSceneSafesOrRecallFilter.h"
#include "KQXCommon/SurfaceUserRoleInterface.h"

#include <QRecursiveMutex>
#include <functional>
#include <string>
#include <vector>

class cApplicationBase;
class cDisplayADriver;
class cMotorFaderUSBDriver;
class cRotaryUSBDriver;
class cSurfaceSwitchManager;
class cSwitchLEDUSBDriver;
class cTalkbackSettings;
class cIPCtlrSurfaceManagerHolder;
class cKQXSceneStorageManager;
class cKQXSurfaceSceneManager;
class cNameColourManager;
class cNonVolatileStorageManager;
class cPortBPlusManager;
class cPortBPlusVarlinDriver;
class cSceneManagerIntermediate;
class cSurfaceHardwareDiscovery;
class cSurfaceIdentification;
class cSurfaceRoleManager;
class cSurfaceSoftControlManager;
class cSurfaceSceneSafeManager;
class cSurfaceUserIdentification;
class cUSBDevice;
class cUSBManager;
class cVarlinDeviceManager;
class cVarlinDriver;
class cVarlinStatusManager;
class cWordClockBNCController;

// The control surface's core: creates, owns and tears down the surface's objects, links them
// to the rack once the rack is known, and takes the notices its scene manager gives it. On a
// PC nothing is opened; the surface runs as a pure parameter model.
class cSurface : public cSurfaceUserRoleInterface
{
public:
    static constexpr qint64 MEMORY_FILE_SIZE = 0x80000;
    static constexpr int OPTION_CARD_SLOTS = 2;
    static constexpr int STAGEBOX_OPTION_CARD_SLOTS = 3;
    static constexpr UBYTE DIGITAL_AUDIO_ENABLE_PIN = 21;

    // How a USB device manager finds its device: null opens the device file (none on a PC).
    // Tests hand in devices of their own; the surface does not own them.
    typedef std::function<cUSBDevice*(const char* deviceName)> tDeviceOpener;
    // What the surface makes and deletes, in order, for a caller that follows a life.
    typedef std::function<void(const char* step)> tLifeTrace;

    // Stage one: every object that needs nothing of the rack. Runs on the GUI thread before
    // the dispatch thread starts; the caller holds the registry lock.
    explicit cSurface(cApplicationBase* application, tDeviceOpener openDevice = tDeviceOpener());
    virtual ~cSurface();
    cSurface(const cSurface&) = delete;
    cSurface& operator=(const cSurface&) = delete;

    static void SetLifeTrace(tLifeTrace trace);

    // Stage two, once the rack's discovery object is ready: the links to the rack's objects.
    // Runs once per surface; later calls do nothing.
    void InitialiseStageBoxObjects(const char* rackNamePrefix);
    bool IsStageTwoDone() const { return mStageTwoDone; }
    // False when a device failed to open and stage one stopped there.
    bool IsComplete() const { return mComplete; }

    cApplicationBase* GetApplication() const { return mApplication; }
    cNonVolatileStorageManager* GetNonVolatileStorage() const { return mStorage; }
    cKQXSceneStorageManager* GetSceneStorageManager() const { return mSceneStorageManager; }
    cKQXSurfaceSceneManager* GetSceneManager() const { return mSceneManager; }
    cSurfaceRoleManager* GetSurfaceRoleManager() const { return mRoleManager; }
    // May be null.
    cSceneManagerIntermediate* GetSceneManagerIntermediate() const { return mSceneManagerIntermediate; }
    const cSurfaceHardwareDiscovery* GetHardwareDiscovery() const { return mHardwareDiscovery; }
    cSurfaceIdentification* GetIdentification() const { return mIdentification; }
    cSurfaceUserIdentification* GetUserIdentification() const { return mUserIdentification; }
    cVarlinDeviceManager* GetVarlinDeviceManager() const { return mVarlinDeviceManager; }
    cUSBManager* GetProcessingDevice() const { return mProcessingDevice; }
    cUSBManager* GetDigitalAudioDevice() const { return mDigitalAudioDevice; }
    cUSBManager* GetMotorDevice(eBank bank) const;
    // The motor-fader drivers of the banks the model has, left to right.
    std::vector<cMotorFaderUSBDriver*> GetMotorFaderDrivers() const;
    cSwitchLEDUSBDriver* GetSwitchLEDDriver() const { return mSwitchLEDDriver; }
    cRotaryUSBDriver* GetRotaryDriver() const { return mRotaryDriver; }
    cTalkbackSettings* GetTalkbackSettings() const { return mTalkbackSettings; }
    cSurfaceSwitchManager* GetSurfaceSwitchManager() const { return mSurfaceSwitchManager; }
    // The strip LCD drivers, one per four strips in panel order; empty for an unknown model.
    const std::vector<cDisplayADriver*>& GetDisplayDrivers() const { return mDisplayDrivers; }
    cSurfaceSoftControlManager* GetSoftControlManager() const { return mSoftControlManager; }
    cIPCtlrSurfaceManagerHolder* GetIPControllerManagerHolder() const { return mIPControllerManagerHolder; }
    cPortBPlusManager* GetPortBManager() const { return mPortBManager; }
    cPortBPlusVarlinDriver* GetPortBVarlinDriver(int slot) const;

    // The rack's configurations as stage two found them; all zero before.
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }
    const sInputConfigurationSettings& GetInputConfiguration() const { return mInputConfiguration; }

    // The role the surface works in now; 0 without a role manager.
    UBYTE GetCurrentRole() const;

    // The net object of the card in an option-card slot (0 or 1), empty when the slot has
    // none. The card drivers name it once they know their card.
    const std::string& GetOptionCardObjectName(int slot) const;
    void SetOptionCardObjectName(int slot, const char* name);

    // From the scene manager, on the dispatch thread. The recalled scene's filter joins the
    // safes in force for the recall.
    void ApplySceneSafes(const cSurfaceSceneSafesOrRecallFilter& filter, UBYTE role);
    const cSurfaceSceneSafesOrRecallFilter& GetWorkingSceneSafes() const { return mWorkingSceneSafes; }
    void SetPreviewMode(bool on) { mPreviewMode = on; }
    bool IsPreviewMode() const { return mPreviewMode; }
    // The scope of a manual scene update, for the objects that filter their own updates.
    void SetMIDIStripSceneUpdateFilters(const cSurfaceSceneSafesOrRecallFilter& scope);
    const cSurfaceSceneSafesOrRecallFilter& GetSceneUpdateFilters() const { return mSceneUpdateFilters; }

    // What the surface's user and role objects tell the core.
    void SetSurfaceLocked(bool locked) override;
    bool IsSurfaceLocked() const { return mSurfaceLocked; }
    void UserChanged() override {}
    void RoleChanged() override;
    void RoleProfileChanged() override;

    // The rack's configuration events, on the dispatch thread. updated: the mixer
    // configuration itself changed; inProgress: the input configuration follows.
    void MixerConfigurationChanged(UBYTE inProgress, bool updated);
    void InputConfigurationChanged();
    // While a real unit is linked its remote controllers keep to it.
    void SetIPControllersSuspended(bool suspended);
    // The surface's Vexalink link changed (eVexalinkConnection values); the process-wide
    // state follows, under the surface mutex.
    void VexalinkStateChanged(UBYTE oldState, UBYTE newState);
    // Ticks the USB devices' drivers; every 50th call re-sends the strip LCDs' set-up.
    void ServiceHardware();

private:
    void BuildStageOne();
    bool CreateMotorDevices();
    void CreateDisplayDrivers();
    void QueueSceneManagerLinks(const char* rackNamePrefix);
    cUSBManager* CreateDevice(const char* deviceName, const char* version);
    template <typename T> void Destroy(T*& object, const char* step);

    cApplicationBase* mApplication;
    tDeviceOpener mOpenDevice;
    QRecursiveMutex mMutex;

    cSurfaceHardwareDiscovery* mHardwareDiscovery = nullptr;
    cSurfaceIdentification* mIdentification = nullptr;
    cUSBManager* mProcessingDevice = nullptr;
    cUSBManager* mDigitalAudioDevice = nullptr;
    cUSBManager* mMotorDevices[NUMBER_OF_BANKS] = {};
    cMotorFaderUSBDriver* mMotorFaderDrivers[NUMBER_OF_BANKS] = {};
    cSwitchLEDUSBDriver* mSwitchLEDDriver = nullptr;
    cRotaryUSBDriver* mRotaryDriver = nullptr;
    cTalkbackSettings* mTalkbackSettings = nullptr;
    cSurfaceSwitchManager* mSurfaceSwitchManager = nullptr;
    std::vector<cDisplayADriver*> mDisplayDrivers;
    UBYTE mServiceCounter = 0;
    cNonVolatileStorageManager* mStorage = nullptr;
    cSurfaceUserIdentification* mUserIdentification = nullptr;
    cNameColourManager* mMIDIStripNames = nullptr;
    cKQXSceneStorageManager* mSceneStorageManager = nullptr;
    cKQXSceneStorageManager* mShowSceneStorageManager = nullptr;
    cKQXSurfaceSceneManager* mSceneManager = nullptr;
    cSurfaceSceneSafeManager* mSceneSafeManager = nullptr;
    // Created after the role manager and given its current role.
    cSceneManagerIntermediate* mSceneManagerIntermediate = nullptr;
    cPortBPlusManager* mPortBManager = nullptr;
    cWordClockBNCController* mWordClockBNC = nullptr;
    cVarlinDriver* mVarlinDriver = nullptr;
    cVarlinDeviceManager* mVarlinDeviceManager = nullptr;
    cVarlinStatusManager* mSurfaceVarlinStatus = nullptr;
    cVarlinStatusManager* mStageBoxVarlinStatus = nullptr;
    cVarlinStatusManager* mSurfacePortBVarlinStatus[OPTION_CARD_SLOTS] = {};
    cVarlinStatusManager* mStageBoxPortBVarlinStatus[STAGEBOX_OPTION_CARD_SLOTS] = {};
    cVarlinDeviceManager* mPortBVarlinDeviceManagers[OPTION_CARD_SLOTS] = {};
    cPortBPlusVarlinDriver* mPortBVarlinDrivers[OPTION_CARD_SLOTS] = {};
    cSurfaceRoleManager* mRoleManager = nullptr;
    cSurfaceSoftControlManager* mSoftControlManager = nullptr;
    cIPCtlrSurfaceManagerHolder* mIPControllerManagerHolder = nullptr;
    sMixerConfigurationSettings mMixerConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    cSurfaceSceneSafesOrRecallFilter mWorkingSceneSafes;

    cSurfaceSceneSafesOrRecallFilter mSceneUpdateFilters;
    std::string mOptionCardObjectNames[OPTION_CARD_SLOTS];
    bool mPreviewMode = false;
    bool mSurfaceLocked = false;
    bool mComplete = false;
    bool mStageTwoDone = false;
};
