#include "StageBox/Core/QuentaBox.h"

#include "Common/Qt/FileLocations.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/ParameterLinkingCommand.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/ApplicationBase.h"
#include "KQXCommon/EthernetSwitchSetup.h"
#include "KQXCommon/StageBox/PortBPlusManager.h"
#include "KQXCommon/StageBox/VarlinStatusManager.h"
#include "KQXCommon/StageBox/VexalinkDriver.h"
#include "KQXCommon/USBManager.h"
#include "KQXCommon/WordClockBNCController.h"
#include "StageBox/Core/AudioCoreVN.h"
#include "StageBox/Core/ClockSourceSelectorDriver.h"
#include "StageBox/Core/CoreboxFPGAProgramming.h"
#include "StageBox/Core/CoreboxHardwareDiscovery.h"
#include "StageBox/Core/DSPManager.h"
#include "StageBox/Core/DateTimeManager.h"
#include "StageBox/Core/EmbeddedPatchRecall.h"
#include "KQXCommon/KQXSceneStorageManager.h"
#include "StageBox/Core/KQXStageBoxSceneManager.h"
#include "StageBox/Core/LastShowRecalledManager.h"
#include "StageBox/Core/MIDIMMCMediatorNetObj.h"
#include "StageBox/Core/PSUStatusMonitorDriver.h"
#include "StageBox/Core/QuentaIdentification.h"
#include "StageBox/Core/SceneCustomMIDI.h"
#include "StageBox/Core/StageBoxMIDIManager.h"
#include "StageBox/Core/StageBoxMacAddressManager.h"
#include "StageBox/Core/TCPMidiServerThread.h"
#include "StageBox/Core/UserProfileManager.h"
#include "StageBox/Core/WordClockOutSelectorDriver.h"

#include <atomic>
#include <cstdio>

namespace
{
constexpr const char* kDevicePath = "/dev/jx_core_box";
constexpr const char* kBuildDate = "Nov  2 2018";
constexpr const char* kBuildTime = "11:33:48";
std::atomic<quint16> gTCPMidiServerPort{cQuentaBox::DEFAULT_TCP_MIDI_PORT};

template <typename T> void DeleteMember(T*& member)
{
    delete member;
    member = nullptr;
}
} // namespace

cQuentaBox::cQuentaBox(cApplicationBase* application)
{
    Build(application);
}

cQuentaBox::cQuentaBox(sEmpty)
{
}

const sStartupFlags& cQuentaBox::GetStartupFlags() const
{
    static const sStartupFlags clear;
    return mStartupFlags != nullptr ? *mStartupFlags : clear;
}

void cQuentaBox::Build(cApplicationBase* application)
{
    // 1
    LogTrace(JX_HERE, "Mivra\r\nVersion - %s\r\nBuild Date - %s, Time - %s\r\n",
             cQuentaIdentification::SOFTWARE_VERSION, kBuildDate, kBuildTime);
    mConstructionError = 0;
    // 2-3
    mStartupFlags = new sStartupFlags();
    mNonVolatileStorage = new cNonVolatileStorageManager(cFileLocations::AudioCoreSRAMFilePath(), MEMORY_FILE_SIZE,
                                                         mStartupFlags->mFlags[0] != 0, true);
    // 4-5
    mUSBManager = new cUSBManager(kDevicePath, "Version 2.9");
    mIdentification = new cQuentaIdentification(this, mNonVolatileStorage);
    gQuentaIdentification = mIdentification;
    cQuentaIdentification* identification = mIdentification;
    // 6: the USB manager keeps no failure flag of its own; it is always clear after its construction.
    mDateTimeManager = new cDateTimeManager(mUSBManager);
    // 7-10
    identification->SetUSBDeviceText(mUSBManager->GetDeviceText());
    mHardwareDiscovery = new cCoreboxHardwareDiscovery(mUSBManager);
    mMacAddressManager = new cStageBoxMacAddressManager(mUSBManager);
    mPSUStatusMonitorDriver = new cPSUStatusMonitorDriver(mUSBManager);
    // 11
    const bool deviceOpen = mUSBManager->IsDeviceOpen();
    if (deviceOpen)
    {
        mEthernetSwitchSetup = new cEthernetSwitchSetup(mUSBManager);
        cCoreboxFPGAProgramming programming(mUSBManager, mHardwareDiscovery->IsRevisionWithFirstVexalinkImage());
        const int result = static_cast<int>(programming.GetStatus());
        if (result != 0)
        {
            mConstructionError = result;
            return;
        }
    }
    // 12-13
    const quint64 mac = mMacAddressManager->GetMacAddress();
    mVexalinkDriver = new cVexalinkDriver(mUSBManager, 43, static_cast<ULONG>(mac & 0xFFFFFFFFu),
                                          static_cast<ULONG>(mac >> 32), "Corebox Vexalink Status");
    mDSPManager = new cDSPManager(mUSBManager);
    if (mDSPManager->GetStatus() != 0)
    {
        mConstructionError = static_cast<int>(mDSPManager->GetStatus());
        return;
    }
    // 14-16
    mEmbeddedPatchRecall = new cEmbeddedPatchRecall();
    mSceneStorageManager = new cKQXSceneStorageManager(cKQXSceneStorageManager::STAGEBOX_SCENES);
    mSceneManager = new cKQXStageBoxSceneManager("StageBox Scene Manager", this, mSceneStorageManager);
    // 17-18
    cVarlinStatusManagerParent* parent = application;
    mVarlinStatusManager =
        new cVarlinStatusManager(parent, 0, "Stagebox Varlin Status Manager", VARLIN_STATUS_PARAMETERS);
    for (int slot = 1; slot <= PORT_B_SLOTS; ++slot)
    {
        char name[64];
        std::snprintf(name, sizeof name, "Stagebox PortB Varlin Status Manager, %d", slot);
        mPortBVarlinStatusManagers[slot - 1] =
            new cVarlinStatusManager(parent, static_cast<UBYTE>(slot), name, VARLIN_STATUS_PARAMETERS);
    }
    // 19
    mAudioCore = new cAudioCoreVN(mUSBManager, mDSPManager, mNonVolatileStorage, &mSceneManager->GetUpdateFilters(),
                                  mMacAddressManager, mVarlinStatusManager, mPortBVarlinStatusManagers,
                                  mHardwareDiscovery->GetBoardRevision() == 17 && deviceOpen, mEthernetSwitchSetup);
    // 20
    if (deviceOpen && mEthernetSwitchSetup != nullptr)
    {
        for (UBYTE slot = 0; slot < PORT_B_SLOTS; ++slot)
        {
            const UBYTE card = mAudioCore->GetPortBPlusManager()->GetCardID(slot);
            if (card == 0 || card == 17 || card == 25)
                mEthernetSwitchSetup->SetPortEnabledState(slot, true);
        }
    }
    // 21
    identification->AttachAudioCore(mAudioCore);
    LinkVarlinStatusParameters(mVarlinStatusManager, "Stagebox Varlin NetObject");
    for (int slot = 1; slot <= PORT_B_SLOTS; ++slot)
    {
        char source[64];
        std::snprintf(source, sizeof source, "Stagebox Port B Plus Varlin Option Card, %d", slot);
        LinkVarlinStatusParameters(mPortBVarlinStatusManagers[slot - 1], source);
    }
    // 22-27
    mMIDIManager = new cStageBoxMIDIManager(mAudioCore, mNonVolatileStorage);
    mMMCMediator = new cMIDIMMCMediatorNetObj();
    mClockSourceSelectorDriver = new cClockSourceSelectorDriver(mUSBManager, mNonVolatileStorage);
    mWordClockOutSelectorDriver = new cWordClockOutSelectorDriver(mUSBManager, mNonVolatileStorage);
    mWordClockBNCController =
        new cWordClockBNCController(mUSBManager, "StageBox Word Clock BNC controller", 69, mNonVolatileStorage);
    mSceneCustomMIDI = new cSceneCustomMIDI();
    // 28-29
    LinkMIDIManagerAndMMCMediator();
    mTCPMidiServerThread = new cTCPMidiServerThread(gTCPMidiServerPort.load());
    mTCPMidiServerThread->start(QThread::InheritPriority);
    // 30-32
    mUserProfileManager = new cUserProfileManager(mStartupFlags->mFlags[1]);
    mLastShowRecalledManager = new cLastShowRecalledManager();
    mAudioCore->GetPortBPlusManager()->SetupCardStorage(mNonVolatileStorage);
}

cQuentaBox::~cQuentaBox()
{
    // The audio core raised this pin at the end of its construction.
    if (mUSBManager != nullptr)
        mUSBManager->USBSetPortPin(73, false);
    ReleaseTCPMidiServer();
    DeleteMember(mLastShowRecalledManager);
    DeleteMember(mMMCMediator);
    DeleteMember(mMIDIManager);
    DeleteMember(mUserProfileManager);
    DeleteMember(mAudioCore);
    DeleteMember(mWordClockBNCController);
    DeleteMember(mClockSourceSelectorDriver);
    DeleteMember(mWordClockOutSelectorDriver);
    DeleteMember(mDSPManager);
    DeleteMember(mVexalinkDriver);
    DeleteMember(mEmbeddedPatchRecall);
    // Its own identification, not whatever the process-wide pointer holds now; the
    // identification withdraws that pointer when it goes.
    DeleteMember(mIdentification);
    DeleteMember(mSceneManager);
    DeleteMember(mSceneStorageManager);
    DeleteMember(mDateTimeManager);
    DeleteMember(mStartupFlags);
    DeleteMember(mEthernetSwitchSetup);
    DeleteMember(mMacAddressManager);
    DeleteMember(mPSUStatusMonitorDriver);
    DeleteMember(mHardwareDiscovery);
    DeleteMember(mUSBManager);
    DeleteMember(mVarlinStatusManager);
    DeleteMember(mSceneCustomMIDI);
    for (cVarlinStatusManager*& manager : mPortBVarlinStatusManagers)
        DeleteMember(manager);
    DeleteMember(mNonVolatileStorage);
}

void cQuentaBox::SetTCPMidiServerPort(quint16 port)
{
    gTCPMidiServerPort = port;
}

void cQuentaBox::StopTCPMidiServer()
{
    if (mTCPMidiServerThread == nullptr)
        return;
    // A server thread that does not end in time is not deleted under itself: it goes once it
    // has finished.
    if (!mTCPMidiServerThread->Stop(MIDI_SERVER_STOP_TIMEOUT_MS))
    {
        LogError(JX_HERE, "TCP MIDI server thread did not stop within %lu ms", MIDI_SERVER_STOP_TIMEOUT_MS);
        mTCPMidiServerThread->DeleteWhenFinished();
        mTCPMidiServerThread = nullptr;
        return;
    }
    DeleteMember(mTCPMidiServerThread);
}

void cQuentaBox::ReleaseTCPMidiServer()
{
    if (mTCPMidiServerThread == nullptr)
        return;
    if (!mTCPMidiServerThread->isRunning())
    {
        DeleteMember(mTCPMidiServerThread);
        return;
    }
    // The root is deleted under the registry lock, which the server's clients take to let
    // their managers go: waiting here could only run out. The application stops the server
    // before; one still running is told to quit and left to go by itself.
    LogError(JX_HERE, "TCP MIDI server still running when the rack is deleted: not waited for");
    mTCPMidiServerThread->DeleteWhenFinished();
    mTCPMidiServerThread = nullptr;
}

void cQuentaBox::SetSceneSafes(const cStageBoxSceneSafesOrRecallFilter& filter, UBYTE role)
{
    if (mAudioCore != nullptr)
        mAudioCore->SetSceneSafes(filter, role);
    if (mEmbeddedPatchRecall != nullptr)
        mEmbeddedPatchRecall->SetRole(role);
}

void cQuentaBox::SetUpdateFilters(const cStageBoxSceneSafesOrRecallFilter& filters)
{
    if (mAudioCore != nullptr)
        mAudioCore->SetUpdateFilters(filters);
}

void cQuentaBox::SetDriversSuspended(bool suspended)
{
    if (mUSBManager != nullptr)
        mUSBManager->SetDriversSuspended(suspended);
    if (mAudioCore != nullptr)
        mAudioCore->SetDriversSuspended(suspended);
}

void cQuentaBox::LinkVarlinStatusParameters(cVarlinStatusManager* manager, const char* source)
{
    cSystemBuilder* builder = GetSystemBuilder();
    if (manager == nullptr || builder == nullptr)
        return;
    for (UWORD i = 0; i < VARLIN_STATUS_PARAMETERS; ++i)
        builder->AddLinkCommandToList(sParameterLinkingCommand(source, PARAMETER_BASE + 21 + i,
                                                               manager->GetObjectName(), PARAMETER_BASE + i, false,
                                                               false, true),
                                      false);
}

void cQuentaBox::LinkMIDIManagerAndMMCMediator()
{
    cSystemBuilder* builder = GetSystemBuilder();
    if (builder == nullptr || mMIDIManager == nullptr || mMMCMediator == nullptr)
        return;
    builder->AddLinkCommandToList(sParameterLinkingCommand(mMMCMediator->GetObjectName(), PARAMETER_BASE + 6,
                                                           mMIDIManager->GetObjectName(), PARAMETER_BASE + 1, false,
                                                           false, false),
                                  false);
    builder->AddLinkCommandToList(sParameterLinkingCommand(mMIDIManager->GetObjectName(), PARAMETER_BASE,
                                                           mMMCMediator->GetObjectName(), PARAMETER_BASE + 7, false,
                                                           false, true),
                                  false);
}
