#include "StageBox/Core/AudioCoreVN.h"

#include "AES-Standards/Convert.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/SystemBuilderFactory.h"
#include "KQXCommon/NameColourManager.h"
#include "KQXCommon/USBManager.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/DSPManager.h"
#include "StageBox/Core/DirectOutputGlobal.h"
#include "StageBox/Core/DynamicsManager.h"
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/MixChannel.h"
#include "StageBox/Core/Mixing/FollowPanSettings.h"
#include "StageBox/Core/Patching/DirectOutputDriver.h"
#include "StageBox/Core/Patching/InsertDriver.h"
#include "StageBox/Core/PreAmpOptionManager.h"
#include "StageBox/Core/Processing/DynamicsUnit.h"
#include "StageBox/Core/QuentaIdentification.h"
#include "StageBox/Core/RoleManager.h"
#include "StageBox/Core/SceneSafeManager.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "StageBox/Core/ChannelGangingMaster.h"
#include "StageBox/Core/FX/FXManagerNetObject.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerDriver.h"
#include "StageBox/Core/FXMixer.h"
#include "StageBox/Core/FXMixerDriver.h"
#include "StageBox/Core/FXSendMixer.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/MonitorManager.h"
#include "StageBox/Core/MonitorManagerDriver.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/SendSourceSelect.h"
#include "StageBox/Core/SendSourceSelectDriver.h"
#include "StageBox/Core/Processing/Delay.h"
#include "StageBox/Core/Processing/DigitalAttenuator.h"
#include "StageBox/Core/Processing/MixDelayDriver.h"
#include "StageBox/Core/Processing/DigitalAttenuatorDriver.h"
#include "StageBox/Core/Processing/HighPassFilter.h"
#include "StageBox/Core/Processing/HighPassFilterDriver.h"
#include "StageBox/Core/Processing/ParametricEQ.h"
#include "StageBox/Core/Processing/ParametricEQDriver.h"
#include "StageBox/Core/Processing/ProcessingOrderingSelect.h"
#include "StageBox/Core/Processing/ProcessingOrderingSelectDriver.h"
#include "StageBox/Core/Processing/SideChainSelectDriver.h"
#include "StageBox/Core/Processing/StereoImage.h"
#include "StageBox/Core/Processing/StereoImageDriver.h"
#include "StageBox/Core/Processing/StereoImageIntermediate.h"
#include "StageBox/Core/StageBoxMacAddressManager.h"
#include "StageBox/Core/VirtualSoundCheckIntermediate.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using cFilter = cStageBoxSceneSafesOrRecallFilter;

// An engine on its memory file with the identification holding its configuration.
class AudioCoreVNChangesTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetSystemBuilder(CreateDefaultSystemBuilder(0));
        mUSB = std::make_unique<cUSBManager>("Dummy", nullptr);
        mDSP = std::make_unique<cDSPManager>(mUSB.get());
        mMac = std::make_unique<cStageBoxMacAddressManager>(mUSB.get());
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("Audio Core SRAM"), 0x200000, false,
                                                                true);
        mIdentification = std::make_unique<cQuentaIdentification>(nullptr, mStorage.get());
        gQuentaIdentification = mIdentification.get();
        mCore = std::make_unique<cAudioCoreVN>(mUSB.get(), mDSP.get(), mStorage.get(), &mUpdateFilters, mMac.get(),
                                               nullptr, nullptr, false, nullptr);
        mIdentification->AttachAudioCore(mCore.get());
    }
    void TearDown() override
    {
        mCore.reset();
        mIdentification.reset();
        mStorage.reset();
        mMac.reset();
        mDSP.reset();
        mUSB.reset();
        cRegistryFixture::TearDown();
    }
    // Changes the mixer configuration as the identification does, then tells the engine.
    void ChangeMixer(const std::function<void(sMixerConfigurationSettings&)>& change)
    {
        const sMixerConfigurationSettings old = mIdentification->GetMixerConfiguration();
        sMixerConfigurationSettings now = old;
        change(now);
        ASSERT_TRUE(mIdentification->SetMixerConfiguration(now));
        mCore->MixerConfigurationChanged(old);
    }
    void SetPair(int pair, bool stereo)
    {
        sInputConfigurationSettings input = mIdentification->GetInputConfiguration();
        input.mStereo[pair] = stereo ? 1 : 0;
        cJXNetMessage m = MakeMessage(mIdentification->GetHandle(), 265, 65);
        input.PackJXNetMessage(m, 0);
        m.SetUBYTE(1, 64);
        Send(m);
        Drain();
    }
    const sMixerConfigurationSettings& Mixer() const { return mIdentification->GetMixerConfiguration(); }

    QTemporaryDir mFolder;
    cFilter mUpdateFilters;
    std::unique_ptr<cUSBManager> mUSB;
    std::unique_ptr<cDSPManager> mDSP;
    std::unique_ptr<cStageBoxMacAddressManager> mMac;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cQuentaIdentification> mIdentification;
    std::unique_ptr<cAudioCoreVN> mCore;
};

TEST_F(AudioCoreVNChangesTest, MoreMonoGroupsRebuildFromTheFirstNewGroupInTheSameSlots)
{
    ASSERT_EQ(10, Mixer().mMonoGroups);
    // Trims of the last kept mix and of the first rebuilt one, set before the change.
    auto trim = [this](int mix) { return mCore->GetMixChannel(mix)->GetDigitalAttenuatorDriver()->GetDigitalAttenuator(); };
    for (int mix : {9, 10})
    {
        cJXNetMessage m = MakeMessage(trim(mix)->GetHandle(), cDigitalAttenuator::P_ATTENUATION, 2);
        m.SetUWORD(SWORDToUWORD(-6 * 256), 0);
        Send(m);
    }
    // Every send taps post PEQ before the change.
    for (int s = 0; s < 64; ++s)
    {
        cJXNetMessage m = MakeMessage(mCore->GetSendSourceSelectDriver(s)->GetSendSourceSelect()->GetHandle(),
                                      cSendSourceSelect::P_SEND_SOURCE, 1);
        m.SetUBYTE(INPUT_SOURCE_POST_PEQ, 0);
        Send(m);
    }
    Drain();
    ASSERT_EQ(-6 * 256, trim(10)->GetAttenuation());
    const qint64 position = mStorage->GetAllocationPosition();
    const qint64 mixStart = mCore->GetMixChannelsStorageStart();
    const auto before = mStorage->GetAllocationTrace();
    ChangeMixer([](sMixerConfigurationSettings& s) { s.mMonoGroups = 12; });

    for (int m = 0; m < 64; ++m)
        EXPECT_EQ(m >= 10, mCore->GetMixChannel(m)->IsReset()) << m;
    // A kept mix finds its blocks' values in its slots; a mix now holding another channel
    // starts from the defaults.
    EXPECT_EQ(-6 * 256, trim(9)->GetAttenuation());
    EXPECT_EQ(0, trim(10)->GetAttenuation());
    EXPECT_STREQ("Mono Group", mCore->GetMixChannel(11)->GetTypeName());
    // Send sources reset from the bus of mix 10 (mono group 11) up.
    for (int s = 0; s < 64; ++s)
        EXPECT_EQ(s >= 10 ? cSendSourceSelect::DEFAULT_SEND_SOURCE : ULONG{INPUT_SOURCE_POST_PEQ},
                  mCore->GetSendSourceSelectDriver(s)->GetSendSourceSelect()->GetSendSource())
            << s;

    // The rebuilt channels took the region they had; nothing after it moved.
    EXPECT_EQ(position, mStorage->GetAllocationPosition());
    EXPECT_EQ(mixStart, mCore->GetMixChannelsStorageStart());
    const auto& after = mStorage->GetAllocationTrace();
    ASSERT_GE(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_EQ(before[i].mName, after[i].mName);
        EXPECT_EQ(before[i].mOffset, after[i].mOffset) << before[i].mName;
    }
    // Whatever the rebuild allocated lies in the mix channels' own region.
    for (size_t i = before.size(); i < after.size(); ++i)
    {
        EXPECT_GE(after[i].mOffset, mixStart) << after[i].mName;
        EXPECT_LT(after[i].mOffset, position) << after[i].mName;
    }
}

// A stereo aux pair: two strips numbered 01, Left and Right, the left one with the type's
// name and colour manager, whose safe follows byte 427 of the pair's record; the trim
// forwards reach existing mixes only.
TEST_F(AudioCoreVNChangesTest, AStereoAuxPairSharesItsNumberAndOneNameManager)
{
    ChangeMixer([](sMixerConfigurationSettings& s) { s.mStereoAuxes = 1; });
    const int left = 20;
    ASSERT_EQ(CHANNEL_STRIP_STEREO_AUX, Mixer().GetChannelStripTypeFromMixNumber(left));
    cNameColourManager* manager = mCore->GetNameColourManager(cAudioCoreVN::NCM_STEREO_AUX);
    EXPECT_EQ(manager, mCore->GetMixChannel(left)->GetNameColourManager());
    EXPECT_EQ(nullptr, mCore->GetMixChannel(left + 1)->GetNameColourManager());
    EXPECT_STREQ("Digital Attenuator, Stereo Aux Channel 01 Left",
                 mCore->GetMixChannel(left)->GetDigitalAttenuatorDriver()->GetDigitalAttenuator()->GetObjectName());
    EXPECT_STREQ("Mix Delay, Stereo Aux Channel 01 Right",
                 mCore->GetMixChannel(left + 1)->GetDelayDriver()->GetDelay()->GetObjectName());

    cFilter filter;
    filter.GetData()[cFilter::MIXES_OFFSET + left * cFilter::MIX_RECORD_SIZE + 427] = 1;
    mCore->SetSceneSafes(filter, 0);
    EXPECT_TRUE(manager->GetNameSkipFlag(false, 0));
    EXPECT_FALSE(manager->GetNameSkipFlag(false, 1));

    EXPECT_TRUE(mCore->SetMixTrimOffset(static_cast<UBYTE>(left), -256));
    EXPECT_FALSE(mCore->SetMixTrimOffset(64, -256));
    mCore->RefreshMixTrim(64);
}

// While the drivers are suspended an input's processing order is held: a change meanwhile
// is taken back on resuming, and a repeated suspension keeps the first held order.
TEST_F(AudioCoreVNChangesTest, SuspendingTheDriversHoldsTheInputsProcessingOrder)
{
    cProcessingOrderingSelect* order =
        mCore->GetInputChannel(3)->GetProcessingOrderingSelectDriver()->GetProcessingOrderingSelect();
    ASSERT_TRUE(order->GetOrder());
    auto setOrder = [&](UBYTE value) {
        cJXNetMessage m = MakeMessage(order->GetHandle(), cProcessingOrderingSelect::P_ORDER, 1);
        m.SetUBYTE(value, 0);
        Send(m);
        Drain();
    };
    mCore->SetDriversSuspended(true);
    setOrder(0);
    mCore->SetDriversSuspended(true);
    ASSERT_FALSE(order->GetOrder());
    mCore->SetDriversSuspended(false);
    EXPECT_TRUE(order->GetOrder());
    // Not suspended: a change stays.
    setOrder(0);
    mCore->SetDriversSuspended(false);
    EXPECT_FALSE(order->GetOrder());
}

TEST_F(AudioCoreVNChangesTest, FXSendOnlyChangesResetEveryMixChannel)
{
    ChangeMixer([](sMixerConfigurationSettings& s) { s.mMonoFXSends = 2; });
    for (int m = 0; m < 64; ++m)
        EXPECT_TRUE(mCore->GetMixChannel(m)->IsReset()) << m;
    EXPECT_STREQ("Send Source Select, Mono FX 01 ", mCore->GetSendSourceSelectDriver(10)->GetObjectName());
}

TEST_F(AudioCoreVNChangesTest, InputPairsLinkAndUnlinkAndANewPairStartsClean)
{
    // Side chains kept scene safe on both channels of pair 5 and on input 13.
    auto gateSideChain = [this](int c) {
        return mCore->GetInputChannel(c)->GetGateSideChainSelectDriver()->GetSideChainSelect();
    };
    for (int c : {10, 11, 12})
        mCore->GetInputChannel(c)->GetGateSideChainSelectDriver()->SetSafe(1);
    const size_t first = mCore->GetQueuedLinks().size();
    SetPair(5, true);
    const auto& links = mCore->GetQueuedLinks();
    ASSERT_EQ(first + 5, links.size());
    EXPECT_STREQ("Digital Attenuator Input Channel 11", links[first].mSourcePath);
    EXPECT_STREQ("Digital Attenuator Input Channel 12", links[first].mDestinationPath);
    EXPECT_STREQ("Processing Ordering Select, Input Channel 12", links[first + 4].mDestinationPath);
    EXPECT_EQ(0, links[first].mRemove);
    ASSERT_NE(nullptr, mCore->GetStereoImageIntermediate(10));
    EXPECT_EQ(nullptr, mCore->GetVirtualSoundCheckIntermediate(11));
    // The changed pair's side chains go back to their own channel, no longer safe, and know
    // they are stereo now; input 13's pair did not change.
    for (int c : {10, 11})
    {
        EXPECT_EQ(1, mCore->GetInputChannel(c)->GetProcessingResent()) << c;
        EXPECT_EQ(0, gateSideChain(c)->GetSceneSafe()) << c;
        EXPECT_TRUE(gateSideChain(c)->IsOwnStereo()) << c;
        EXPECT_TRUE(gateSideChain(c)->GetSource() == gateSideChain(c)->GetOwnKey()) << c;
    }
    EXPECT_EQ(1, gateSideChain(12)->GetSceneSafe());
    EXPECT_FALSE(mCore->GetInputChannel(11)->GetInformEnabled());
    EXPECT_EQ(0, mCore->GetInputChannel(3)->GetProcessingResent());

    const size_t second = links.size();
    SetPair(5, false);
    ASSERT_EQ(second + 5, mCore->GetQueuedLinks().size());
    for (size_t i = second; i < second + 5; ++i)
    {
        EXPECT_EQ(1, mCore->GetQueuedLinks()[i].mRemove);
        EXPECT_EQ(std::string::npos, std::string(mCore->GetQueuedLinks()[i].mSourcePath).find("Channel 12"));
    }
    EXPECT_NE(nullptr, mCore->GetVirtualSoundCheckIntermediate(10));
    EXPECT_NE(nullptr, mCore->GetVirtualSoundCheckIntermediate(11));
    EXPECT_EQ(nullptr, mCore->GetStereoImageIntermediate(10));
    EXPECT_TRUE(mCore->GetInputChannel(11)->GetInformEnabled());
    // Splitting a pair resends nothing.
    EXPECT_EQ(1, mCore->GetInputChannel(10)->GetProcessingResent());
}

TEST_F(AudioCoreVNChangesTest, AnInputPairsBlocksFollowItsStereoState)
{
    cStereoImage* left = mCore->GetInputChannel(10)->GetStereoImageDriver()->GetStereoImage();
    cStereoImage* right = mCore->GetInputChannel(11)->GetStereoImageDriver()->GetStereoImage();
    auto informs = [this](int c) {
        const cInputChannel* channel = mCore->GetInputChannel(c);
        return std::vector<bool>{channel->GetDigitalAttenuatorDriver()->GetDigitalAttenuator()->IsInformEnabled(),
                                 channel->GetHighPassFilterDriver()->GetHighPassFilter()->IsInformEnabled(),
                                 channel->GetLowPassFilterDriver()->GetParametricEQ()->IsInformEnabled(),
                                 channel->GetGateSideChainFilterDriver()->GetParametricEQ()->IsInformEnabled(),
                                 channel->GetParametricEQDriver()->GetParametricEQ()->IsInformEnabled()};
    };
    const std::vector<bool> all(5, true);
    const std::vector<bool> none(5, false);
    ASSERT_FALSE(left->IsPaired());

    // A new pair mixes its channels; its right channel's audio objects tell nobody.
    SetPair(5, true);
    EXPECT_TRUE(left->IsPaired());
    EXPECT_TRUE(right->IsPaired());
    EXPECT_EQ(all, informs(10));
    EXPECT_EQ(none, informs(11));
    cJXNetMessage width = MakeMessage(left->GetHandle(), cStereoImage::P_WIDTH, 2);
    width.SetUWORD(40, 0);
    Send(width);
    Drain();
    ASSERT_EQ(40, left->GetWidth());

    // Both trims set while paired; the right one tells its follower nothing.
    auto trim = [this](int c) {
        return mCore->GetInputChannel(c)->GetDigitalAttenuatorDriver()->GetDigitalAttenuator();
    };
    cRecordingObject follower("Right Trim Follower", 4);
    SubscribeLocal(*trim(11), follower, cDigitalAttenuator::P_ATTENUATION);
    Drain();
    for (int c : {10, 11})
    {
        cJXNetMessage m = MakeMessage(trim(c)->GetHandle(), cDigitalAttenuator::P_ATTENUATION, 2);
        m.SetUWORD(SWORDToUWORD(-6 * 256), 0);
        Send(m);
    }
    Drain();
    ASSERT_EQ(-6 * 256, trim(11)->GetAttenuation());
    EXPECT_TRUE(ReceivedWithMethod(follower, cDigitalAttenuator::P_ATTENUATION).empty());

    // Split again, each channel hears only its own input and starts from the defaults, and
    // the right one tells its follower.
    SetPair(5, false);
    EXPECT_FALSE(left->IsPaired());
    EXPECT_FALSE(right->IsPaired());
    EXPECT_EQ(100, left->GetWidth());
    EXPECT_EQ(all, informs(11));
    EXPECT_EQ(0, trim(10)->GetAttenuation());
    EXPECT_EQ(0, trim(11)->GetAttenuation());
    Drain();
    const std::vector<cJXNetMessage> heard = ReceivedWithMethod(follower, cDigitalAttenuator::P_ATTENUATION);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(SWORDToUWORD(0), heard.back().GetUWORD(0));
}

TEST_F(AudioCoreVNChangesTest, SceneSafesMergeGlobalFilterAndRoleAndReachTheirObjects)
{
    cFilter global;
    global.GetGlobalRecord()[9] = 1;
    mCore->GetSceneSafeManager()->SetSceneSafes(global);
    cFilter role;
    role.GetGlobalRecord()[10] = 1;
    mCore->GetRoleManager()->GetSceneSafeManager(2)->SetSceneSafes(role);
    cFilter filter;
    filter.GetGlobalRecord()[11] = 1;
    UBYTE* inputs = filter.GetData() + cFilter::INPUTS_OFFSET;
    inputs[4 * cFilter::INPUT_RECORD_SIZE + 485] = 1;
    filter.GetData()[cFilter::DCAS_OFFSET + 30 * cFilter::DCA_RECORD_SIZE + 2] = 1;

    // Role 0 brings only the global safes and the scene's filter.
    mCore->SetSceneSafes(filter, 0);
    const UBYTE* effective = mCore->GetEffectiveSafes().GetData();
    EXPECT_EQ(1, effective[cFilter::GLOBAL_OFFSET + 9]);
    EXPECT_EQ(0, effective[cFilter::GLOBAL_OFFSET + 10]);
    EXPECT_EQ(1, effective[cFilter::GLOBAL_OFFSET + 11]);
    mCore->SetSceneSafes(filter, 2);
    EXPECT_EQ(1, effective[cFilter::GLOBAL_OFFSET + 10]);
    mCore->SetSceneSafes(filter, 5);
    EXPECT_EQ(0, effective[cFilter::GLOBAL_OFFSET + 10]);

    EXPECT_EQ(effective + 4 * cFilter::INPUT_RECORD_SIZE, mCore->GetInputChannel(4)->GetSceneSafes());
    EXPECT_EQ(effective + cFilter::MIXES_OFFSET + 20 * cFilter::MIX_RECORD_SIZE,
              mCore->GetMixChannel(21)->GetSceneSafes()); // the main pair shares its left record

    // A stereo pair's second input takes the first one's record.
    SetPair(2, true);
    mCore->SetSceneSafes(filter, 0);
    EXPECT_EQ(mCore->GetInputChannel(4)->GetSceneSafes(), mCore->GetInputChannel(5)->GetSceneSafes());

    // Send source safes of mono groups follow byte 428 of their mix record.
    cFilter groups;
    groups.GetData()[cFilter::MIXES_OFFSET + 3 * cFilter::MIX_RECORD_SIZE + 428] = 1;
    mCore->SetSceneSafes(groups, 0);
    EXPECT_TRUE(mCore->GetSendSourceSelectDriver(3)->GetSceneSafe());
    EXPECT_FALSE(mCore->GetSendSourceSelectDriver(4)->GetSceneSafe());
}

TEST_F(AudioCoreVNChangesTest, SceneSafesReachTheFXReturnEQsAndTheTalkbackFilter)
{
    cFilter filter;
    filter.GetData()[cFilter::FX_UNITS_OFFSET + 3 * cFilter::FX_UNIT_RECORD_SIZE + 1] = 1;
    filter.GetGlobalRecord()[8] = 1;
    filter.GetGlobalRecord()[9] = 1;
    mCore->SetSceneSafes(filter, 0);
    EXPECT_TRUE(mCore->GetGangingMaster()->IsGangSafe());
    for (int i = 0; i < 2 * cAudioCoreVN::FX_RETURNS; ++i)
        EXPECT_EQ(i / 2 == 3 ? 1 : 0, mCore->GetFXReturnPEQDriver(i)->GetParametricEQ()->GetSceneSafe()) << i;
    EXPECT_EQ(1, mCore->GetTalkbackHPFDriver()->GetParametricEQ()->GetSceneSafe());

    // Byte 0 of the unit's record is not the EQ's.
    cFilter other;
    other.GetData()[cFilter::FX_UNITS_OFFSET + 3 * cFilter::FX_UNIT_RECORD_SIZE] = 1;
    mCore->SetSceneSafes(other, 0);
    EXPECT_EQ(0, mCore->GetFXReturnPEQDriver(6)->GetParametricEQ()->GetSceneSafe());
    EXPECT_EQ(0, mCore->GetTalkbackHPFDriver()->GetParametricEQ()->GetSceneSafe());
    EXPECT_FALSE(mCore->GetGangingMaster()->IsGangSafe());
}

TEST_F(AudioCoreVNChangesTest, SceneSafesAndInsertFlagsReachTheFXUnitsAndTheTapTempo)
{
    cFilter filter;
    filter.GetData()[cFilter::FX_UNITS_OFFSET + 5 * cFilter::FX_UNIT_RECORD_SIZE] = 1;
    filter.GetGlobalRecord()[12] = 1;
    mCore->SetSceneSafes(filter, 0);
    for (int i = 0; i < cAudioCoreVN::FX_UNITS; ++i)
        EXPECT_EQ(i == 5 ? 1 : 0, mCore->GetFXManagerDriver(i)->GetFXManager()->GetSafe()) << i;
    EXPECT_EQ(1, mCore->GetFXGlobalTapTempo()->GetSceneSafe());
    mCore->SetSceneSafes(cFilter(), 0);
    EXPECT_EQ(0, mCore->GetFXManagerDriver(5)->GetFXManager()->GetSafe());
    EXPECT_EQ(0, mCore->GetFXGlobalTapTempo()->GetSceneSafe());

    // An inserted unit applies its own gains; the flag arrives inverted as the driver's bypass.
    EXPECT_EQ(1, mCore->GetFXManagerDriver(2)->GetWetDryBypass());
    mCore->SetFXUnitFlag(2, 1);
    EXPECT_EQ(0, mCore->GetFXManagerDriver(2)->GetWetDryBypass());
    mCore->SetFXUnitInsert(2, false);
    EXPECT_EQ(1, mCore->GetFXManagerDriver(2)->GetWetDryBypass());
    mCore->SetMIDIClockTempo(120);
    EXPECT_EQ(500, mCore->GetFXGlobalTapTempo()->GetGlobalTapTime());
}

TEST_F(AudioCoreVNChangesTest, TheGlobalPolaritySafeCoversEveryOutputSocket)
{
    cOutputPolarity* polarity = mCore->GetChannelMapper()->GetOutputPolarity();
    ASSERT_NE(nullptr, polarity);
    auto safes = [&] {
        int count = 0;
        for (UWORD i = 0; i < cOutputPolarity::FLAGS; ++i)
            count += polarity->IsSceneSafe(i) ? 1 : 0;
        return count;
    };
    cFilter filter;
    filter.GetGlobalRecord()[7] = 1;
    mCore->SetSceneSafes(filter, 0);
    EXPECT_EQ(cOutputPolarity::FLAGS, safes());
    mCore->SetSceneSafes(cFilter(), 0);
    EXPECT_EQ(0, safes());
}

TEST_F(AudioCoreVNChangesTest, SceneSafesReachTheDynamicsUnits)
{
    cFilter filter;
    filter.GetGlobalRecord()[595 + 5] = 1;
    filter.GetGlobalRecord()[595 + 63] = 1;
    mCore->SetSceneSafes(filter, 0);
    cDynamicsManager* dynamics = mCore->GetDynamicsManager();
    ASSERT_NE(nullptr, dynamics);
    for (UBYTE u = 0; u < cDynamicsManager::UNITS; ++u)
        EXPECT_EQ(u == 5 || u == 63, dynamics->GetUnit(u)->IsSceneSafe()) << static_cast<int>(u);
    // The byte before is the remote controllers', the one after the GPIO managers'.
    cFilter neighbours;
    neighbours.GetGlobalRecord()[594] = 1;
    neighbours.GetGlobalRecord()[659] = 1;
    mCore->SetSceneSafes(neighbours, 0);
    EXPECT_FALSE(dynamics->GetUnit(0)->IsSceneSafe());
    EXPECT_FALSE(dynamics->GetUnit(63)->IsSceneSafe());

    // A peer asking a unit for its store gets the whole status.
    cRecordingObject peer("Peer");
    Send(MakeMessage(dynamics->GetUnit(0)->GetHandle(), M_ALL_GET_CURRENT_STORE, 0, peer.GetHandle()));
    Drain();
    const std::vector<cJXNetMessage> replies = ReceivedWithMethod(peer, M_REPLY_OK);
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(cDynamicsUnit::STATUS_SIZE, replies[0].mLength);
}

TEST_F(AudioCoreVNChangesTest, InsertReportsAndSafesReachTheChannelsInsertsAndDirectOutputs)
{
    mCore->SetInputInsert1State(3, 1, 0);
    mCore->SetInputInsert2State(3, 1, 1);
    mCore->SetMixInsertState(2, 1, 0);
    mCore->SetInputInsert1State(200, 1, 0); // no such input: nothing
    EXPECT_TRUE(mCore->GetInputChannel(3)->GetInsert1Driver()->GetInsert()->IsAssigned());
    EXPECT_TRUE(mCore->GetInputChannel(3)->GetInsert2Driver()->GetInsert()->IsInternalReturn());
    EXPECT_FALSE(mCore->GetInputChannel(4)->GetInsert1Driver()->GetInsert()->IsAssigned());
    EXPECT_TRUE(mCore->GetMixChannel(2)->GetInsertDriver()->GetInsert()->IsAssigned());

    cFilter filter;
    filter.GetGlobalRecord()[11] = 1;
    UBYTE* inputs = filter.GetData() + cFilter::INPUTS_OFFSET;
    inputs[6 * cFilter::INPUT_RECORD_SIZE + 490] = 1;
    inputs[7 * cFilter::INPUT_RECORD_SIZE + 495] = 1;
    filter.GetData()[cFilter::MIXES_OFFSET + 1 * cFilter::MIX_RECORD_SIZE + 1] = 1;
    mCore->SetSceneSafes(filter, 0);
    EXPECT_EQ(1, mCore->GetDirectOutputGlobal()->GetSceneSafe());
    EXPECT_EQ(1, mCore->GetInputChannel(6)->GetInsert1Driver()->GetInsert()->GetSceneSafe());
    EXPECT_EQ(1, mCore->GetInputChannel(6)->GetInsert2Driver()->GetInsert()->GetSceneSafe());
    EXPECT_EQ(0, mCore->GetInputChannel(6)->GetDirectOutputDriver()->GetDirectOutput()->GetSceneSafe());
    EXPECT_EQ(1, mCore->GetInputChannel(7)->GetDirectOutputDriver()->GetDirectOutput()->GetSceneSafe());
    EXPECT_EQ(1, mCore->GetMixChannel(1)->GetInsertDriver()->GetInsert()->GetSceneSafe());
    EXPECT_EQ(0, mCore->GetMixChannel(2)->GetInsertDriver()->GetInsert()->GetSceneSafe());
}

TEST_F(AudioCoreVNChangesTest, LookupsByChannelStripType)
{
    ASSERT_EQ(1, Mixer().mMainLRStereo);
    mCore->SetChannelName(CHANNEL_STRIP_MAIN, 0, "Main LR");
    EXPECT_STREQ("Main LR", mCore->GetChannelName(CHANNEL_STRIP_MAIN, 1));
    EXPECT_STREQ("Main LR", mCore->GetChannelName(CHANNEL_STRIP_MAIN, 0));

    // Only 8 characters count; a text without terminator is cut there.
    const char unterminated[8] = {'K', 'i', 'c', 'k', ' ', 'I', 'n', '!'};
    mCore->SetChannelName(sChannelStripKey(CHANNEL_STRIP_INPUT, 4), unterminated);
    char name[8];
    ASSERT_TRUE(mCore->GetChannelName(sChannelStripKey(CHANNEL_STRIP_INPUT, 4), name));
    EXPECT_EQ(std::string("Kick In!"), std::string(name, 8));
    EXPECT_FALSE(mCore->GetChannelName(sChannelStripKey(CHANNEL_STRIP_MONO_MONITOR, 0), name));

    const struct
    {
        eChannelStripType mType;
        int mNumber;
        int mColour;
    } colours[] = {
        {CHANNEL_STRIP_DCA, 30, 0},   {CHANNEL_STRIP_DCA, 23, 1},      {CHANNEL_STRIP_INPUT, 127, 2},
        {CHANNEL_STRIP_INPUT, 200, 0}, {CHANNEL_STRIP_MONO_MONITOR, 0, 0}, {CHANNEL_STRIP_MAIN, 6, 0},
    };
    for (const auto& c : colours)
        EXPECT_EQ(c.mColour, mCore->GetChannelColour(c.mType, UBYTE(c.mNumber))) << c.mType << " " << c.mNumber;
    EXPECT_EQ(nullptr, mCore->GetChannelName(CHANNEL_STRIP_DCA, 30));

    mCore->SetChannelColour(CHANNEL_STRIP_FX_RETURN, 3, 7);
    mCore->SetChannelColour(CHANNEL_STRIP_FX_RETURN, 4, 8);
    EXPECT_EQ(7, mCore->GetChannelColour(CHANNEL_STRIP_FX_RETURN, 3));
    EXPECT_EQ(2, mCore->GetChannelColour(CHANNEL_STRIP_FX_RETURN, 4));
}

TEST_F(AudioCoreVNChangesTest, ExpanderStatusOutsideTheRackIsReported)
{
    cLogCapture log;
    mCore->VarlinDeviceStatusChanged(3, 1, 1);
    EXPECT_FALSE(log.Contains("Unhandled Varlin Status Changed"));
    mCore->VarlinDeviceStatusChanged(5, 1, 1);
    EXPECT_TRUE(log.Contains("Unhandled Varlin Status Changed 5"));
}

// While the editor mirrors a real unit, that unit follows the pans; they come back after.
TEST_F(AudioCoreVNChangesTest, SuppressedLocalLinksSuspendFollowPan)
{
    ASSERT_NE(nullptr, mCore->GetFollowPanSettings());
    mCore->SetLocalLinksSuppressed(true);
    EXPECT_TRUE(mCore->GetFollowPanSettings()->IsSuspended());
    EXPECT_TRUE(mCore->GetGangingMaster()->AreLinksSuspended());
    mCore->SetLocalLinksSuppressed(false);
    EXPECT_FALSE(mCore->GetFollowPanSettings()->IsSuspended());
    EXPECT_FALSE(mCore->GetGangingMaster()->AreLinksSuspended());
}

TEST_F(AudioCoreVNChangesTest, GangsAndFXReturnsAnswerTheirStatusAndTheMIDISetters)
{
    cRecordingObject asker("Asker");
    cFXMixer* fx = mCore->GetFXMixerDriver()->GetFXMixer();
    for (const cNetObject* object : {static_cast<const cNetObject*>(fx),
                                     static_cast<const cNetObject*>(mCore->GetGangingMaster())})
        Send(MakeMessage(object->GetHandle(), M_ALL_GET_CURRENT_STORE, 0, asker.GetHandle()));
    Drain();
    const std::vector<cJXNetMessage> replies = ReceivedWithMethod(asker, M_REPLY_OK);
    ASSERT_EQ(2u, replies.size());
    EXPECT_EQ(3116, replies[0].mLength);
    EXPECT_EQ(481, replies[1].mLength);

    // FX return 2 is channels 4 and 5; the MIDI manager hands over channel 4.
    mCore->SetFXReturnFaderLevel(4, 0x8000);
    mCore->SetFXReturnMute(4, true);
    mCore->SetFXReturnSendLevel(5, 12, 0x8000);
    mCore->SetFXReturnDCAAssignment(4, 3, true);
    EXPECT_EQ(0, fx->GetRecord(5).mFader.mCurrent);
    EXPECT_TRUE(fx->IsMuted(5));
    EXPECT_EQ(0, fx->GetRecord(4).mSendLevel[12].mCurrent);
    EXPECT_EQ(1, fx->GetRecord(5).mDCAAssign[3]);

    mCore->SetFXMixerFlag(6, 0);
    EXPECT_FALSE(mCore->GetFXMixerDriver()->IsReturnEnabled(6));
    mCore->SetFXMixerFlag(6, 1);
    EXPECT_TRUE(mCore->GetFXMixerDriver()->IsReturnEnabled(6));
}

TEST_F(AudioCoreVNChangesTest, TheMIDISettersAndFlagsOfTheFXSendsReachTheFXSendMixer)
{
    cFXSendMixerDriver* driver = mCore->GetFXSendMixerDriver();
    cFXSendMixer* mixer = driver->GetFXSendMixer();
    cRecordingObject ui("UI", 1);
    SubscribeLocal(*mixer, ui, cFXSendMixer::M_LEVEL + 5);
    Drain();
    ui.Clear();
    mCore->SetFXSendFaderLevel(5, 0x8000);
    mCore->SetFXSendMute(5, true);
    mCore->SetFXSendDCAAssignment(5, 9, true);
    Drain();
    EXPECT_EQ(0, mixer->GetRecord(5).mLevel.mCurrent);
    EXPECT_EQ(1, mixer->GetRecord(5).mMute);
    EXPECT_EQ(1, mixer->GetRecord(5).mDCAAssign[9]);
    ASSERT_EQ(1u, ReceivedWithMethod(ui, cFXSendMixer::M_LEVEL + 5).size());
    EXPECT_EQ(0x8000, ReceivedWithMethod(ui, cFXSendMixer::M_LEVEL + 5)[0].GetUWORD(0));

    mCore->SetFXSendFlag(5, 0);
    EXPECT_FALSE(driver->IsSendEnabled(5));
    mCore->SetFXSendFlag(5, 1);
    EXPECT_TRUE(driver->IsSendEnabled(5));

    // While the links are suppressed the send's fade stands still.
    cJXNetMessage fade = MakeMessage(mixer->GetHandle(), cFXSendMixer::M_LEVEL + 6, 4, 0);
    fade.SetUWORD(0x8000, 0);
    fade.SetUWORD(8, 2);
    Send(fade);
    Drain();
    const GAIN start = mixer->GetRecord(6).mLevel.mCurrent;
    mCore->SetLocalLinksSuppressed(true);
    for (int t = 0; t < 8; ++t)
        mixer->ActionTick();
    EXPECT_EQ(start, mixer->GetRecord(6).mLevel.mCurrent);
    mCore->SetLocalLinksSuppressed(false);
    for (int t = 0; t < 8; ++t)
        mixer->ActionTick();
    EXPECT_NE(start, mixer->GetRecord(6).mLevel.mCurrent);

    // A listen point on bus 0 cuts the FX sends' feed to it; off gives it back.
    cMonitorManager* monitor = mCore->GetMonitorManagerDriver()->GetMonitorManager();
    cJXNetMessage point = MakeMessage(monitor->GetHandle(), cMonitorManager::M_LISTEN_POINT + 0, 4, 0);
    point.SetUBYTE(8, 0);
    point.SetUBYTE(0, 1);
    point.SetUBYTE(5, 2);
    point.SetUBYTE(5, 3);
    Send(point);
    Drain();
    EXPECT_TRUE(mixer->IsPAFLCut(0));
    EXPECT_FALSE(mixer->IsPAFLCut(1));
}

TEST_F(AudioCoreVNChangesTest, TheMIDISettersOfTheMixesReachTheMixMixer)
{
    cMixMixer* mixer = mCore->GetMixMixerDriver()->GetMixMixer();
    cRecordingObject ui("UI", 1);
    SubscribeLocal(*mixer, ui, cMixMixer::M_FADER + 2);
    Drain();
    ui.Clear();
    mCore->SetMixFaderLevel(2, 0x8000);
    mCore->SetMixMute(2, true);
    mCore->SetMixMainAssignment(2, true);
    mCore->SetMixDCAAssignment(2, 7, true);
    mCore->SetMixSendLevel(2, 12, 0x7F00);
    mCore->SetMixMatrixSendLevel(2, 40, 0x7E00);
    Drain();
    const cMixMixer::sMixAttributes& r = mixer->GetRecord(2);
    EXPECT_EQ(0, r.mFader.mCurrent);
    EXPECT_EQ(1, r.mMute);
    EXPECT_EQ(1, r.mMainAssign);
    EXPECT_EQ(1, r.mDCAAssign[7]);
    EXPECT_EQ(-256, r.mAuxSendLevel[12].mCurrent);
    EXPECT_EQ(-512, r.mMatrixSendLevel[40].mCurrent);
    // Each is announced on its own method.
    ASSERT_EQ(1u, ReceivedWithMethod(ui, cMixMixer::M_FADER + 2).size());
    EXPECT_EQ(0x8000, ReceivedWithMethod(ui, cMixMixer::M_FADER + 2)[0].GetUWORD(0));
}

TEST_F(AudioCoreVNChangesTest, TheMIDISettersOfTheDCAsAndTheUnitLinkReachTheDCAObject)
{
    cDCALevelsAndMutes* dca = mCore->GetDCALevelsAndMutes();
    ASSERT_NE(nullptr, dca);
    mCore->SetDCALevel(3, 0x8000 - 1280);
    mCore->SetDCAMute(3, true);
    // A mute group holds its fader at 0 dB.
    mCore->SetDCALevel(26, 0x4000);
    Drain();
    EXPECT_EQ(-1280, dca->GetRecord(3).mLevel.mCurrent);
    EXPECT_EQ(1, dca->GetRecord(3).mMute);
    EXPECT_EQ(0, dca->GetRecord(26).mLevel.mCurrent);

    // Linked to a unit, a fade stands still until the link is gone.
    cJXNetMessage fade = MakeMessage(dca->GetHandle(), cDCALevelsAndMutes::M_LEVEL + 3, 4, 0);
    fade.SetUWORD(0x8000, 0);
    fade.SetUWORD(8, 2);
    Send(fade);
    Drain();
    mCore->SetLocalLinksSuppressed(true);
    for (int t = 0; t < 8; ++t)
        dca->ActionTick();
    EXPECT_EQ(-1280, dca->GetRecord(3).mLevel.mCurrent);
    mCore->SetLocalLinksSuppressed(false);
    for (int t = 0; t < 40; ++t)
        dca->ActionTick();
    EXPECT_EQ(0, dca->GetRecord(3).mLevel.mCurrent);
}

TEST_F(AudioCoreVNChangesTest, ThePatchBayReportsItsInsertsAndTakesThePatchSafes)
{
    cChannelMapper* mapper = mCore->GetChannelMapper();
    ASSERT_NE(nullptr, mapper);
    cJXNetMessage insertB = MakeMessage(mapper->GetHandle(), cChannelMapper::M_INSERT_B_SOURCES, 3 * 128);
    for (UWORD c = 0; c < 128; ++c)
        insertB.SetUBYTE(20, static_cast<UWORD>(3 * c));
    insertB.SetUBYTE(39, 3 * 9); // a dynamics unit's output: an internal return
    insertB.SetUWORD(4, 3 * 9 + 1);
    Send(insertB);
    Drain();
    EXPECT_TRUE(mCore->GetInputChannel(9)->GetInsert2Driver()->GetInsert()->IsAssigned());
    EXPECT_TRUE(mCore->GetInputChannel(9)->GetInsert2Driver()->GetInsert()->IsInternalReturn());
    EXPECT_FALSE(mCore->GetInputChannel(8)->GetInsert2Driver()->GetInsert()->IsAssigned());

    cFilter filter;
    filter.GetGlobalRecord()[1] = 1;
    filter.GetGlobalRecord()[3] = 1;
    mCore->SetSceneSafes(filter, 0);
    EXPECT_FALSE(mapper->GetSceneSafe(0));
    EXPECT_TRUE(mapper->GetSceneSafe(1));
    EXPECT_FALSE(mapper->GetSceneSafe(2));
    EXPECT_TRUE(mapper->GetSceneSafe(3));

    // A pair linked through the identification is checked: local inputs 5 and 6 are no pair.
    cJXNetMessage inputs = MakeMessage(mapper->GetHandle(), cChannelMapper::M_INPUT_SOURCES, 3 * 128);
    for (UWORD c = 0; c < 128; ++c)
        inputs.SetUWORD(static_cast<UWORD>(c & 63), static_cast<UWORD>(3 * c + 1));
    inputs.SetUWORD(5, 3 * 40 + 1);
    inputs.SetUWORD(6, 3 * 41 + 1);
    Send(inputs);
    Drain();
    SetPair(20, true);
    EXPECT_EQ(20u, mapper->GetInputChannelSource(40).mSourceType);
    EXPECT_EQ(20u, mapper->GetInputChannelSource(41).mSourceType);
}

TEST_F(AudioCoreVNChangesTest, ThePatchBaysFXUnitFlagsReachTheMixersAndTheUnits)
{
    cChannelMapper* mapper = mCore->GetChannelMapper();
    ASSERT_NE(nullptr, mapper);
    // Unit 0 fed from an insert send works in line; unit 1 fed from its FX send is an effect.
    const UWORD entries = cChannelMapper::GetListLength(cChannelMapper::LIST_FX_INPUTS);
    cJXNetMessage message = MakeMessage(mapper->GetHandle(), cChannelMapper::M_FX_UNIT_INPUTS,
                                        static_cast<UWORD>(3 * entries));
    for (UWORD i = 0; i < entries; ++i)
    {
        sAudioSource source = mapper->GetStoredSource(cChannelMapper::LIST_FX_INPUTS, i);
        if (i == 0)
            source = {8, 0};
        else if (i == 2)
            source = {29, 1};
        message.SetUBYTE(static_cast<UBYTE>(source.mSourceType), static_cast<UWORD>(3 * i));
        message.SetUWORD(source.mSourceNumber, static_cast<UWORD>(3 * i + 1));
    }
    Send(message);
    Drain();
    EXPECT_TRUE(mapper->GetFXInsert(0));
    EXPECT_EQ(0, mCore->GetFXManagerDriver(0)->GetWetDryBypass());
    EXPECT_FALSE(mCore->GetFXMixerDriver()->IsReturnEnabled(0));
    EXPECT_EQ(1, mCore->GetFXManagerDriver(1)->GetWetDryBypass());
    EXPECT_TRUE(mCore->GetFXMixerDriver()->IsReturnEnabled(1));
    EXPECT_TRUE(mCore->GetFXSendMixerDriver()->IsSendEnabled(1));
    EXPECT_FALSE(mCore->GetFXSendMixerDriver()->IsSendEnabled(0));
}
