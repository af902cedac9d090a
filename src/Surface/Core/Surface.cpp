#include "Surface/Core/Surface.h"

#include "Common/Qt/FileLocations.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/Qt/SettingsKeys.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/Core/SysBuild.h"
#include "KQXCommon/ApplicationBase.h"
#include "KQXCommon/KQXSceneStorageManager.h"
#include "KQXCommon/NameColourManager.h"
#include "KQXCommon/SceneManager.h"
#include "KQXCommon/StageBox/PortBPlusManager.h"
#include "KQXCommon/StageBox/PortBPlusVarlinDriver.h"
#include "KQXCommon/StageBox/VarlinDeviceManager.h"
#include "KQXCommon/StageBox/VarlinDriver.h"
#include "KQXCommon/StageBox/VarlinStatusManager.h"
#include "KQXCommon/StageBox/VexalinkConnection.h"
#include "KQXCommon/Surface/Discovery.h"
#include "KQXCommon/Surface/StageBoxDiscoveryObject.h"
#include "Surface/SoftControls/IPCtlrSurfaceManagerHolder.h"
#include "Surface/SoftControls/SurfaceSoftControlManager.h"
#include "KQXCommon/Surface/SceneManagement/SurfaceSceneSafeManager.h"
#include "KQXCommon/Surface/UnitTypes.h"
#include "KQXCommon/SurfaceRoleManager.h"
#include "KQXCommon/SurfaceUserIdentification.h"
#include "KQXCommon/USBManager.h"
#include "KQXCommon/WordClockBNCController.h"
#include "Surface/Core/DisplayADriver.h"
#include "Surface/Core/KQXSurfaceSceneManager.h"
#include "Surface/Core/MotorFaderUSBDriver.h"
#include "Surface/Core/RotaryUSBDriver.h"
#include "Surface/Core/SurfaceSwitchManager.h"
#include "Surface/Core/SwitchLEDUSBDriver.h"
#include "Surface/Core/TalkbackSettings.h"
#include "Surface/Core/SceneManagerIntermediate.h"
#include "Surface/Core/SurfaceHardwareDiscovery.h"
#include "Surface/Core/SurfaceIdentification.h"

#include <QMutexLocker>
#include <cstdio>
#include <mutex>

namespace
{
std::mutex gTraceMutex;
cSurface::tLifeTrace gLifeTrace;

void Trace(const char* step)
{
    std::lock_guard<std::mutex> lock(gTraceMutex);
    if (gLifeTrace)
        gLifeTrace(step);
}

// The port-B card that decides a slot's expander-link mode and its two numbers.
constexpr UBYTE kVexalinkCard = 17;
constexpr UBYTE kLumalinkCard = 25;
constexpr UBYTE kVQLinkCard = 27;
constexpr UBYTE kSlotAddresses[cSurface::OPTION_CARD_SLOTS] = {8, 33};
} // namespace

void cSurface::SetLifeTrace(tLifeTrace trace)
{
    std::lock_guard<std::mutex> lock(gTraceMutex);
    gLifeTrace = std::move(trace);
}

cSurface::cSurface(cApplicationBase* application, tDeviceOpener openDevice)
    : mApplication(application)
    , mOpenDevice(std::move(openDevice))
{
    BuildStageOne();
}

cUSBManager* cSurface::CreateDevice(const char* deviceName, const char* version)
{
    cUSBDevice* device = mOpenDevice ? mOpenDevice(deviceName) : nullptr;
    cUSBManager* manager = new cUSBManager(deviceName, version, device);
    Trace(deviceName);
    return manager;
}

void cSurface::BuildStageOne()
{
    // Every object that takes the storage allocates its slots as it is built: this order is
    // the layout of the surface memory file. A device that fails to open ends the build;
    // what was made stays and goes at teardown.
    mStorage = new cNonVolatileStorageManager(cFileLocations::SurfaceSRAMFilePath(), MEMORY_FILE_SIZE, false, true);
    Trace("Storage");

    mProcessingDevice = CreateDevice("/dev/jx_processing", "Version 2.6");
    if (mProcessingDevice->HasFailed())
    {
        mIdentification = new cSurfaceIdentification(mApplication, 0);
        Trace("Identification");
        return;
    }
    mHardwareDiscovery = new cSurfaceHardwareDiscovery(mProcessingDevice);
    Trace("HardwareDiscovery");
    const int unitType = static_cast<int>(mHardwareDiscovery->GetUnitType());
    mIdentification = new cSurfaceIdentification(mApplication, unitType);
    Trace("Identification");
    mIdentification->SetProcessingVersion(mProcessingDevice->GetDeviceText());

    mDigitalAudioDevice = CreateDevice("/dev/jx_dig_audio", "Version 3.0");
    if (mDigitalAudioDevice->HasFailed())
        return;
    // Held low until the surface is built, so the audio board starts from a known state.
    mDigitalAudioDevice->USBSetPortPin(DIGITAL_AUDIO_ENABLE_PIN, false);
    mIdentification->SetDigitalAudioVersion(mDigitalAudioDevice->GetDeviceText());

    mPortBManager = new cPortBPlusManager(mDigitalAudioDevice, OPTION_CARD_SLOTS, 3, 18, 22, 17, 8, 1, 33, 0, 0, 15,
                                          "Surface Option Card Discovery", nullptr);
    mPortBManager->DrivePortPinLow();
    mPortBManager->ReadCardsFromSetting(qPrintable(SETTINGS_KEY_SURFACE_OPTION_CARDS));
    Trace("PortBManager");

    mSurfaceVarlinStatus = new cVarlinStatusManager(mApplication, 4, "Surface Varlin Status Manager", 10);
    for (int slot = 0; slot < OPTION_CARD_SLOTS; ++slot)
    {
        char name[64];
        std::snprintf(name, sizeof name, "Surface PortB Varlin Status Manager, %d", slot + 1);
        mSurfacePortBVarlinStatus[slot] = new cVarlinStatusManager(mApplication, static_cast<UBYTE>(5 + slot), name, 10);
    }
    Trace("SurfaceVarlinStatusManagers");

    mVarlinDriver = new cVarlinDriver(mDigitalAudioDevice, "Surface Varlin NetObject", mStorage, 0, 0, 12, 1, false);
    mVarlinDeviceManager = new cVarlinDeviceManager(mVarlinDriver, 0, 0, nullptr, false);
    mVarlinDriver->SetDeviceManager(mVarlinDeviceManager);
    Trace("VarlinDriver");
    mVarlinDriver->AddToUSBManager();

    // A slot whose card sets no numbers keeps those of the slot before it.
    bool expanderMode = false;
    UWORD firstNumber = 0;
    UWORD secondNumber = 0;
    for (int slot = 0; slot < OPTION_CARD_SLOTS; ++slot)
    {
        const UBYTE card = mPortBManager->GetCardID(static_cast<UBYTE>(slot));
        if (card == kVexalinkCard || card == kLumalinkCard)
        {
            expanderMode = true;
            firstNumber = 2304;
            secondNumber = 2560;
        }
        else if (card == kVQLinkCard)
        {
            expanderMode = false;
            firstNumber = 1792;
            secondNumber = 2048;
        }
        else
        {
            expanderMode = false;
        }
        char name[64];
        std::snprintf(name, sizeof name, "Surface Port B Plus Varlin Option Card, %d", slot + 1);
        mPortBVarlinDrivers[slot] = new cPortBPlusVarlinDriver(mDigitalAudioDevice, name, mStorage, kSlotAddresses[slot],
                                                               static_cast<UBYTE>(slot), firstNumber, secondNumber,
                                                               expanderMode);
        mPortBVarlinDeviceManagers[slot] = new cVarlinDeviceManager(mPortBVarlinDrivers[slot], 1,
                                                                    static_cast<UBYTE>(slot), mPortBManager,
                                                                    expanderMode);
        mPortBVarlinDrivers[slot]->SetDeviceManager(mPortBVarlinDeviceManagers[slot]);
        mPortBVarlinDrivers[slot]->SetPortBManager(mPortBManager);
        Trace(name);
    }
    for (cPortBPlusVarlinDriver* driver : mPortBVarlinDrivers)
        driver->AddToUSBManager();

    mSurfaceVarlinStatus->SetWatchedObject("Surface Varlin NetObject");
    for (int slot = 0; slot < OPTION_CARD_SLOTS; ++slot)
    {
        char name[64];
        std::snprintf(name, sizeof name, "Surface Port B Plus Varlin Option Card, %d", slot + 1);
        mSurfacePortBVarlinStatus[slot]->SetWatchedObject(name);
    }

    mStageBoxVarlinStatus = new cVarlinStatusManager(mApplication, 0, "Surface Stagebox Varlin Status Manager", 10);
    for (int slot = 0; slot < STAGEBOX_OPTION_CARD_SLOTS; ++slot)
    {
        char name[64];
        std::snprintf(name, sizeof name, "Surface Stagebox PortB Varlin Status Manager, %d", slot + 1);
        mStageBoxPortBVarlinStatus[slot] =
            new cVarlinStatusManager(mApplication, static_cast<UBYTE>(1 + slot), name, 10);
    }
    Trace("StageBoxVarlinStatusManagers");

    if (!CreateMotorDevices())
        return;
    for (int bank = LEFT_BANK; bank < NUMBER_OF_BANKS; ++bank)
        if (mMotorDevices[bank] != nullptr)
            mMotorFaderDrivers[bank] =
                new cMotorFaderUSBDriver(*mHardwareDiscovery, mMotorDevices[bank], mStorage, static_cast<UBYTE>(bank));
    Trace("MotorFaderDrivers");
    mSwitchLEDDriver = new cSwitchLEDUSBDriver(*mHardwareDiscovery, mProcessingDevice,
                                               IsCompactSurface(static_cast<int>(mHardwareDiscovery->GetUnitType())),
                                               mApplication);
    Trace("SwitchLEDDriver");
    mTalkbackSettings = new cTalkbackSettings("Talkback Settings", mSwitchLEDDriver, mStorage);
    Trace("TalkbackSettings");
    // Its rotaries link to the panel's encoder function group and Width Shift key.
    mRotaryDriver = new cRotaryUSBDriver(*mHardwareDiscovery, mProcessingDevice, mSwitchLEDDriver);
    Trace("RotaryDriver");
    CreateDisplayDrivers();

    mSceneStorageManager = new cKQXSceneStorageManager(cKQXSceneStorageManager::SURFACE_SCENES);
    mSceneManager = new cKQXSurfaceSceneManager("Surface Scene Manager", this, mSceneStorageManager);
    Trace("SceneManager");
    mSceneSafeManager = new cSurfaceSceneSafeManager("Surface Scene Safe Manager", *mStorage);
    mMIDIStripNames = new cNameColourManager("MIDI Strip Name Colour Manager", 32, 7, "", mStorage, 1);
    mShowSceneStorageManager = new cKQXSceneStorageManager(cKQXSceneStorageManager::SHOW_SCENES);
    Trace("SceneObjects");

    // A screen rotary's lamp shows while a page listens to it.
    QueueParameterLink("Control Surface Processing TFT Rotary", 4101, "Control Surface Processing TFT LED", PARAMETER_BASE,
                       false, false, false);
    QueueParameterLink("Control Surface Settings TFT Rotary", 4101, "Control Surface Settings TFT LED", PARAMETER_BASE,
                       false, false, false);

    mDigitalAudioDevice->USBSetPortPin(DIGITAL_AUDIO_ENABLE_PIN, true);
    mRoleManager = new cSurfaceRoleManager(this, mStorage);
    Trace("RoleManager");
    mComplete = true;
}

bool cSurface::CreateMotorDevices()
{
    const int unitType = static_cast<int>(mHardwareDiscovery->GetUnitType());
    mMotorDevices[LEFT_BANK] = CreateDevice("/dev/jx_motor_left", "Version 2.1");
    if (mMotorDevices[LEFT_BANK]->HasFailed())
        return false;
    mIdentification->SetLeftMotorVersion(mMotorDevices[LEFT_BANK]->GetDeviceText());
    if (unitType == UNIT_TYPE_Q3600 || unitType == UNIT_TYPE_Q4800)
    {
        mMotorDevices[MIDDLE_BANK] = CreateDevice("/dev/jx_motor_mid", "Version 2.1");
        if (mMotorDevices[MIDDLE_BANK]->HasFailed())
            return false;
        mIdentification->SetMiddleMotorVersion(mMotorDevices[MIDDLE_BANK]->GetDeviceText());
    }
    if (unitType != UNIT_TYPE_K1200)
    {
        const char* version = "Version 2.1";
        if (unitType < UNIT_TYPE_Q2400 || unitType > UNIT_TYPE_K2000)
        {
            LogError(JX_HERE, "Invalid Unit Type");
            version = "";
        }
        mMotorDevices[RIGHT_BANK] = CreateDevice("/dev/jx_motor_right", version);
        if (mMotorDevices[RIGHT_BANK]->HasFailed())
            return false;
        mIdentification->SetRightMotorVersion(mMotorDevices[RIGHT_BANK]->GetDeviceText());
    }
    return true;
}

void cSurface::CreateDisplayDrivers()
{
    // One driver per four strips, at the board addresses of each model, in panel order.
    static const std::vector<UBYTE> kAddresses[] = {
        {3, 4, 5, 6, 7},                 // Q2400
        {3, 4, 5, 11, 12, 6, 7},         // Q3600
        {3, 4, 5, 11, 12, 15, 6, 7, 14}, // Q4800
        {3, 4, 5},                       // K1200
        {3, 4, 5, 6, 7},                 // K1600
        {3, 4, 5, 6, 7, 14},             // K2000
    };
    const int unitType = static_cast<int>(mHardwareDiscovery->GetUnitType());
    if (unitType < UNIT_TYPE_Q2400 || unitType > UNIT_TYPE_K2000)
    {
        LogError(JX_HERE, "Invalid unit type");
        return;
    }
    for (UBYTE address : kAddresses[unitType - UNIT_TYPE_Q2400])
        mDisplayDrivers.push_back(new cDisplayADriver(mProcessingDevice, address));
    Trace("DisplayDrivers");
}

template <typename T> void cSurface::Destroy(T*& object, const char* step)
{
    if (object == nullptr)
        return;
    delete object;
    object = nullptr;
    Trace(step);
}

cSurface::~cSurface()
{
    if (mDigitalAudioDevice != nullptr)
        mDigitalAudioDevice->USBSetPortPin(DIGITAL_AUDIO_ENABLE_PIN, false);
    Destroy(mWordClockBNC, "~WordClockBNC");
    Destroy(mSceneSafeManager, "~SceneSafeManager");
    Destroy(mSceneManager, "~SceneManager");
    Destroy(mSceneStorageManager, "~SceneStorage0");
    Destroy(mShowSceneStorageManager, "~SceneStorage2");
    Destroy(mVarlinDeviceManager, "~VarlinDeviceManager");
    Destroy(mVarlinDriver, "~VarlinDriver");
    Destroy(mSurfaceVarlinStatus, "~SurfaceVarlinStatusManager");
    Destroy(mStageBoxVarlinStatus, "~StageBoxVarlinStatusManager");
    for (int slot = 0; slot < OPTION_CARD_SLOTS; ++slot)
    {
        Destroy(mPortBVarlinDrivers[slot], "~PortBVarlinDriver");
        Destroy(mPortBVarlinDeviceManagers[slot], "~PortBVarlinDeviceManager");
        Destroy(mSurfacePortBVarlinStatus[slot], "~SurfacePortBVarlinStatusManager");
    }
    for (cVarlinStatusManager*& manager : mStageBoxPortBVarlinStatus)
        Destroy(manager, "~StageBoxPortBVarlinStatusManager");
    // The intermediate asks the scene managers of both sides while it lives.
    Destroy(mSceneManagerIntermediate, "~SceneManagerIntermediate");
    Destroy(mMotorFaderDrivers[LEFT_BANK], "~LeftMotorFaderDriver");
    Destroy(mMotorFaderDrivers[MIDDLE_BANK], "~MiddleMotorFaderDriver");
    Destroy(mMotorFaderDrivers[RIGHT_BANK], "~RightMotorFaderDriver");
    Destroy(mHardwareDiscovery, "~HardwareDiscovery");
    Destroy(mIdentification, "~Identification");
    Destroy(mRotaryDriver, "~RotaryDriver");
    Destroy(mTalkbackSettings, "~TalkbackSettings");
    Destroy(mSwitchLEDDriver, "~SwitchLEDDriver");
    if (!mDisplayDrivers.empty())
    {
        for (cDisplayADriver* driver : mDisplayDrivers)
            delete driver;
        mDisplayDrivers.clear();
        Trace("~DisplayDrivers");
    }
    Destroy(mProcessingDevice, "~ProcessingDevice");
    Destroy(mPortBManager, "~PortBManager");
    Destroy(mDigitalAudioDevice, "~DigitalAudioDevice");
    Destroy(mUserIdentification, "~UserIdentification");
    Destroy(mMotorDevices[LEFT_BANK], "~LeftMotorDevice");
    Destroy(mMotorDevices[MIDDLE_BANK], "~MiddleMotorDevice");
    Destroy(mMotorDevices[RIGHT_BANK], "~RightMotorDevice");
    Destroy(mMIDIStripNames, "~MIDIStripNames");
    Destroy(mSoftControlManager, "~SoftControlManager");
    Destroy(mIPControllerManagerHolder, "~IPControllerManagerHolder");
    Destroy(mSurfaceSwitchManager, "~SurfaceSwitchManager");
    Destroy(mRoleManager, "~RoleManager");
    Destroy(mStorage, "~Storage");
}

void cSurface::InitialiseStageBoxObjects(const char* rackNamePrefix)
{
    if (mStageTwoDone)
        return;
    mStageTwoDone = true;
    if (!mComplete)
    {
        // A device failed at start: the rack's objects would link to parts that do not exist.
        LogError(JX_HERE, "Surface incomplete, the rack's objects are not linked");
        return;
    }
    const char* prefix = rackNamePrefix != nullptr ? rackNamePrefix : "";
    // The role manager links to its role's profile once the rack's role manager answers a
    // new subscriber with it.
    mRoleManager->SetRackNamePrefix(prefix);

    char path[128];
    std::snprintf(path, sizeof path, "%sUser Profile Manager", prefix);
    mUserIdentification = new cSurfaceUserIdentification(this, mStorage, path);
    // A link to an object that never appears holds up every link queued after it: a rack in
    // this process without a profile manager leaves the surface's users unlinked.
    cRegistryRouter* registry = GetRegistryRouter();
    if (prefix[0] != '\0' || (registry != nullptr && registry->FindObject(path) != nullptr))
        mUserIdentification->Initialise();
    else
        LogWarning(JX_HERE, "%s not found, the surface's users are not linked", path);
    Trace("UserIdentification");

    if (cStageBoxDiscoveryObject* rack = cDiscovery::Instance()->GetStageBoxDiscoveryObject())
    {
        mMixerConfiguration = rack->GetMixerConfiguration();
        mInputConfiguration = rack->GetInputConfiguration();
    }

    std::snprintf(path, sizeof path, "%sStagebox Varlin NetObject", prefix);
    mStageBoxVarlinStatus->SetWatchedObject(path);
    for (int slot = 0; slot < STAGEBOX_OPTION_CARD_SLOTS; ++slot)
    {
        std::snprintf(path, sizeof path, "%sStagebox Port B Plus Varlin Option Card, %d", prefix, slot + 1);
        mStageBoxPortBVarlinStatus[slot]->SetWatchedObject(path);
    }

    // The panel's mode keys were made with the switch and LED driver at stage one.
    mSurfaceSwitchManager = new cSurfaceSwitchManager(cSurfaceSwitchManager::OBJECT_NAME);
    Trace("SurfaceSwitchManager");

    {
        // The first hand-over: what the link already reports becomes the surface's state.
        QMutexLocker lock(&mMutex);
        VexalinkStateChanged(VEXALINK_CONNECTION_NONE, GetVexalinkConnectionState());
    }

    mWordClockBNC = new cWordClockBNCController(mDigitalAudioDevice, "Surface Word Clock BNC controller", 3, mStorage);
    Trace("WordClockBNC");

    QueueSceneManagerLinks(prefix);

    mSoftControlManager = new cSurfaceSoftControlManager(*mStorage, mSceneUpdateFilters.GetData());
    Trace("SoftControlManager");

    // The in-process rack answers without a prefix; a rack met later is reached through
    // the links the remote connection makes to it.
    mSceneManagerIntermediate = new cSceneManagerIntermediate("");
    mSceneManagerIntermediate->SetCurrentRole(GetCurrentRole());
    Trace("SceneManagerIntermediate");

    mIPControllerManagerHolder = new cIPCtlrSurfaceManagerHolder(cIPCtlrSurfaceManagerHolder::OBJECT_NAME, mStorage,
                                                                &mWorkingSceneSafes, &mSceneUpdateFilters);
    Trace("IPControllerManagerHolder");

    mPortBManager->SetupCardStorage(mStorage);
}

void cSurface::QueueSceneManagerLinks(const char* rackNamePrefix)
{
    // Every rack recall also recalls the surface scene of the same number; the plain recalls
    // go both ways, the embedded ones only from the rack.
    char rack[64];
    std::snprintf(rack, sizeof rack, "%sStageBox Scene Manager", rackNamePrefix);
    for (UWORD role = 0; role < cSceneManager::NUMBER_OF_ROLES; ++role)
    {
        const UWORD recall = static_cast<UWORD>(cSceneManager::P_RECALL_SCENE + role);
        const UWORD embedded = static_cast<UWORD>(cSceneManager::P_EMBEDDED_RECALL_SCENE + role);
        QueueParameterLink(rack, recall, "Surface Scene Manager", recall, true, false, false);
        QueueParameterLink(rack, embedded, "Surface Scene Manager", embedded, false, false, false);
    }
}

std::vector<cMotorFaderUSBDriver*> cSurface::GetMotorFaderDrivers() const
{
    std::vector<cMotorFaderUSBDriver*> drivers;
    for (cMotorFaderUSBDriver* driver : mMotorFaderDrivers)
        if (driver != nullptr)
            drivers.push_back(driver);
    return drivers;
}

cUSBManager* cSurface::GetMotorDevice(eBank bank) const
{
    return bank >= LEFT_BANK && bank < NUMBER_OF_BANKS ? mMotorDevices[bank] : nullptr;
}

cPortBPlusVarlinDriver* cSurface::GetPortBVarlinDriver(int slot) const
{
    return slot >= 0 && slot < OPTION_CARD_SLOTS ? mPortBVarlinDrivers[slot] : nullptr;
}

UBYTE cSurface::GetCurrentRole() const
{
    return mRoleManager != nullptr ? mRoleManager->GetCurrentRole() : 0;
}

const std::string& cSurface::GetOptionCardObjectName(int slot) const
{
    static const std::string kNone;
    return slot >= 0 && slot < OPTION_CARD_SLOTS ? mOptionCardObjectNames[slot] : kNone;
}

void cSurface::SetOptionCardObjectName(int slot, const char* name)
{
    if (slot >= 0 && slot < OPTION_CARD_SLOTS)
        mOptionCardObjectNames[slot] = name != nullptr ? name : "";
}

void cSurface::ApplySceneSafes(const cSurfaceSceneSafesOrRecallFilter& filter, UBYTE)
{
    // The global safes and the role's surface filter join here once their managers exist.
    mWorkingSceneSafes = filter;
    if (mSoftControlManager != nullptr)
        mSoftControlManager->SetSoftKeySafes(mWorkingSceneSafes.mSoftKeys);
    if (mIPControllerManagerHolder != nullptr)
        mIPControllerManagerHolder->SetSceneSafes(reinterpret_cast<const UBYTE*>(&mWorkingSceneSafes.mRemoteControllers));
}

void cSurface::SetMIDIStripSceneUpdateFilters(const cSurfaceSceneSafesOrRecallFilter& scope)
{
    mSceneUpdateFilters = scope;
}

void cSurface::RoleChanged()
{
    // The scene manager asks for the role at each recall; the intermediate follows it.
    if (mSceneManagerIntermediate != nullptr)
        mSceneManagerIntermediate->SetCurrentRole(GetCurrentRole());
    // Scene recall keys follow the role's scene range.
    if (mSoftControlManager != nullptr)
        mSoftControlManager->RecreateAllSoftControls();
}

void cSurface::RoleProfileChanged()
{
    // The intermediate re-applies the role's scene range here.
}

void cSurface::MixerConfigurationChanged(UBYTE inProgress, bool updated)
{
    if (!updated)
        return;
    if (mSoftControlManager != nullptr)
        mSoftControlManager->MixerConfigurationChanged(inProgress != 0);
    if (mIPControllerManagerHolder != nullptr)
        mIPControllerManagerHolder->MixerConfigurationChanged();
    if (cStageBoxDiscoveryObject* rack = cDiscovery::Instance()->GetStageBoxDiscoveryObject())
        mMixerConfiguration = rack->GetMixerConfiguration();
}

void cSurface::InputConfigurationChanged()
{
    if (cStageBoxDiscoveryObject* rack = cDiscovery::Instance()->GetStageBoxDiscoveryObject())
        mInputConfiguration = rack->GetInputConfiguration();
    if (mSoftControlManager != nullptr)
        mSoftControlManager->InputConfigurationChanged();
    if (mIPControllerManagerHolder != nullptr)
        mIPControllerManagerHolder->InputConfigurationChanged();
}

void cSurface::VexalinkStateChanged(UBYTE oldState, UBYTE newState)
{
    QMutexLocker lock(&mMutex);
    if (newState > VEXALINK_CONNECTION_CHAIN_2)
    {
        LogError(JX_HERE, "Invalid VexalinkConnection = %d", newState);
        return;
    }
    Q_UNUSED(oldState);
    SetVexalinkConnectionState(newState);
}

void cSurface::SetSurfaceLocked(bool locked)
{
    mSurfaceLocked = locked;
    for (cMotorFaderUSBDriver* driver : mMotorFaderDrivers)
        if (driver != nullptr)
            driver->SetSurfaceLocked(locked);
    if (mSwitchLEDDriver != nullptr)
        mSwitchLEDDriver->SetSurfaceLocked(locked);
    if (mRotaryDriver != nullptr)
        mRotaryDriver->SetSurfaceLocked(locked);
}

void cSurface::ServiceHardware()
{
    for (cUSBManager* device : {mProcessingDevice, mMotorDevices[LEFT_BANK], mMotorDevices[MIDDLE_BANK],
                                mMotorDevices[RIGHT_BANK], mDigitalAudioDevice})
        if (device != nullptr)
            device->TickDrivers();
    // The strip LCDs are re-initialised now and then in case one lost its set-up.
    if (mServiceCounter == 0)
        for (cDisplayADriver* display : mDisplayDrivers)
            display->SendInitSequence();
    mServiceCounter = static_cast<UBYTE>(mServiceCounter >= 49 ? 0 : mServiceCounter + 1);
}

void cSurface::SetIPControllersSuspended(bool suspended)
{
    if (mIPControllerManagerHolder != nullptr)
        mIPControllerManagerHolder->SetManagersEnabled(!suspended);
}
