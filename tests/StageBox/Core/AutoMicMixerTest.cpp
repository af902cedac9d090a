#include "StageBox/Core/AutoMicMixer.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/CoeffLookup.h"
#include "KQXCommon/FilterCoefficients.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "StageBox/Core/MeterTable.h"
#include "StageBox/Core/QuentaIdentification.h"

#include "Processing/ProcessingFixture.h"
#include "support/WaitFor.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

namespace
{
using A = cAutoMicMixer;

// Levels in dB by input; every other input reads silence.
typedef std::map<int, double> tLevels;

class AutoMicMixerTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        mMeterTable = std::make_unique<cMeterTable>();
        mUI = Make<cRecordingObject>("UI", 1);
        mSender = Make<cRecordingObject>("Sender", 1);
        mSender->mEchoSets = false;
    }
    void TearDown() override
    {
        gQuentaIdentification = nullptr;
        cProcessingFixture::TearDown();
        mMeterTable.reset();
    }

    A* MakeMixer()
    {
        mAMM = Make<A>(mStorage.get(), mInput, &mInputProc, &mRack.mManager);
        for (UWORD m = A::P_GAIN_BLOCK; m <= A::P_PAFL_SOURCE; ++m)
            SubscribeLocal(*mAMM, *mUI, m);
        Drain();
        ClearDevice();
        mUI->Clear();
        mLog.Clear();
        return mAMM;
    }
    void Restart()
    {
        Destroy(mAMM);
        OpenStorage();
        MakeMixer();
    }

    void Set(UWORD method, const cPayload& payload) { Deliver(*mAMM, method, payload, mSender->GetHandle()); }
    void SetByte(UWORD method, int value) { Set(method, cPayload().Byte(value)); }
    void SetWord(UWORD method, int value) { Set(method, cPayload().Word(value)); }
    void SetGain(UWORD method, int gain) { SetWord(method, SWORDToUWORD(static_cast<SWORD>(gain))); }
    // The channel list with the given filled filled and the rest empty.
    void SetList(const std::map<int, int>& filled)
    {
        cPayload payload;
        for (int s = 0; s < A::SLOTS; ++s)
            payload.Word(filled.count(s) != 0 ? filled.at(s) : 0xFFFF);
        Set(A::P_CHANNEL_LIST, payload);
    }

    // Values the UI heard on a method, in order (a byte, or a word for two-byte messages).
    std::vector<int> Heard(UWORD method, cRecordingObject* recorder = nullptr)
    {
        std::vector<int> values;
        for (const cJXNetMessage& m : ReceivedWithMethod(recorder != nullptr ? *recorder : *mUI, method))
            values.push_back(m.mLength == 1 ? m.GetUBYTE(0) : m.mLength == 2 ? m.GetUWORD(0) : -m.mLength);
        return values;
    }
    std::vector<UWORD> HeardList()
    {
        std::vector<cJXNetMessage> lists = ReceivedWithMethod(*mUI, A::P_CHANNEL_LIST);
        std::vector<UWORD> list;
        if (lists.empty())
            return list;
        for (int s = 0; s < A::SLOTS; ++s)
            list.push_back(lists.back().GetUWORD(static_cast<UWORD>(2 * s)));
        return list;
    }

    // A level block: a 2-byte header and 128 six-byte records, the level in the last three.
    std::vector<UBYTE> Block(const tLevels& levels)
    {
        std::vector<UBYTE> block(A::LEVEL_BLOCK_SIZE, 0);
        const SWORD* table = mMeterTable->Get();
        for (const auto& level : levels)
        {
            const int target = static_cast<int>(std::lround(level.second * 256));
            int best = 1;
            for (int k = 1; k < static_cast<int>(METER_TABLE_ENTRIES); ++k)
                if (std::abs(table[k] - target) < std::abs(table[best] - target))
                    best = k;
            const ULONG raw = static_cast<ULONG>(2 * best) << 6;
            UBYTE* record = block.data() + 2 + 6 * level.first;
            record[3] = static_cast<UBYTE>(raw >> 16);
            record[4] = static_cast<UBYTE>(raw >> 8);
            record[5] = static_cast<UBYTE>(raw);
        }
        return block;
    }
    // One pass on this thread: the manager's period comes round with both blocks scripted.
    void Pass(const tLevels& activity, const tLevels& level)
    {
        mRack.mDevice.ScriptRead(Block(activity));
        mRack.mDevice.ScriptRead(Block(level));
        mRack.mManager.TickDrivers();
    }
    GAIN Applied(int input) const { return mAMM->GetUSBMembers().mAppliedGain[input]; }
    int64_t GainWord(int input) { return InputWord(static_cast<UWORD>(128 * input)); }
    static int64_t Q28(GAIN gain) { return Masked(cCoeffLookup::GetCoeffQ28(gain, 0, 0)); }
    // The gain block the tick sends, or empty when it sends none.
    std::vector<GAIN> TickedGainBlock()
    {
        mUI->Clear();
        mAMM->ActionTick();
        Drain();
        std::vector<cJXNetMessage> sent = ReceivedWithMethod(*mUI, A::P_GAIN_BLOCK);
        std::vector<GAIN> gains;
        if (!sent.empty())
            for (int i = 0; i < A::INPUTS; ++i)
                gains.push_back(sent.back().GetSWORD(static_cast<UWORD>(2 * i)));
        return gains;
    }
    // Inputs 0..count-1 in AMM 0's first filled, with best mic off so the plain gate runs.
    void ThreeMembersNoBestMic(int count = 3)
    {
        std::map<int, int> filled;
        for (int i = 0; i < count; ++i)
            filled[i] = i;
        SetList(filled);
        SetByte(A::P_BEST_MIC_ON + 0, 0);
        mRack.mManager.TickDrivers(); // settles the assignment
    }

    std::unique_ptr<cMeterTable> mMeterTable;
    sInputConfigurationSettings mInput;
    cRecordingObject* mUI = nullptr;
    cRecordingObject* mSender = nullptr;
    A* mAMM = nullptr;
};

// ---------------------------------------------------------------------------------------
// The parameter model.

TEST_F(AutoMicMixerTest, AFreshMixerStoresItsDefaultsBetweenGuardsAndKeepsChangesOverARestart)
{
    MakeMixer();
    const A::sCrossThreadMembers& r = mAMM->GetSyscallMembers();
    EXPECT_EQ(2, r.mNumberOfAMMs);
    EXPECT_EQ(-10240, r.mDepth);
    EXPECT_EQ(150, r.mHold);
    EXPECT_EQ(-2560, r.mChairOverride);
    EXPECT_EQ(5, r.mChairThresholdIndex);
    EXPECT_EQ(-10240, r.mChairThreshold);
    EXPECT_EQ(10699, mAMM->GetSideChainHPF());
    EXPECT_EQ(56622, mAMM->GetSideChainLPF());
    for (int n = 0; n < A::AMMS; ++n)
    {
        EXPECT_EQ(-1, r.mSolo[n]);
        EXPECT_EQ(1, r.mBestMicOn[n]);
    }

    // The block in the memory file: 62 4A, the fields in order, 8F 2B.
    const std::vector<cNonVolatileStorageManager::sAllocation>& trace = mStorage->GetAllocationTrace();
    std::vector<cNonVolatileStorageManager::sAllocation> block;
    for (const auto& a : trace)
        if (a.mName == "AutoMicMixer")
            block.push_back(a);
    ASSERT_EQ(20u, block.size());
    const UBYTE* memory = mStorage->GetStartAddress();
    EXPECT_EQ(0x62, memory[block.front().mOffset]);
    EXPECT_EQ(0x4A, memory[block.front().mOffset + 1]);
    EXPECT_EQ(0x8F, memory[block.back().mOffset]);
    EXPECT_EQ(0x2B, memory[block.back().mOffset + 1]);
    const size_t sizes[] = {2, 128, 128, 8, 1, 2, 2, 2, 2, 1, 256, 128, 2, 4, 2, 4, 1, 1, 1, 2};
    for (size_t i = 0; i < block.size(); ++i)
        EXPECT_EQ(sizes[i], block[i].mSize) << i;

    SetList({{40, 5}});
    SetGain(A::P_DEPTH, -7680);
    SetByte(A::P_PAFL_SOURCE, 3);
    Restart();
    EXPECT_EQ(5, mAMM->GetSyscallMembers().mChannelList[40]);
    EXPECT_EQ(1, mAMM->GetSyscallMembers().mOn[5]);
    EXPECT_EQ(1, mAMM->GetSyscallMembers().mAMM[5]);
    EXPECT_EQ(-7680, mAMM->GetSyscallMembers().mDepth);
    EXPECT_EQ(3, mAMM->GetPAFLSourcePoint());

    // A stored count the object cannot hold brings the defaults back.
    UBYTE* memoryNow = mStorage->GetStartAddress();
    memoryNow[block[17].mOffset] = 3;
    Restart();
    EXPECT_EQ(2, mAMM->GetSyscallMembers().mNumberOfAMMs);
    EXPECT_EQ(0xFFFF, mAMM->GetSyscallMembers().mChannelList[40]);
    EXPECT_EQ(-10240, mAMM->GetSyscallMembers().mDepth);
    // So does a list entry beyond the inputs.
    SetList({{3, 9}});
    memoryNow = mStorage->GetStartAddress();
    memoryNow[block[1].mOffset + 6] = 200;
    memoryNow[block[1].mOffset + 7] = 0;
    Restart();
    EXPECT_EQ(0xFFFF, mAMM->GetSyscallMembers().mChannelList[3]);
}

TEST_F(AutoMicMixerTest, ValuesAreStoredInTheirWireForms)
{
    MakeMixer();
    const A::sCrossThreadMembers& r = mAMM->GetSyscallMembers();
    // Priorities within 0.2 dB of 0 dB are 0.
    SetWord(A::P_PRIORITY + 4, 0x8020);
    EXPECT_EQ(0, r.mPriority[4]);
    SetWord(A::P_PRIORITY + 4, 0x8034);
    EXPECT_EQ(52, r.mPriority[4]);

    struct sThreshold
    {
        int mWire;
        int mIndex; // -1: refused, the stored one re-sent
    };
    const sThreshold thresholds[] = {{0x8050, 5}, {0x8010, 1}, {0x80A0, 10}, {0x7FF0, -1}, {0x80B0, -1}};
    for (const sThreshold& t : thresholds)
    {
        SetWord(A::P_CHAIR_THRESHOLD, 0x8050);
        mUI->Clear();
        SetWord(A::P_CHAIR_THRESHOLD, t.mWire);
        if (t.mIndex < 0)
        {
            EXPECT_EQ(5, r.mChairThresholdIndex) << t.mWire;
            EXPECT_EQ(std::vector<int>{0x8050}, Heard(A::P_CHAIR_THRESHOLD)) << t.mWire;
        }
        else
        {
            EXPECT_EQ(t.mIndex, r.mChairThresholdIndex) << t.mWire;
            EXPECT_EQ(A::ChairThresholdFromIndex(t.mIndex), r.mChairThreshold);
            EXPECT_EQ(std::vector<int>{t.mWire}, Heard(A::P_CHAIR_THRESHOLD)) << t.mWire;
        }
    }
    EXPECT_EQ(-18432, A::ChairThresholdFromIndex(10));

    // Hold: halved, reported doubled; beyond the 8-bit counter clamped.
    struct sHold
    {
        int mReceived;
        int mStored;
    };
    const sHold holds[] = {{300, 150}, {301, 150}, {510, 255}, {600, 255}};
    for (const sHold& h : holds)
    {
        SetWord(A::P_HOLD, h.mReceived);
        EXPECT_EQ(h.mStored, r.mHold) << h.mReceived;
    }
    cRecordingObject* late = Make<cRecordingObject>("Late", 1);
    SubscribeLocal(*mAMM, *late, A::P_HOLD, true);
    Drain();
    EXPECT_EQ(std::vector<int>{510}, Heard(A::P_HOLD, late));
}

TEST_F(AutoMicMixerTest, TheSideChainFilterAndTheFaderFollowGainReachTheProcessor)
{
    MakeMixer();
    // A low-pass below 40 Hz is computed at 40 Hz.
    SetWord(A::P_SIDE_CHAIN_LPF, 10699);
    double b0, b1, b2, a1, a2;
    CalculateSecondOrderLowPassCoeffs(0.707106781187, 40.0, 1.0, 1.0 / 96000, 96000, b0, b1, b2, a1, a2);
    auto word = [](double x) {
        return static_cast<int64_t>(static_cast<ULONG>(static_cast<SLONG>(std::trunc(x * 268435456.0)) + 8));
    };
    EXPECT_EQ(word(b2), InputWord(0xE000 + 49));
    EXPECT_EQ(word(b0), InputWord(0xE000 + 51));
    EXPECT_EQ(word(a1), InputWord(0xE000 + 53));
    // The high-pass has no such floor.
    SetWord(A::P_SIDE_CHAIN_HPF, 10000);
    CalculateSecondOrderHighPassCoeffs(0.707106781187, UWORDToFrequency(10000), 1.0, 1.0 / 96000, 96000, b0, b1, b2,
                                       a1, a2);
    EXPECT_EQ(word(b0), InputWord(0xE000 + 46));
    EXPECT_EQ(word(a2), InputWord(0xE000 + 47));

    // Fader level off is -96 dB: with follow fader on, its coefficient, not 0.
    SetByte(A::P_INPUT_MUTE + 6, 0);
    ClearDevice();
    SetWord(A::P_FADER_LEVEL + 6, 0);
    EXPECT_EQ(-24576, mAMM->GetSyscallMembers().mFaderLevel[6]);
    EXPECT_EQ(Q28(-24576), InputWord(6 * 128 + 115));
    EXPECT_NE(0, Q28(-24576));
    SetGain(A::P_FADER_LEVEL + 6, -2560);
    EXPECT_EQ(Q28(-2560), InputWord(6 * 128 + 115));
    SetByte(A::P_FOLLOW_FADER, 0);
    EXPECT_EQ(Q28(0), InputWord(6 * 128 + 115));

    // The effective mute: the input's mute, else the DCA's.
    mUI->Clear();
    SetByte(A::P_MUTED_BY_DCA + 6, 1);
    EXPECT_EQ(std::vector<int>{1}, Heard(A::P_MUTE + 6));
    EXPECT_EQ(Q28(-24576), InputWord(6 * 128 + 115));
    SetByte(A::P_INPUT_MUTE + 6, 1);
    EXPECT_EQ(std::vector<int>{1}, Heard(A::P_MUTE + 6));
    EXPECT_TRUE(Heard(A::P_INPUT_MUTE + 6).empty());
}

TEST_F(AutoMicMixerTest, PassThroughParametersAndSubscribersHearTheirWireForms)
{
    MakeMixer();
    // A received gain block or per-input gain is only passed on.
    cPayload block;
    for (int i = 0; i < A::INPUTS; ++i)
        block.Word(0x8001);
    Set(A::P_GAIN_BLOCK, block);
    SetWord(A::P_INPUT_GAIN + 3, 0x7000);
    EXPECT_EQ(std::vector<int>{-256}, Heard(A::P_GAIN_BLOCK));
    EXPECT_EQ(std::vector<int>{0x7000}, Heard(A::P_INPUT_GAIN + 3));

    cRecordingObject* late = Make<cRecordingObject>("Late", 1);
    const UWORD methods[] = {A::P_INPUT_GAIN + 3, A::P_CHAIR_THRESHOLD, A::P_HOLD, A::P_DEPTH, A::P_ON + 9,
                             A::P_NUMBER_OF_AMMS, A::P_PAFL_SOURCE};
    for (UWORD m : methods)
        SubscribeLocal(*mAMM, *late, m, true);
    Drain();
    EXPECT_EQ(std::vector<int>{0x8000}, Heard(A::P_INPUT_GAIN + 3, late));
    EXPECT_EQ(std::vector<int>{0x8050}, Heard(A::P_CHAIR_THRESHOLD, late));
    EXPECT_EQ(std::vector<int>{300}, Heard(A::P_HOLD, late));
    EXPECT_EQ(std::vector<int>{SWORDToUWORD(-10240)}, Heard(A::P_DEPTH, late));
    EXPECT_EQ(std::vector<int>{0}, Heard(A::P_ON + 9, late));
    EXPECT_EQ(std::vector<int>{2}, Heard(A::P_NUMBER_OF_AMMS, late));

    // The PAFL source point: four values are taken, others reported.
    for (int value : {3, 4, 7, 0})
    {
        SetByte(A::P_PAFL_SOURCE, value);
        EXPECT_EQ(value, mAMM->GetPAFLSourcePoint());
    }
    SetByte(A::P_PAFL_SOURCE, 5);
    EXPECT_EQ(0, mAMM->GetPAFLSourcePoint());
    EXPECT_TRUE(mLog.Contains("Unhandled PAFL Source Point 5"));

    // Short messages are refused.
    mLog.Clear();
    Set(A::P_CHANNEL_LIST, cPayload().Word(1));
    Set(A::P_DEPTH, cPayload().Byte(1));
    EXPECT_EQ(2, mLog.Count("too short"));
}

TEST_F(AutoMicMixerTest, TheStatusIs673BytesAndTrackingAnswersFromIt)
{
    MakeMixer();
    SetList({{0, 7}});
    cJXNetMessage request = MakeMessage(mAMM->GetHandle(), M_ALL_GET_CURRENT_STORE, 0, mUI->GetHandle());
    Send(request);
    Drain();
    std::vector<cJXNetMessage> replies = ReceivedWithMethod(*mUI, M_REPLY_OK);
    ASSERT_EQ(1u, replies.size());
    const cJXNetMessage status = replies[0];
    ASSERT_EQ(A::STATUS_LENGTH, status.mLength);
    EXPECT_EQ(1, status.GetUBYTE(0));
    EXPECT_EQ(1, status.GetUBYTE(1 + 7));
    EXPECT_EQ(2, status.GetUBYTE(137));
    EXPECT_EQ(7, status.GetUWORD(138));
    EXPECT_EQ(300, status.GetUWORD(273));
    EXPECT_EQ(0x8050, status.GetUWORD(666));

    // Tracking: nothing changed since it began fails; a change makes the status answer.
    cJXNetMessage track = MakeMessage(mAMM->GetHandle(), M_CURRENT_STORE_TRACKING_CHANGES, 1, mUI->GetHandle());
    track.SetUBYTE(1, 0);
    Send(track);
    Drain();
    mUI->Clear();
    Send(MakeMessage(mAMM->GetHandle(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, 0, mUI->GetHandle()));
    Drain();
    EXPECT_EQ(1u, ReceivedWithMethod(*mUI, M_REPLY_FAIL).size());
    SetByte(A::P_NOM_MODE, 0);
    Send(MakeMessage(mAMM->GetHandle(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, 0, mUI->GetHandle()));
    Drain();
    EXPECT_EQ(1u, ReceivedWithMethod(*mUI, M_REPLY_OK).size());
}

TEST_F(AutoMicMixerTest, LinksComeFromTheInputMixerAndGoToThePAFLSourceSelects)
{
    cQuentaIdentification identification(nullptr, mStorage.get());
    gQuentaIdentification = &identification;
    sMixerConfigurationSettings mixer;
    mixer.mPAFLs = 2;
    mixer.mMainMixMode = MAIN_MIX_MODE_LR;
    identification.SetMixerConfiguration(mixer);
    GetSystemBuilder()->ClearAllLinkCommands();
    MakeMixer();
    std::vector<sParameterLinkingCommand> links = GetSystemBuilder()->GetQueuedLinkCommands();
    int fromMixer = 0;
    std::vector<std::string> pafl;
    for (const sParameterLinkingCommand& c : links)
    {
        if (std::string(c.mSourcePath) == "Input Mixer" && std::string(c.mDestinationPath) == "AutoMicMixer")
        {
            ++fromMixer;
            EXPECT_EQ(1, c.mSync);
            EXPECT_EQ(0, c.mBidirectional);
        }
        if (std::string(c.mSourcePath) == "AutoMicMixer" && c.mSourceParameter == A::P_PAFL_SOURCE)
        {
            pafl.push_back(std::string(c.mDestinationPath) + (c.mBidirectional ? " both" : " one"));
            EXPECT_EQ(4097, c.mDestinationParameter);
        }
    }
    EXPECT_EQ(3 * 128, fromMixer);
    const std::vector<std::string> expected = {
        "Send Source Select, PAFL 01 Left both", "Send Source Select, PAFL 01 Right one",
        "Send Source Select, PAFL 02 Left both", "Send Source Select, PAFL 02 Right one"};
    EXPECT_EQ(expected, pafl);
    Destroy(mAMM);
    gQuentaIdentification = nullptr;
}

// ---------------------------------------------------------------------------------------
// Assignment and status.

TEST_F(AutoMicMixerTest, TheChannelListAssignsInputsAndSendsBackWhatItCouldNotTake)
{
    mInput.mStereo[5] = 1; // inputs 10 and 11
    MakeMixer();
    const A::sCrossThreadMembers& r = mAMM->GetSyscallMembers();
    SetList({{40, 5}});
    EXPECT_EQ(1, r.mAMM[5]);
    EXPECT_EQ(40, r.mSlot[5]);
    EXPECT_EQ(std::vector<int>{1}, Heard(A::P_ON + 5));
    EXPECT_EQ(1u, ReceivedWithMethod(*mUI, A::P_CHANNEL_LIST).size()); // the received list, passed on

    // A stereo input and a second mention of one input are refused; the list shows it.
    mUI->Clear();
    SetList({{40, 5}, {0, 10}, {1, 3}, {2, 3}});
    std::vector<UWORD> list = HeardList();
    ASSERT_EQ(64u, list.size());
    EXPECT_EQ(0xFFFF, list[0]);
    EXPECT_EQ(3, list[1]);
    EXPECT_EQ(0xFFFF, list[2]);
    EXPECT_EQ(5, list[40]);
    EXPECT_EQ(1, r.mOnCount[0]);
    EXPECT_EQ(1, r.mMemberCount[0]);
    EXPECT_EQ(3, r.mMembers[0][0]);

    // Entries beyond the inputs count as empty.
    mUI->Clear();
    SetList({{40, 5}, {1, 3}, {3, 300}});
    EXPECT_TRUE(mLog.Contains("Invalid input number: 300"));
    EXPECT_EQ(0xFFFF, r.mChannelList[3]);

    // A move unassigns (solo, chair, priority reset) and assigns again, switched on.
    SetGain(A::P_PRIORITY + 3, 1024);
    SetByte(A::P_CHAIR + 3, 1);
    mUI->Clear();
    SetList({{40, 5}, {8, 3}});
    EXPECT_EQ(8, r.mSlot[3]);
    EXPECT_EQ(0, r.mPriority[3]);
    EXPECT_EQ(0, r.mChair[3]);
    EXPECT_EQ((std::vector<int>{0, 1}), Heard(A::P_ON + 3));
    EXPECT_EQ(std::vector<int>{0}, Heard(A::P_CHAIR + 3));
    EXPECT_EQ(std::vector<int>{0x8000}, Heard(A::P_PRIORITY + 3));
}

TEST_F(AutoMicMixerTest, ChangingTheNumberOfAMMsKeepsEachSurvivorInItsAMM)
{
    MakeMixer();
    const A::sCrossThreadMembers& r = mAMM->GetSyscallMembers();
    std::map<int, int> filled;
    for (int s = 0; s < 20; ++s)
        filled[s] = s;          // AMM 0: inputs 0..19
    for (int s = 32; s < 52; ++s)
        filled[s] = 100 + s - 32; // AMM 1: inputs 100..119
    SetList(filled);
    mUI->Clear();
    SetByte(A::P_NUMBER_OF_AMMS, 4);
    EXPECT_EQ(16, r.mInputsPerAMM);
    EXPECT_EQ(15, r.mChannelList[15]);
    EXPECT_EQ(A::NO_SLOT, r.mSlot[16]);
    EXPECT_EQ(100, r.mChannelList[16]);
    EXPECT_EQ(115, r.mChannelList[31]);
    EXPECT_EQ(1, r.mAMM[115]);
    EXPECT_EQ(0xFFFF, r.mChannelList[32]);
    EXPECT_EQ(A::NO_AMM, r.mAMM[116]);
    EXPECT_EQ(std::vector<int>{0}, Heard(A::P_ON + 116));
    EXPECT_EQ(std::vector<int>{0}, Heard(A::P_BYPASS + 2));
    EXPECT_EQ(std::vector<int>{1}, Heard(A::P_BEST_MIC_ON + 3));
    EXPECT_EQ(16, r.mMemberCount[1]);
    EXPECT_EQ(64u, HeardList().size());

    mUI->Clear();
    SetByte(A::P_NUMBER_OF_AMMS, 1);
    EXPECT_EQ(15, r.mChannelList[15]);
    EXPECT_EQ(0xFFFF, r.mChannelList[16]);
    for (int n = 1; n < 4; ++n)
    {
        EXPECT_EQ(std::vector<int>{1}, Heard(static_cast<UWORD>(A::P_BYPASS + n))) << n;
        EXPECT_EQ(std::vector<int>{0}, Heard(static_cast<UWORD>(A::P_BEST_MIC_ON + n))) << n;
    }

    // Best mic on for an AMM that is not configured is answered with the stored value.
    mUI->Clear();
    SetByte(A::P_BEST_MIC_ON + 3, 1);
    EXPECT_EQ(std::vector<int>{0}, Heard(A::P_BEST_MIC_ON + 3));
    EXPECT_EQ(0, r.mBestMicOn[3]);

    SetByte(A::P_NUMBER_OF_AMMS, 3);
    EXPECT_TRUE(mLog.Contains("Invalid number of AMMs: 3"));
    EXPECT_EQ(1, r.mNumberOfAMMs);
}

TEST_F(AutoMicMixerTest, SoloChairAndOnFollowTheirRules)
{
    MakeMixer();
    const A::sCrossThreadMembers& r = mAMM->GetSyscallMembers();
    SetList({{0, 3}, {1, 7}, {2, 9}});
    SetByte(A::P_ON + 9, 0);
    mUI->Clear();

    SetByte(A::P_SOLO + 3, 1);
    SetByte(A::P_SOLO + 7, 1);
    EXPECT_EQ(7, r.mSolo[0]);
    std::vector<cJXNetMessage> heard = mUI->Received();
    std::vector<UWORD> order;
    for (const cJXNetMessage& m : heard)
        order.push_back(m.mMethod);
    EXPECT_EQ((std::vector<UWORD>{A::P_SOLO + 3, A::P_SOLO + 3, A::P_SOLO + 7}), order);
    EXPECT_EQ(0, heard[1].GetUBYTE(0));

    // Solo and chair on for an input that is off are answered with 0.
    mUI->Clear();
    SetByte(A::P_SOLO + 9, 1);
    SetByte(A::P_CHAIR + 9, 1);
    EXPECT_EQ(std::vector<int>{0}, Heard(A::P_SOLO + 9));
    EXPECT_EQ(std::vector<int>{0}, Heard(A::P_CHAIR + 9));
    EXPECT_EQ(7, r.mSolo[0]);

    // Off and on again keeps the on-count; switching the solo input off clears its solo.
    EXPECT_EQ(2, r.mOnCount[0]);
    SetByte(A::P_ON + 7, 0);
    EXPECT_EQ(-1, r.mSolo[0]);
    SetByte(A::P_ON + 7, 1);
    EXPECT_EQ(2, r.mOnCount[0]);

    // An unassigned input or one of a stereo pair cannot be switched on.
    mUI->Clear();
    SetByte(A::P_ON + 50, 1);
    EXPECT_EQ(std::vector<int>{0}, Heard(A::P_ON + 50));
}

TEST_F(AutoMicMixerTest, AStatusIsAppliedWholeOrNotAtAll)
{
    MakeMixer();
    SetList({{0, 0}, {1, 1}});
    cJXNetMessage request = MakeMessage(mAMM->GetHandle(), M_ALL_GET_CURRENT_STORE, 0, mUI->GetHandle());
    Send(request);
    Drain();
    cJXNetMessage status = ReceivedWithMethod(*mUI, M_REPLY_OK).at(0);
    auto apply = [&](UWORD method, const cJXNetMessage& s) {
        cJXNetMessage m = MakeMessage(mAMM->GetHandle(), method, s.mLength, mSender->GetHandle());
        std::memcpy(m.GetPointer(0), s.GetPointer(0), s.mLength);
        Send(m);
        Drain();
    };

    // A wrong version and a count of 3 change nothing.
    cJXNetMessage bad = status;
    bad.SetUBYTE(2, 0);
    mUI->Clear();
    apply(M_ALL_SET_CURRENT_STORE, bad);
    EXPECT_TRUE(mLog.Contains("AMM - Mismatch version numbers"));
    bad = status;
    bad.SetUBYTE(3, 137);
    bad.SetUWORD(0xFFFF, 138);
    apply(M_ALL_SET_CURRENT_STORE, bad);
    EXPECT_TRUE(mLog.Contains("Invalid number of AMMs: 3"));
    EXPECT_TRUE(mUI->Received().empty());
    EXPECT_EQ(0, mAMM->GetSyscallMembers().mChannelList[0]);

    // Input 0 soloed while off, as a status may leave it; unassigning it clears the solo.
    cJXNetMessage soloed = status;
    soloed.SetUBYTE(0, 1 + 0);
    soloed.SetSWORD(0, 129);
    soloed.SetUWORD(200, 138 + 2 * 5); // an entry beyond the inputs is empty
    mUI->Clear();
    apply(M_ALL_SET_CURRENT_STORE, soloed);
    EXPECT_TRUE(mLog.Contains("Invalid input number: 200"));
    EXPECT_EQ(0, mAMM->GetSyscallMembers().mSolo[0]);
    EXPECT_EQ(0, mAMM->GetSyscallMembers().mOn[0]);
    EXPECT_EQ(0xFFFF, mAMM->GetSyscallMembers().mChannelList[5]);
    EXPECT_EQ(1u, ReceivedWithMethod(*mUI, A::P_STATUS).size());
    EXPECT_EQ(std::vector<int>{1}, Heard(A::P_SOLO + 0));
    EXPECT_EQ(1u, Heard(A::P_FOLLOW_FADER).size());
    SetList({{1, 1}});
    EXPECT_EQ(-1, mAMM->GetSyscallMembers().mSolo[0]);

    // Method 5268 applies without echoing itself.
    mUI->Clear();
    apply(A::P_STATUS, status);
    EXPECT_TRUE(ReceivedWithMethod(*mUI, A::P_STATUS).empty());
    EXPECT_EQ(0, mAMM->GetSyscallMembers().mChannelList[0]);
    EXPECT_EQ(1, mAMM->GetSyscallMembers().mOn[0]);
}

TEST_F(AutoMicMixerTest, AnInputThatBecomesStereoIsUnassignedWithItsMessages)
{
    MakeMixer();
    SetList({{0, 20}, {1, 21}});
    SetByte(A::P_SOLO + 20, 1);
    SetByte(A::P_CHAIR + 20, 1);
    mUI->Clear();
    mInput.mStereo[10] = 1;
    mAMM->InputConfigurationChanged();
    Drain();
    const A::sCrossThreadMembers& r = mAMM->GetSyscallMembers();
    EXPECT_EQ(A::NO_SLOT, r.mSlot[20]);
    EXPECT_EQ(A::NO_SLOT, r.mSlot[21]);
    EXPECT_EQ(-1, r.mSolo[0]);
    EXPECT_EQ(std::vector<int>{0}, Heard(A::P_SOLO + 20));
    EXPECT_EQ(std::vector<int>{0}, Heard(A::P_CHAIR + 20));
    EXPECT_EQ(std::vector<int>{0}, Heard(A::P_ON + 20));
    EXPECT_EQ(std::vector<int>{0x8000}, Heard(A::P_PRIORITY + 21));
    EXPECT_EQ(0xFFFF, HeardList().at(0));
}

// ---------------------------------------------------------------------------------------
// The gain computation.

TEST_F(AutoMicMixerTest, NOMGatingOpensTheLoudMicsHoldsThemAndLeavesTheLastOneOpen)
{
    MakeMixer();
    ThreeMembersNoBestMic();
    const tLevels levels = {{0, -30}, {1, -30}, {2, -30}};
    Pass({{0, -5}, {1, -20}, {2, -8}}, levels);
    EXPECT_EQ(-770, Applied(0));
    EXPECT_EQ(-10240, Applied(1));
    EXPECT_EQ(-770, Applied(2));
    EXPECT_EQ(Q28(-770), GainWord(0));
    EXPECT_EQ(Q28(-10240), GainWord(1));
    std::vector<GAIN> block = TickedGainBlock();
    ASSERT_EQ(128u, block.size());
    EXPECT_EQ(-770, block[0]);
    EXPECT_EQ(-10240, block[1]);
    EXPECT_TRUE(TickedGainBlock().empty()); // sent once per change

    // Input 0 falls quiet: held for 150 passes, closed on the 150th.
    for (int p = 1; p < 150; ++p)
        Pass({{2, -8}}, levels);
    EXPECT_EQ(-770, Applied(0));
    Pass({{2, -8}}, levels);
    EXPECT_EQ(-10240, Applied(0));
    EXPECT_EQ(0, Applied(2)); // one open mic: no attenuation

    // Input 2 falls quiet too: once every mic is closed the last one closed stays at 0 dB.
    for (int p = 0; p < 150; ++p)
        Pass({}, levels);
    EXPECT_EQ(0, Applied(2));
    EXPECT_EQ(-10240, Applied(0));
    EXPECT_EQ(-10240, Applied(1));
}

TEST_F(AutoMicMixerTest, AnOpenChairDucksTheOtherOpenMics)
{
    MakeMixer();
    ThreeMembersNoBestMic();
    SetByte(A::P_CHAIR + 2, 1);
    Pass({{0, -5}}, {{0, -30}, {1, -30}, {2, -10}});
    EXPECT_EQ(-770 - 2560, Applied(0));
    EXPECT_EQ(-10240, Applied(1));
    EXPECT_EQ(-770, Applied(2));
    // The chair below its threshold runs down its hold of 50 passes; afterwards the open mic
    // is alone and undimmed.
    for (int p = 0; p < 51; ++p)
        Pass({{0, -5}}, {{0, -30}, {1, -30}, {2, -50}});
    EXPECT_EQ(0, Applied(0));
    EXPECT_EQ(-10240, Applied(2));
}

TEST_F(AutoMicMixerTest, TheBestMicIsTheLoudestByMoreThanTwoDecibels)
{
    MakeMixer();
    SetList({{0, 0}, {1, 1}});
    mRack.mManager.TickDrivers();
    const tLevels active = {{0, -5}, {1, -5}};
    Pass(active, {{0, -30}, {1, -31}});
    EXPECT_EQ(0, Applied(0));
    EXPECT_EQ(-10240, Applied(1));
    Pass(active, {{0, -30}, {1, -29}}); // 1 dB louder: not enough
    EXPECT_EQ(-10240, Applied(1));
    Pass(active, {{0, -30}, {1, -27.5}});
    EXPECT_EQ(-770, Applied(1)); // the new best mic opens; the old one is held
    EXPECT_EQ(-770, Applied(0));
}

TEST_F(AutoMicMixerTest, ASoloHoldsTheOtherOnMembersDown)
{
    MakeMixer();
    ThreeMembersNoBestMic(4);
    SetByte(A::P_ON + 3, 0);
    SetByte(A::P_SOLO + 1, 1);
    Pass({{0, -5}, {1, -5}, {2, -5}, {3, -5}}, {{0, -30}, {1, -30}, {2, -30}, {3, -30}});
    EXPECT_EQ(-24576, Applied(0));
    EXPECT_EQ(0, Applied(1));
    EXPECT_EQ(-24576, Applied(2));
    EXPECT_EQ(0, Applied(3)); // off: keeps its gain
    EXPECT_EQ(Masked(A::UNITY_COEFF), GainWord(3));
}

TEST_F(AutoMicMixerTest, GainSharingReportsTheRawShareAndAppliesItWithHysteresis)
{
    MakeMixer();
    SetList({{0, 0}, {1, 1}});
    SetByte(A::P_NOM_MODE, 0);
    mRack.mManager.TickDrivers();
    Pass({}, {{0, -20}, {1, -20}});
    std::vector<GAIN> block = TickedGainBlock();
    ASSERT_EQ(128u, block.size());
    EXPECT_EQ(-771, block[0]);
    EXPECT_EQ(-771, block[1]);
    EXPECT_EQ(0, Applied(0)); // a fall under 6 dB is not applied
    EXPECT_EQ(0, Applied(1));

    struct sStep
    {
        double mOther;
        GAIN mExpected; // input 0's applied gain; 1: the raw share
    };
    // Input 0 at -20 dB against input 1: alone its share barely falls and is held; 10 dB down it
    // falls; back to 3 dB down it rises at once; 7 dB down (a fall under 6 dB) it holds.
    const sStep steps[] = {{-96, 0}, {-10, 1}, {-20, 1}, {-14, 0}};
    GAIN expectedHeld = 0;
    for (const sStep& step : steps)
    {
        Pass({}, {{0, -20}, {1, step.mOther}});
        const GAIN raw = TickedGainBlock().at(0);
        if (step.mExpected == 1)
            expectedHeld = raw;
        EXPECT_EQ(expectedHeld, Applied(0)) << step.mOther << " raw " << raw;
    }

    // Muted and bypassed inputs: 0 and unity.
    SetByte(A::P_INPUT_MUTE + 0, 1);
    Pass({}, {{0, -20}, {1, -20}});
    EXPECT_EQ(0, GainWord(0));
    SetByte(A::P_BYPASS + 0, 1);
    Pass({}, {{0, -20}, {1, -20}});
    EXPECT_EQ(Masked(A::UNITY_COEFF), GainWord(1));
}

TEST_F(AutoMicMixerTest, AnUnknownAttenuationIsReportedAndActsAsThreeDecibels)
{
    MakeMixer();
    ThreeMembersNoBestMic();
    SetByte(A::P_NOM_ATTENUATION, 5);
    Pass({{0, -5}, {1, -5}}, {{0, -30}, {1, -30}});
    EXPECT_EQ(-770, Applied(0));
    EXPECT_EQ(1, mLog.Count("Unhandled mAttenPerOpenMic: 5"));
    Pass({{0, -5}}, {{0, -30}, {1, -30}}); // input 1 held: still two open
    EXPECT_EQ(2, mLog.Count("Unhandled mAttenPerOpenMic: 5"));
    SetByte(A::P_NOM_ATTENUATION, 2);
    Pass({{0, -5}, {1, -5}}, {{0, -30}, {1, -30}});
    EXPECT_EQ(-1541, Applied(0)); // trunc(-1536 x 10 log10(2) / 3)
}

TEST_F(AutoMicMixerTest, AShortLevelBlockSkipsThePass)
{
    MakeMixer();
    ThreeMembersNoBestMic();
    Pass({{0, -5}, {1, -5}}, {{0, -30}, {1, -30}});
    ASSERT_EQ(-770, Applied(0));
    mRack.mDevice.ScriptRead(std::vector<UBYTE>(100, 0));
    mRack.mDevice.ScriptRead(Block({{0, -30}}));
    mRack.mManager.TickDrivers();
    EXPECT_EQ(-770, Applied(0));
    EXPECT_EQ(-770, Applied(1));
    EXPECT_TRUE(mLog.Contains("Short read"));
}

TEST_F(AutoMicMixerTest, WithoutADeviceNoPassRunsAndTheConstructionGainsAreSentOnce)
{
    sPCRack pc;
    mAMM = Make<A>(mStorage.get(), mInput, &mInputProc, &pc.mManager);
    SubscribeLocal(*mAMM, *mUI, A::P_GAIN_BLOCK);
    Drain();
    pc.mManager.TickDrivers();
    // A new subscriber gets the block at once; the others still hear it on the tick.
    cRecordingObject* late = Make<cRecordingObject>("Late", 1);
    SubscribeLocal(*mAMM, *late, A::P_GAIN_BLOCK, true);
    Drain();
    ASSERT_EQ(1u, ReceivedWithMethod(*late, A::P_GAIN_BLOCK).size());
    EXPECT_EQ(A::GAIN_OFF, ReceivedWithMethod(*late, A::P_GAIN_BLOCK)[0].GetSWORD(0));
    std::vector<GAIN> block = TickedGainBlock();
    ASSERT_EQ(128u, block.size());
    EXPECT_EQ(A::GAIN_OFF, block[0]);
    EXPECT_TRUE(TickedGainBlock().empty());
    Destroy(mAMM);
}

// Parameter messages on this (the dispatch) thread while the manager's service runs passes
// on its own; afterwards the USB side holds exactly what the dispatch side handed over.
TEST_F(AutoMicMixerTest, HandOversStayWholeWhilePassesRunOnTheServiceThread)
{
    MakeMixer();
    std::atomic<bool> stop{false};
    std::atomic<int> passes{0};
    std::thread service([&] {
        while (!stop)
        {
            mRack.mManager.TickDrivers();
            ++passes;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    for (int round = 0; round < 40; ++round)
    {
        std::map<int, int> filled;
        for (int s = 0; s < 16; ++s)
            filled[(round % 2) * 32 + s] = (round + s) % A::INPUTS;
        SetList(filled);
        SetGain(static_cast<UWORD>(A::P_PRIORITY + round % 16), -256 * round);
        SetByte(A::P_NOM_MODE, round % 3 == 0 ? 0 : 1);
        SetByte(static_cast<UWORD>(A::P_INPUT_MUTE + round % 8), round % 2);
        SetByte(static_cast<UWORD>(A::P_ON + round % 16), 0);
    }
    const int seen = passes;
    ASSERT_TRUE(WaitFor([&] { return passes > seen + 5; }));
    stop = true;
    service.join();
    mRack.mManager.TickDrivers();

    const A::sCrossThreadMembers& s = mAMM->GetSyscallMembers();
    const A::sCrossThreadMembers& u = mAMM->GetUSBMembers();
    EXPECT_EQ(0, std::memcmp(s.mChannelList, u.mChannelList, sizeof s.mChannelList));
    EXPECT_EQ(0, std::memcmp(s.mOn, u.mOn, sizeof s.mOn));
    EXPECT_EQ(0, std::memcmp(s.mPriority, u.mPriority, sizeof s.mPriority));
    EXPECT_EQ(0, std::memcmp(s.mMuted, u.mMuted, sizeof s.mMuted));
    EXPECT_EQ(0, std::memcmp(s.mMembers, u.mMembers, sizeof s.mMembers));
    EXPECT_EQ(0, std::memcmp(s.mOnCount, u.mOnCount, sizeof s.mOnCount));
    EXPECT_EQ(s.mNOMMode, u.mNOMMode);
    for (int i = 0; i < 55; ++i) // every input the rounds touched
    {
        if (u.mOn[i] == 0 || u.mAMM[i] == A::NO_AMM)
        {
            EXPECT_EQ(Masked(A::UNITY_COEFF), GainWord(i)) << i;
        }
    }
    EXPECT_FALSE(mLog.Contains("Error"));
}
} // namespace
