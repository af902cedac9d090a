// The rack's scene safes: a set kept in parameter memory, written by blocks and all-safe
// switches, with summaries told to the screens and the status run of a show.
#include "StageBox/Core/SceneSafeManager.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>

namespace
{
using cFilter = cStageBoxSceneSafesOrRecallFilter;
using cSafes = cSceneSafeManager;

int CountSet(const cFilter& filter)
{
    const UBYTE* data = filter.GetData();
    return std::accumulate(data, data + sizeof(cFilter), 0);
}

const UBYTE* InputBytes(const cFilter& f, int i) { return reinterpret_cast<const UBYTE*>(&f.mInputs[i]); }
const UBYTE* ReturnBytes(const cFilter& f, int r) { return reinterpret_cast<const UBYTE*>(&f.mFXReturns[r]); }

bool AllSet(const UBYTE* bytes, size_t size)
{
    return std::all_of(bytes, bytes + size, [](UBYTE b) { return b == 1; });
}
} // namespace

class SceneSafeManagerTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mMemory = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x40000, false, true);
        mSafes = std::make_unique<cSafes>("Scene safe manager", mMemory.get());
        mSafes->SetConfigurationSources(&mMixer, &mInputs);
        mScreen = std::make_unique<cRecordingObject>("Safes Screen");
    }
    void TearDown() override
    {
        mScreen.reset();
        mSafes.reset();
        mMemory.reset();
        cRegistryFixture::TearDown();
    }
    void Subscribe(UWORD parameter)
    {
        SubscribeLocally(mSafes.get(), parameter, mScreen.get());
        Drain();
    }
    void SendValue(UWORD method, UBYTE value, UWORD source = 0, UWORD connection = 0)
    {
        cJXNetMessage message = MakeMessage(mSafes->GetHandle(), method, 1, source, connection);
        message.SetUBYTE(value, 0);
        Send(message);
        Drain();
    }
    void SendMessage(cJXNetMessage message, UWORD method, UWORD source = 0)
    {
        message.mDestination = mSafes->GetHandle();
        message.mMethod = method;
        message.mSource = source;
        message.mConnectionId = 0;
        Send(message);
        Drain();
    }
    // What the screen was told, without the answers to its subscriptions.
    std::vector<UWORD> Methods()
    {
        std::vector<UWORD> methods;
        for (UWORD m : mScreen->ReceivedMethods())
            if (m >= PARAMETER_BASE)
                methods.push_back(m);
        return methods;
    }

    cLogCapture mLog;
    QTemporaryDir mFolder;
    sMixerConfigurationSettings mMixer;
    sInputConfigurationSettings mInputs;
    std::unique_ptr<cNonVolatileStorageManager> mMemory;
    std::unique_ptr<cSafes> mSafes;
    std::unique_ptr<cRecordingObject> mScreen;
};

TEST_F(SceneSafeManagerTest, FreshMemoryHoldsOnlyThePatchingFlagAndTheSetSurvivesARestart)
{
    EXPECT_EQ(1, CountSet(mSafes->GetSceneSafes()));
    EXPECT_EQ(1, mSafes->GetSceneSafes().GetGlobalRecord()[3]);

    SendValue(cSafes::P_RACK_SOCKET_SAFE + 4, 7); // any non-zero value is one
    EXPECT_EQ(1, mSafes->GetSceneSafes().GetGlobalRecord()[35 + 4]);

    // Built again on the same memory file, as after a restart.
    mSafes.reset();
    mMemory = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x40000, false, true);
    mSafes = std::make_unique<cSafes>("Scene safe manager", mMemory.get());
    EXPECT_EQ(2, CountSet(mSafes->GetSceneSafes()));
    EXPECT_EQ(1, mSafes->GetSceneSafes().GetGlobalRecord()[35 + 4]);
}

TEST_F(SceneSafeManagerTest, APairsFirstChannelSetsBothAndTheSecondOnlyItself)
{
    mInputs.mStereo[0] = 1; // inputs 1 and 2
    SendValue(cSafes::P_INPUT_ALL_SAFE + 1, 1);
    EXPECT_FALSE(AllSet(InputBytes(mSafes->GetSceneSafes(), 0), cFilter::INPUT_RECORD_SIZE));
    EXPECT_TRUE(AllSet(InputBytes(mSafes->GetSceneSafes(), 1), cFilter::INPUT_RECORD_SIZE));

    SendValue(cSafes::P_INPUT_ALL_SAFE + 1, 0);
    SendValue(cSafes::P_INPUT_ALL_SAFE + 0, 1);
    EXPECT_TRUE(AllSet(InputBytes(mSafes->GetSceneSafes(), 0), cFilter::INPUT_RECORD_SIZE));
    EXPECT_TRUE(AllSet(InputBytes(mSafes->GetSceneSafes(), 1), cFilter::INPUT_RECORD_SIZE));
    EXPECT_EQ(0, InputBytes(mSafes->GetSceneSafes(), 2)[0]);
}

TEST_F(SceneSafeManagerTest, AReturnPairIsSetFromItsFirstReturnAndReportsOnlyThere)
{
    Subscribe(cSafes::P_FX_RETURN_ALL_SAFE + 2);
    Subscribe(cSafes::P_FX_RETURN_ALL_SAFE + 3);
    Subscribe(cSafes::P_FX_RETURN_BLOCK);

    SendValue(cSafes::P_FX_RETURN_ALL_SAFE + 2, 1);
    EXPECT_TRUE(AllSet(ReturnBytes(mSafes->GetSceneSafes(), 2), 486));
    EXPECT_TRUE(AllSet(ReturnBytes(mSafes->GetSceneSafes(), 3), 486));
    EXPECT_EQ(0, ReturnBytes(mSafes->GetSceneSafes(), 4)[0]);

    const std::vector<UWORD> methods = Methods();
    EXPECT_EQ(1, std::count(methods.begin(), methods.end(), UWORD(cSafes::P_FX_RETURN_BLOCK)));
    EXPECT_EQ(0, std::count(methods.begin(), methods.end(), UWORD(cSafes::P_FX_RETURN_ALL_SAFE + 3)));
    // The switch's own message comes back as the relay after its summary.
    EXPECT_EQ(2, std::count(methods.begin(), methods.end(), UWORD(cSafes::P_FX_RETURN_ALL_SAFE + 2)));
}

TEST_F(SceneSafeManagerTest, AChangedSocketInTheGlobalBlockIsToldOnceBeforeTheBlock)
{
    Subscribe(cSafes::P_RACK_SOCKET_SAFE + 9);
    Subscribe(cSafes::P_RACK_SOCKET_SAFE + 10);
    Subscribe(cSafes::P_GLOBAL_BLOCK);

    cFilter edited = mSafes->GetSceneSafes();
    edited.GetGlobalRecord()[35 + 9] = 1;
    cJXNetMessage block;
    edited.AddGlobalSceneSafesOrRecallFilterToJXNetMessage(block);
    SendMessage(block, cSafes::P_GLOBAL_BLOCK);

    const std::vector<UWORD> expected = {UWORD(cSafes::P_RACK_SOCKET_SAFE + 9), UWORD(cSafes::P_GLOBAL_BLOCK)};
    EXPECT_EQ(expected, Methods());
    EXPECT_EQ(1, mSafes->GetSceneSafes().GetGlobalRecord()[35 + 9]);

    // A block too short to hold the global record changes nothing.
    mScreen->Clear();
    SendMessage(cJXNetMessage(10), cSafes::P_GLOBAL_BLOCK);
    EXPECT_TRUE(Methods().empty());
    EXPECT_EQ(1, mSafes->GetSceneSafes().GetGlobalRecord()[35 + 9]);
}

TEST_F(SceneSafeManagerTest, AStatusRunBelongsToItsSenderAndEndsOnTheCurrentConfiguration)
{
    mMixer.mMonoGroups = 4;
    mMixer.mMainMixMode = MAIN_MIX_MODE_LR;

    cFilter status;
    status.Clear();
    status.GetGlobalRecord()[35] = 1;
    sMixerConfigurationSettings other;
    other.mStereoAuxes = 8;
    status.mMixerConfiguration = other;

    cJXNetMessage m(1);
    m.SetUBYTE(2, 0);
    SendMessage(m, M_ALL_SET_CURRENT_STORE, 5);
    EXPECT_TRUE(mLog.Contains("Version mismatch"));
    EXPECT_EQ(0, mSafes->GetStatusCounter());

    m.SetUBYTE(1, 0);
    SendMessage(m, M_ALL_SET_CURRENT_STORE, 5);
    ASSERT_EQ(1, mSafes->GetStatusCounter());
    cJXNetMessage part;
    status.AddInputSceneSafesOrRecallFilterToJXNetMessage(part);
    SendMessage(part, M_ALL_SET_CURRENT_STORE, 5);
    // Another sender cannot step in meanwhile.
    status.AddMixSceneSafesOrRecallFilterToJXNetMessage(part);
    SendMessage(part, M_ALL_SET_CURRENT_STORE, 6);
    EXPECT_EQ(2, mSafes->GetStatusCounter());

    SendMessage(part, M_ALL_SET_CURRENT_STORE, 5);
    status.AddFXUnitSceneSafesOrRecallFilterToJXNetMessage(part);
    SendMessage(part, M_ALL_SET_CURRENT_STORE, 5);
    status.AddFXSendSceneSafesOrRecallFilterToJXNetMessage(part);
    SendMessage(part, M_ALL_SET_CURRENT_STORE, 5);
    status.AddFXReturnSceneSafesOrRecallFilterToJXNetMessage(part);
    SendMessage(part, M_ALL_SET_CURRENT_STORE, 5);
    status.AddDCASceneSafesOrRecallFilterToJXNetMessage(part);
    SendMessage(part, M_ALL_SET_CURRENT_STORE, 5);
    status.AddGlobalSceneSafesOrRecallFilterToJXNetMessage(part);
    SendMessage(part, M_ALL_SET_CURRENT_STORE, 5);
    status.AddMixerConfigurationToJXNetMessage(part);
    SendMessage(part, M_ALL_SET_CURRENT_STORE, 5);

    EXPECT_EQ(0, mSafes->GetStatusCounter());
    EXPECT_EQ(1, mSafes->GetSceneSafes().GetGlobalRecord()[35]);
    EXPECT_EQ(0, mSafes->GetSceneSafes().GetGlobalRecord()[3]);
    EXPECT_TRUE(mSafes->GetSceneSafes().GetMixerConfiguration() == mMixer);

    // A part of the wrong length ends the run.
    m.SetUBYTE(1, 0);
    SendMessage(m, M_ALL_SET_CURRENT_STORE, 5);
    SendMessage(cJXNetMessage(3), M_ALL_SET_CURRENT_STORE, 5);
    EXPECT_EQ(0, mSafes->GetStatusCounter());

    // So does the loss of the sender's connection.
    SendMessage(m, M_ALL_SET_CURRENT_STORE, 5);
    ASSERT_EQ(1, mSafes->GetStatusCounter());
    mSafes->RemoveConnection(0, true);
    EXPECT_EQ(0, mSafes->GetStatusCounter());
}

TEST_F(SceneSafeManagerTest, TheStatusIsNineMessagesEndingWithTheSetsConfiguration)
{
    Send(MakeMessage(mSafes->GetHandle(), M_ALL_GET_CURRENT_STORE, 0, mScreen->GetHandle()));
    Drain();
    const std::vector<cJXNetMessage> replies = mScreen->Received();
    ASSERT_EQ(9u, replies.size());
    const UWORD lengths[9] = {1,
                              cFilter::GetInputMessageSize(),
                              cFilter::GetMixMessageSize(),
                              cFilter::GetFXUnitMessageSize(),
                              cFilter::GetFXSendMessageSize(),
                              cFilter::GetFXReturnMessageSize(),
                              cFilter::GetDCAMessageSize(),
                              cFilter::GetGlobalMessageSize(),
                              cFilter::GetMixerConfigurationMessageSize()};
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(M_REPLY_OK, replies[i].mMethod) << i;
        EXPECT_EQ(lengths[i], replies[i].mLength) << i;
    }
    EXPECT_EQ(1, replies[0].GetUBYTE(0));
}

TEST_F(SceneSafeManagerTest, AStereoFXSendFindsItsPartnerByItsBusNumber)
{
    mMixer.mMonoGroups = 2;
    mMixer.mMonoFXSends = 2;
    mMixer.mStereoFXSends = 1;
    const sChannelStripKey key = mMixer.GetFXChannelStripKey(2);
    const int bus = mMixer.GetBusNumberForMix(key);
    ASSERT_TRUE(mMixer.IsMixNumberLeftSide(static_cast<UBYTE>(bus)));

    ASSERT_NE(2, bus);
    SendValue(cSafes::P_FX_SEND_ALL_SAFE + 2, 1);
    const cFilter& safes = mSafes->GetSceneSafes();
    for (int base : {67, 131, 195})
    {
        EXPECT_EQ(1, InputBytes(safes, 0)[base + bus]) << base;
        EXPECT_EQ(1, InputBytes(safes, 0)[base + bus + 1]) << base;
        EXPECT_EQ(0, InputBytes(safes, 0)[base + bus + 2]) << base;
        EXPECT_EQ(0, InputBytes(safes, 0)[base + 1]) << base; // a mono group
    }
    // Groups route into the send; other mixes are left alone.
    EXPECT_EQ(1, reinterpret_cast<const UBYTE*>(&safes.mMixes[0])[8 + bus]);
    EXPECT_EQ(0, reinterpret_cast<const UBYTE*>(&safes.mMixes[bus])[8 + bus]);
}

TEST_F(SceneSafeManagerTest, AMixAllSafeTakesTheSendsIntoItAndAnUnknownMixOnlyItself)
{
    mMixer.mMonoGroups = 2;
    mMixer.mMonoAuxes = 2;
    const int aux = mMixer.GetNumberOfMixChannel(CHANNEL_STRIP_MONO_AUX, 1);
    SendValue(cSafes::P_MIX_ALL_SAFE + aux, 1);
    const cFilter& safes = mSafes->GetSceneSafes();
    for (int base : {67, 131, 195})
    {
        EXPECT_EQ(1, InputBytes(safes, 127)[base + aux]) << base;
        EXPECT_EQ(1, ReturnBytes(safes, 31)[base + aux]) << base;
        EXPECT_EQ(0, InputBytes(safes, 0)[base + aux - 1]) << base;
    }
    for (int base : {8, 72, 136})
        EXPECT_EQ(1, reinterpret_cast<const UBYTE*>(&safes.mMixes[0])[base + aux]) << base;
    EXPECT_EQ(0, InputBytes(safes, 0)[3 + aux]); // group routing is not the aux's

    const int before = CountSet(mSafes->GetSceneSafes());
    SendValue(cSafes::P_MIX_ALL_SAFE + 60, 1);
    EXPECT_TRUE(mLog.Contains("Unhandled Channel Type for Mix Channel 60"));
    // Three bytes of that record were set by the aux already.
    EXPECT_EQ(before + static_cast<int>(cFilter::MIX_RECORD_SIZE) - 3, CountSet(mSafes->GetSceneSafes()));
    EXPECT_TRUE(AllSet(reinterpret_cast<const UBYTE*>(&safes.mMixes[60]), cFilter::MIX_RECORD_SIZE));
}
