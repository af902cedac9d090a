#include "Surface/Core/Surface.h"

#include "Common/Qt/FileLocations.h"
#include "Common/Qt/ProgramSettings.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/SystemBuilderFactory.h"
#include "KQXCommon/StageBox/PortBPlusManager.h"
#include "KQXCommon/StageBox/PortBPlusVarlinDriver.h"
#include "KQXCommon/StageBox/VarlinDeviceManager.h"
#include "KQXCommon/StageBox/VexalinkConnection.h"
#include "KQXCommon/Surface/Discovery.h"
#include "KQXCommon/Surface/StageBoxDiscoveryObject.h"
#include "KQXCommon/SoftControls/GPIOUnitManager.h"
#include "KQXCommon/SoftControls/IPCtlrManager.h"
#include "KQXCommon/USBManager.h"
#include "Platform/RecordingUSBDevice.h"
#include "Surface/Core/DisplayADriver.h"
#include "Surface/Core/MotorFaderDriver.h"
#include "Surface/Core/MotorFaderUSBDriver.h"
#include "Surface/Core/SurfaceHardwareDiscovery.h"
#include "Surface/Core/SurfaceIdentification.h"
#include "Surface/Core/SurfaceSwitchManager.h"
#include "Surface/Core/SwitchDriver.h"
#include "Surface/Core/SwitchLEDUSBDriver.h"
#include "Surface/Core/SurfaceTestApplication.h"
#include "Surface/SoftControls/IPCtlrSurfaceManagerHolder.h"
#include "Surface/SoftControls/SurfaceSoftControlManager.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
typedef std::vector<std::string> tSteps;

// The in-process rack's identification, answering its mixer configuration to a new subscriber.
class cRackIdentification : public cNetObject
{
public:
    cRackIdentification()
        : cNetObject("Quenta Box Identification", 7)
    {
    }
    ~cRackIdentification() override { UnregisterNetworkObject(); }
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        cJXNetMessage message(1);
        if (sourceMethod == PARAMETER_BASE + 2)
        {
            sMixerConfigurationSettings mixer;
            mixer.mMonoGroups = 6;
            mixer.mMonoAuxes = 4;
            mixer.mMainMixMode = MAIN_MIX_MODE_LR;
            mixer.mMainLRStereo = 1;
            mixer.mPAFLs = 1;
            message.SetLength(sMixerConfigurationSettings::GetPackedLength() + 1);
            mixer.PackJXNetMessage(message, 0);
            message.SetUBYTE(0xFF, sMixerConfigurationSettings::GetPackedLength());
        }
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = mHandle;
        message.mMethod = destinationMethod;
        Send(message);
    }
};
} // namespace

class SurfaceTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetSystemBuilder(CreateDefaultSystemBuilder(0));
        cProgramSettings().remove("Setup/ConsoleID");
        cProgramSettings().remove("Setup/SurfaceOptionCards");
        QFile::remove(cFileLocations::SurfaceSRAMFilePath());
        cSurface::SetLifeTrace([this](const char* step) { mSteps.push_back(step); });
    }
    void TearDown() override
    {
        Close();
        cSurface::SetLifeTrace(cSurface::tLifeTrace());
        cProgramSettings().remove("Setup/ConsoleID");
        cProgramSettings().remove("Setup/SurfaceOptionCards");
        cRegistryFixture::TearDown();
    }
    cSurface& Open(int consoleId = 9)
    {
        Close();
        cProgramSettings().setValue("Setup/ConsoleID", consoleId);
        mSteps.clear();
        mSurface = std::make_unique<cSurface>(&mApplication, [this](const char* name) -> cUSBDevice* {
            auto found = mDevices.find(name);
            return found != mDevices.end() ? found->second.get() : nullptr;
        });
        mApplication.mSurface = mSurface.get();
        return *mSurface;
    }
    void Close()
    {
        mSurface.reset();
        mApplication.mSurface = nullptr;
    }
    cRecordingUSBDevice& Device(const char* name)
    {
        std::unique_ptr<cRecordingUSBDevice>& device = mDevices[name];
        if (!device)
            device = std::make_unique<cRecordingUSBDevice>();
        return *device;
    }
    // The port-pin packets (pin, level) written to a device.
    static std::vector<std::pair<int, int>> PinPackets(const cRecordingUSBDevice& device)
    {
        std::vector<std::pair<int, int>> packets;
        for (const cRecordingUSBDevice::tFrame& frame : device.FramesWithCommand(cRecordingUSBDevice::COMMAND_SET_PORT_PIN))
            if (frame.size() == 5)
                packets.emplace_back(frame[3], frame[4]);
        return packets;
    }
    void Deliver(cNetObject& target, UWORD method, const QByteArray& payload)
    {
        cJXNetMessage m = MakeMessage(target.GetHandle(), method, static_cast<UWORD>(payload.size()));
        if (!payload.isEmpty())
            std::memcpy(m.GetPointer(0), payload.constData(), static_cast<size_t>(payload.size()));
        Send(m);
        Drain();
    }

    cLogCapture mLog;
    cSurfaceTestApplication mApplication;
    std::map<std::string, std::unique_ptr<cRecordingUSBDevice>> mDevices;
    std::unique_ptr<cSurface> mSurface;
    tSteps mSteps;
};

TEST_F(SurfaceTest, EachModelGetsItsMotorDevicesAndTearsDownClean)
{
    struct sCase
    {
        int mType;
        bool mLeft, mMiddle, mRight;
        std::vector<int> mDisplays; // board addresses, one per four strips
    };
    for (const sCase& c : {sCase{9, true, false, true, {3, 4, 5, 6, 7}}, sCase{10, true, true, true, {3, 4, 5, 11, 12, 6, 7}},
                           sCase{11, true, true, true, {3, 4, 5, 11, 12, 15, 6, 7, 14}},
                           sCase{12, true, false, false, {3, 4, 5}}, sCase{13, true, false, true, {3, 4, 5, 6, 7}},
                           sCase{14, true, false, true, {3, 4, 5, 6, 7, 14}}})
    {
        SCOPED_TRACE(c.mType);
        cSurface& surface = Open(c.mType);
        ASSERT_TRUE(surface.IsComplete());
        EXPECT_EQ(ULONG(c.mType), surface.GetHardwareDiscovery()->GetUnitType());
        EXPECT_EQ(c.mType, surface.GetIdentification()->GetUnitType());
        EXPECT_EQ(c.mLeft, surface.GetMotorDevice(LEFT_BANK) != nullptr);
        EXPECT_EQ(c.mMiddle, surface.GetMotorDevice(MIDDLE_BANK) != nullptr);
        EXPECT_EQ(c.mRight, surface.GetMotorDevice(RIGHT_BANK) != nullptr);
        std::vector<int> displays;
        for (const cDisplayADriver* driver : surface.GetDisplayDrivers())
            displays.push_back(driver->GetBoardAddress());
        EXPECT_EQ(c.mDisplays, displays);
        // One motor-fader driver per bank, numbering its faders across the banks.
        const std::vector<cMotorFaderUSBDriver*> faders = surface.GetMotorFaderDrivers();
        ASSERT_EQ(size_t(c.mLeft) + size_t(c.mMiddle) + size_t(c.mRight), faders.size());
        int strips = 0;
        for (const cMotorFaderUSBDriver* driver : faders)
            strips += driver->GetFaderCount();
        EXPECT_EQ(static_cast<int>(c.mDisplays.size()) * 4, strips);
        // The panel's strip objects are there for every strip and no further.
        char key[64];
        std::snprintf(key, sizeof key, "Control Surface Channel %02d Mute Switch", strips);
        EXPECT_NE(nullptr, GetRegistryRouter()->FindObject(key));
        std::snprintf(key, sizeof key, "Control Surface Channel %02d Mute Switch", strips + 1);
        EXPECT_EQ(nullptr, GetRegistryRouter()->FindObject(key));
        EXPECT_STREQ("Control Surface Motor Fader 01", faders.front()->GetFaderDriver(0)->GetAudioObject()->GetObjectName());
        char last[48];
        std::snprintf(last, sizeof last, "Control Surface Motor Fader %02d", strips);
        const cMotorFaderUSBDriver* right = faders.back();
        EXPECT_STREQ(last, right->GetFaderDriver(static_cast<UBYTE>(right->GetFaderCount() - 1))->GetAudioObject()->GetObjectName());
        // Each present device gives its text to the identification.
        const cSurfaceIdentification* identification = surface.GetIdentification();
        EXPECT_STREQ("No Device", identification->GetDeviceVersion(cSurfaceIdentification::PROCESSING_VERSION));
        EXPECT_STREQ("No Device", identification->GetDeviceVersion(cSurfaceIdentification::DIGITAL_AUDIO_VERSION));
        EXPECT_STREQ(c.mMiddle ? "No Device" : "",
                     identification->GetDeviceVersion(cSurfaceIdentification::MIDDLE_MOTOR_VERSION));
        EXPECT_STREQ(c.mRight ? "No Device" : "",
                     identification->GetDeviceVersion(cSurfaceIdentification::RIGHT_MOTOR_VERSION));
        surface.InitialiseStageBoxObjects("");
        Close();
    }
    EXPECT_FALSE(mLog.Contains("Invalid Unit Type"));
}

TEST_F(SurfaceTest, OptionCardsChooseTheExpanderModeOfEachSlot)
{
    struct sCase
    {
        QStringList mCards;
        bool mMode[2];
        UWORD mFirst[2];
        UWORD mSecond[2];
    };
    const sCase cases[] = {
        {{"11", "1b"}, {true, false}, {2304, 1792}, {2560, 2048}},
        {{"1b", "19"}, {false, true}, {1792, 2304}, {2048, 2560}},
        // A slot without such a card keeps the numbers chosen before it.
        {{"11", "3f"}, {true, false}, {2304, 2304}, {2560, 2560}},
        {{}, {false, false}, {0, 0}, {0, 0}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mCards.join(",").toStdString());
        cProgramSettings().setValue("Setup/SurfaceOptionCards", c.mCards);
        cSurface& surface = Open();
        for (int slot = 0; slot < 2; ++slot)
        {
            const cPortBPlusVarlinDriver* driver = surface.GetPortBVarlinDriver(slot);
            ASSERT_NE(nullptr, driver);
            EXPECT_EQ(c.mMode[slot], driver->GetCardFlag());
            EXPECT_EQ(c.mFirst[slot], driver->GetFirstValue());
            EXPECT_EQ(c.mSecond[slot], driver->GetSecondValue());
            EXPECT_EQ(slot == 0 ? 8 : 33, driver->GetDeviceNumber());
        }
    }
}

TEST_F(SurfaceTest, TheAudioBoardIsHeldLowUntilTheSurfaceIsBuiltAndAgainAtTeardown)
{
    cRecordingUSBDevice& audio = Device("/dev/jx_dig_audio");
    Open(12);
    // Pin 21 low first, the option-card slots' pin 15 low, then 21 high once built.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{21, 0}, {15, 0}, {21, 1}}), PinPackets(audio));
    EXPECT_STREQ("USB Device", mSurface->GetIdentification()->GetDeviceVersion(
                                   cSurfaceIdentification::DIGITAL_AUDIO_VERSION));
    Close();
    EXPECT_EQ((std::pair<int, int>{21, 0}), PinPackets(audio).back());
}

TEST_F(SurfaceTest, AFailedAudioBoardLeavesAPartialSurfaceThatStillTearsDown)
{
    Device("/dev/jx_dig_audio").SetOpen(false);
    cSurface& surface = Open(11);
    EXPECT_FALSE(surface.IsComplete());
    EXPECT_TRUE(mLog.Contains("/dev/jx_dig_audio"));
    EXPECT_EQ((tSteps{"Storage", "/dev/jx_processing", "HardwareDiscovery", "Identification", "/dev/jx_dig_audio"}),
              mSteps);
    EXPECT_NE(nullptr, surface.GetNonVolatileStorage());
    EXPECT_NE(nullptr, surface.GetProcessingDevice());
    EXPECT_NE(nullptr, surface.GetDigitalAudioDevice());
    EXPECT_EQ(nullptr, surface.GetPortBManager());
    EXPECT_EQ(nullptr, surface.GetMotorDevice(LEFT_BANK));
    EXPECT_EQ(nullptr, surface.GetSceneManager());
    EXPECT_EQ(nullptr, surface.GetSurfaceRoleManager());

    // Stage two only reports; the teardown takes what exists, in order.
    surface.InitialiseStageBoxObjects("");
    EXPECT_TRUE(mLog.Contains("Surface incomplete"));
    EXPECT_EQ(nullptr, surface.GetUserIdentification());
    mSteps.clear();
    Close();
    EXPECT_EQ((tSteps{"~HardwareDiscovery", "~Identification", "~ProcessingDevice", "~DigitalAudioDevice", "~Storage"}),
              mSteps);
}

TEST_F(SurfaceTest, AFailedProcessingBoardLeavesAnUnknownSurface)
{
    Device("/dev/jx_processing").SetOpen(false);
    cSurface& surface = Open(12);
    EXPECT_EQ((tSteps{"Storage", "/dev/jx_processing", "Identification"}), mSteps);
    EXPECT_EQ(nullptr, surface.GetHardwareDiscovery());
    EXPECT_EQ(0, surface.GetIdentification()->GetUnitType());
}

TEST_F(SurfaceTest, ALifeBuildsAndTearsDownInItsOrder)
{
    Open(10);
    EXPECT_EQ((tSteps{"Storage", "/dev/jx_processing", "HardwareDiscovery", "Identification", "/dev/jx_dig_audio",
                      "PortBManager", "SurfaceVarlinStatusManagers", "VarlinDriver",
                      "Surface Port B Plus Varlin Option Card, 1", "Surface Port B Plus Varlin Option Card, 2",
                      "StageBoxVarlinStatusManagers", "/dev/jx_motor_left", "/dev/jx_motor_mid", "/dev/jx_motor_right",
                      "MotorFaderDrivers", "SwitchLEDDriver", "TalkbackSettings", "RotaryDriver", "DisplayDrivers", "SceneManager", "SceneObjects",
                      "RoleManager"}),
              mSteps);
    EXPECT_NE(nullptr, GetRegistryRouter()->FindObject("Talkback Settings"));
    mSteps.clear();
    mSurface->InitialiseStageBoxObjects("");
    EXPECT_EQ((tSteps{"UserIdentification", "SurfaceSwitchManager", "WordClockBNC", "SoftControlManager",
                      "SceneManagerIntermediate", "IPControllerManagerHolder"}),
              mSteps);
    mSteps.clear();
    Close();
    EXPECT_EQ((tSteps{"~WordClockBNC", "~SceneSafeManager", "~SceneManager", "~SceneStorage0", "~SceneStorage2",
                      "~VarlinDeviceManager", "~VarlinDriver", "~SurfaceVarlinStatusManager",
                      "~StageBoxVarlinStatusManager", "~PortBVarlinDriver", "~PortBVarlinDeviceManager",
                      "~SurfacePortBVarlinStatusManager", "~PortBVarlinDriver", "~PortBVarlinDeviceManager",
                      "~SurfacePortBVarlinStatusManager", "~StageBoxPortBVarlinStatusManager",
                      "~StageBoxPortBVarlinStatusManager", "~StageBoxPortBVarlinStatusManager",
                      "~SceneManagerIntermediate", "~LeftMotorFaderDriver", "~MiddleMotorFaderDriver",
                      "~RightMotorFaderDriver", "~HardwareDiscovery", "~Identification", "~RotaryDriver", "~TalkbackSettings",
                      "~SwitchLEDDriver",
                      "~DisplayDrivers",
                      "~ProcessingDevice",
                      "~PortBManager", "~DigitalAudioDevice", "~UserIdentification", "~LeftMotorDevice",
                      "~MiddleMotorDevice", "~RightMotorDevice", "~MIDIStripNames", "~SoftControlManager",
                      "~IPControllerManagerHolder", "~SurfaceSwitchManager", "~RoleManager", "~Storage"}),
              mSteps);
}

TEST_F(SurfaceTest, ThePanelsObjectsFindEachOtherByName)
{
    cSystemBuilder* builder = GetSystemBuilder();
    auto makeLinks = [builder]() {
        for (int i = 0; i < 2000 && (builder->GetQueued() != 0 || builder->IsBusy()); ++i)
        {
            Send(MakeMessage(REGISTRY_HANDLE, M_REG_TICK));
            Drain();
        }
    };
    const struct
    {
        int mType;
        const char* mLastChannel;
        const char* mNoChannel;
        bool mMiddleBank;
    } cases[] = {{9, "Control Surface Channel 20 Mute Switch", "Control Surface Channel 21 Mute Switch", false},
                 {11, "Control Surface Channel 36 Mute Switch", "Control Surface Channel 37 Mute Switch", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mType);
        cSurface& surface = Open(c.mType);
        ASSERT_NE(nullptr, surface.GetRotaryDriver());
        // The rotaries' links to the encoder function group and the groups' links to their
        // keys all find their ends: none is left to hold up the links queued after them.
        makeLinks();
        EXPECT_EQ(0u, builder->GetQueued());
        cRegistryRouter* registry = GetRegistryRouter();
        EXPECT_NE(nullptr, registry->FindObject(c.mLastChannel));
        EXPECT_EQ(nullptr, registry->FindObject(c.mNoChannel));
        EXPECT_NE(nullptr, registry->FindObject("Control Surface Fader Bank 03 Radio Switch Manager"));
        EXPECT_EQ(c.mMiddleBank, registry->FindObject("Control Surface Fader Bank 02 Radio Switch Manager") != nullptr);

        if (c.mType != 11)
            continue;
        // Stage two: the surface switch manager's links name keys that exist.
        surface.InitialiseStageBoxObjects("");
        cSurfaceSwitchManager* modes = surface.GetSurfaceSwitchManager();
        ASSERT_NE(nullptr, modes);
        EXPECT_STREQ("Surface Switch Manager", modes->GetObjectName());
        int toModes = 0;
        for (const sParameterLinkingCommand& link : builder->GetQueuedLinkCommands())
        {
            if (std::string(link.mDestinationPath) != "Surface Switch Manager")
                continue;
            ++toModes;
            EXPECT_NE(nullptr, registry->FindObject(link.mSourcePath)) << link.mSourcePath;
        }
        EXPECT_EQ(7, toModes);
    }
}

TEST_F(SurfaceTest, SoftKeysAndRemoteControllersFollowTheSurfacesSafesConfigurationsAndRole)
{
    cSurface& surface = Open(12);
    EXPECT_EQ(nullptr, surface.GetSoftControlManager());
    surface.InitialiseStageBoxObjects("");
    cSurfaceSoftControlManager* keys = surface.GetSoftControlManager();
    cIPCtlrSurfaceManagerHolder* holder = surface.GetIPControllerManagerHolder();
    ASSERT_NE(nullptr, keys);
    ASSERT_NE(nullptr, holder);
    EXPECT_STREQ("Surface Soft Controls", keys->GetObjectName());
    EXPECT_STREQ("Surface IP Ctlr Manager Holder", holder->GetObjectName());
    EXPECT_STREQ("Surface RC6 Manager 01", holder->GetRC6Manager(0)->GetName());
    EXPECT_STREQ("Surface RC8 Manager 16", holder->GetRC8Manager(15)->GetName());
    EXPECT_STREQ("Surface RC1 - 3", holder->GetRC1Manager(2)->GetDisplayName());
    EXPECT_STREQ("Surface RC GPIO Manager 08", holder->GetGPIOUnitManager(7)->GetName());
    // Each GPIO unit keeps its flags in its own 16 bytes of the surface's working safes.
    EXPECT_EQ(reinterpret_cast<const UBYTE*>(&surface.GetWorkingSceneSafes()) + 448 + 16 * 7,
              holder->GetGPIOUnitManager(7)->GetSceneSafes());

    cSurfaceSceneSafesOrRecallFilter safes;
    safes.mSoftKeys[0] = 1;
    safes.mSoftKeys[25] = 1;
    safes.mRemoteControllers.mRC8[4] = 1;
    surface.ApplySceneSafes(safes, 0);
    EXPECT_TRUE(keys->IsSoftKeySafe(0));
    EXPECT_FALSE(keys->IsSoftKeySafe(1));
    EXPECT_TRUE(keys->IsSoftKeySafe(25));
    EXPECT_TRUE(holder->GetRC8Manager(4)->GetSceneSafe());
    EXPECT_FALSE(holder->GetRC6Manager(4)->GetSceneSafe());

    surface.SetIPControllersSuspended(true);
    EXPECT_FALSE(holder->GetRC1Manager(0)->IsEnabled());
    surface.SetIPControllersSuspended(false);
    EXPECT_TRUE(holder->GetRC1Manager(0)->IsEnabled());

    // A mixer change that an input configuration follows reaches the keys with it.
    surface.MixerConfigurationChanged(1, true);
    EXPECT_TRUE(keys->IsMixerConfigurationPending());
    EXPECT_FALSE(keys->IsMixerConfigurationChanged());
    surface.InputConfigurationChanged();
    EXPECT_FALSE(keys->IsMixerConfigurationPending());
    EXPECT_TRUE(keys->IsMixerConfigurationChanged());
    EXPECT_TRUE(keys->IsInputConfigurationChanged());

    const int before = keys->GetRecreateAllCount();
    surface.RoleChanged();
    EXPECT_EQ(before + 1, keys->GetRecreateAllCount());
}

TEST_F(SurfaceTest, PeersLockTheSurfaceAndAskForExpanderUpdates)
{
    cSurface& surface = Open();
    cSurfaceIdentification& identification = *surface.GetIdentification();
    Deliver(identification, cSurfaceIdentification::P_SURFACE_LOCKED, QByteArray("\x01", 1));
    EXPECT_TRUE(surface.IsSurfaceLocked());
    EXPECT_TRUE(identification.IsSurfaceLocked());

    // The expander link has ten positions.
    Deliver(identification, cSurfaceIdentification::P_EXPANDER_DEVICE, QByteArray("\x03", 1));
    EXPECT_TRUE(surface.GetVarlinDeviceManager()->IsDeviceUpdateRequested(3));
    Deliver(identification, cSurfaceIdentification::P_EXPANDER_DEVICE, QByteArray("\x0a", 1));
    EXPECT_FALSE(surface.GetVarlinDeviceManager()->IsDeviceUpdateRequested(10));
    EXPECT_TRUE(mLog.Contains("Expander device 10 out of range"));
}

TEST_F(SurfaceTest, TheSurfaceMemoryKeepsItsSizeAndContentOverARestart)
{
    Open(11);
    mSurface->InitialiseStageBoxObjects("");
    Close();
    QFile file(cFileLocations::SurfaceSRAMFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readAll();
    file.close();
    EXPECT_EQ(cSurface::MEMORY_FILE_SIZE, first.size());
    // One default fader calibration per strip of the 36.
    EXPECT_EQ(36, first.count(QByteArray("\xFF\xC4\xC4\x7C\x7C\x3E\x3E\x00", 8)));
    Open(11);
    mSurface->InitialiseStageBoxObjects("");
    Close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(first, file.readAll());
}

TEST_F(SurfaceTest, StageTwoTakesTheRacksConfigurationFromItsDiscoveryObject)
{
    cRackIdentification rack;
    cDiscovery::Instance()->CreateStageBoxDiscoveryObject("");
    cSystemBuilder* builder = GetSystemBuilder();
    for (int i = 0; i < 200 && (builder->GetQueued() != 0 || builder->IsBusy()); ++i)
    {
        Send(MakeMessage(REGISTRY_HANDLE, M_REG_TICK));
        Drain();
    }
    ASSERT_TRUE(cDiscovery::Instance()->GetStageBoxDiscoveryObject()->HasConfiguration());
    cSurface& surface = Open();
    EXPECT_EQ(0, surface.GetMixerConfiguration().mMonoGroups);
    surface.InitialiseStageBoxObjects("");
    EXPECT_EQ(6, surface.GetMixerConfiguration().mMonoGroups);
    EXPECT_EQ(4, surface.GetMixerConfiguration().mMonoAuxes);
    Close();
    cDiscovery::DeleteInstance();
}

TEST_F(SurfaceTest, TheVexalinkStateIsHandedOverAtStageTwoAndOnEachChange)
{
    SetVexalinkConnectionState(VEXALINK_CONNECTION_IO_PORT_2);
    cSurface& surface = Open();
    // Stage two hands over what the link reports already; nothing resets it to none.
    surface.InitialiseStageBoxObjects("");
    EXPECT_EQ(VEXALINK_CONNECTION_IO_PORT_2, GetVexalinkConnectionState());

    // The link driver reports changes from its own thread while screens read the state.
    std::thread link([&surface] { surface.VexalinkStateChanged(VEXALINK_CONNECTION_IO_PORT_2, VEXALINK_CONNECTION_MAIN); });
    link.join();
    EXPECT_EQ(VEXALINK_CONNECTION_MAIN, GetVexalinkConnectionState());

    surface.VexalinkStateChanged(VEXALINK_CONNECTION_MAIN, 7);
    EXPECT_TRUE(mLog.Contains("Invalid VexalinkConnection = 7"));
    EXPECT_EQ(VEXALINK_CONNECTION_MAIN, GetVexalinkConnectionState());
    surface.VexalinkStateChanged(VEXALINK_CONNECTION_MAIN, VEXALINK_CONNECTION_NONE);
    EXPECT_EQ(VEXALINK_CONNECTION_NONE, GetVexalinkConnectionState());
    Close();
}
