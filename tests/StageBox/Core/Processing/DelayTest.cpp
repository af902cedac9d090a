#include "StageBox/Core/Processing/Delay.h"
#include "StageBox/Core/Processing/DelayIntermediate.h"
#include "StageBox/Core/Processing/DelaySettings.h"
#include "StageBox/Core/Processing/InputDelayDriver.h"
#include "StageBox/Core/Processing/MixDelayDriver.h"
#include "StageBox/Core/Processing/PFLDelayDriver.h"

#include "ProcessingFixture.h"
#include "StageBox/Core/FPGADelayUnit.h"

namespace
{
constexpr UBYTE kDelayBus = 0x55;
constexpr ULONG kWriteX = 0x500000;
constexpr ULONG kWriteY = 0x100000;

class DelayTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        mUI = Make<cRecordingObject>("UI", 3);
    }
    // The last amount written for a channel of the delay unit, or -1.
    int64_t Amount(int channel)
    {
        mRack.mManager.ServiceDrivers();
        uint64_t word = 0;
        const UWORD address = static_cast<UWORD>(channel < 160 ? channel : channel + 32);
        if (!mRack.mDevice.FindFPGAWord(kDelayBus, address, &word))
            return -1;
        return static_cast<int64_t>(word & 0xFFFFFFFFu);
    }
    static void Ticks(cDelay& delay, int n)
    {
        for (int i = 0; i < n; ++i)
            delay.ActionTick();
    }
    cDelay* MakeInput(int input)
    {
        return Make<cInputDelayDriver>("Delay, Input Channel 03", static_cast<UBYTE>(input), mStorage.get(), &mDelayUnit)
            ->GetDelay();
    }
    cDelay* MakePFL(UBYTE side)
    {
        return Make<cPFLDelayDriver>(side == 0 ? "PFL 01 Delay Left" : "PFL 01 Delay Right", 0, side, &mMonitorDSP,
                                     mStorage.get())
            ->GetDelay();
    }
    void SetDelay(cDelay& delay, int samples)
    {
        Deliver(delay, cDelay::P_DELAY, cPayload().Word(samples), mUI->GetHandle());
    }

    cFPGADelayUnit mDelayUnit{&mFDSP};
    cRecordingObject* mUI = nullptr;
};
} // namespace

TEST_F(DelayTest, TheStoredAmountIsWrittenOnceAfterConstruction)
{
    cDelay* delay = MakeInput(2);
    SetDelay(*delay, 480);
    Ticks(*delay, 3);
    EXPECT_EQ(480, Amount(2));

    Destroy(mOwned.back().get());
    OpenStorage();
    ClearDevice();
    delay = MakeInput(2);
    EXPECT_EQ(480, delay->GetDelay());
    delay->ActionTick();
    EXPECT_EQ(-1, Amount(2));
    delay->ActionTick();
    EXPECT_EQ(480, Amount(2));
    ClearDevice();
    Ticks(*delay, 5);
    EXPECT_EQ(-1, Amount(2));
}

TEST_F(DelayTest, AnEqualAmountWritesNothingButIsPassedOnAndBypassWritesZero)
{
    cDelay* delay = MakeInput(2);
    SubscribeLocal(*delay, *mUI, cDelay::P_DELAY);
    Ticks(*delay, 2);
    ClearDevice();
    Deliver(*delay, cDelay::P_DELAY, cPayload().Word(0));
    Ticks(*delay, 3);
    EXPECT_EQ(-1, Amount(2));
    EXPECT_EQ(1u, ReceivedWithMethod(*mUI, cDelay::P_DELAY).size());

    Deliver(*delay, cDelay::P_BYPASS, cPayload().Byte(1), mUI->GetHandle());
    SetDelay(*delay, 960);
    Ticks(*delay, 2);
    EXPECT_EQ(0, Amount(2));
    Deliver(*delay, cDelay::P_BYPASS, cPayload().Byte(0), mUI->GetHandle());
    Ticks(*delay, 2);
    EXPECT_EQ(960, Amount(2));

    // The mix delays sit behind the 128 inputs.
    cDelay* mix = Make<cMixDelayDriver>("Mix Delay, Mono Aux Channel 01 ", UBYTE{5}, mStorage.get(), &mDelayUnit, false)
                      ->GetDelay();
    SetDelay(*mix, 1000);
    Ticks(*mix, 2);
    EXPECT_EQ(1000, Amount(128 + 5));
}

TEST_F(DelayTest, MutingWhileChangingHoldsTheWriteToTheFourthTick)
{
    cDelay* delay = MakePFL(1);
    Ticks(*delay, 2);
    ClearDevice();

    // Without muting: written on the second tick, and the side is unmuted.
    SetDelay(*delay, 100);
    delay->ActionTick();
    EXPECT_TRUE(DSPWrites().empty());
    delay->ActionTick();
    const std::vector<std::pair<ULONG, ULONG>> plain = {
        {kWriteX | 4177, 101}, {kWriteX | 4179, 1}, {kWriteY | 2219, 0x7FFFFF}};
    EXPECT_EQ(plain, DSPWrites());

    ClearDevice();
    Deliver(*delay, cDelay::P_MUTE_WHILE_CHANGING, cPayload().Byte(1), mUI->GetHandle());
    SetDelay(*delay, 200);
    delay->ActionTick();
    const std::vector<std::pair<ULONG, ULONG>> muted = {
        {kWriteY | 2219, static_cast<ULONG>(cCoeffLookup::GetCoeff24Bit(-16384, 0, 0))}};
    EXPECT_EQ(muted, DSPWrites());
    Ticks(*delay, 2);
    EXPECT_EQ(1u, DSPWrites().size());
    delay->ActionTick();
    const std::vector<std::pair<ULONG, ULONG>> written = {muted[0],
                                                          {kWriteX | 4177, 201},
                                                          {kWriteX | 4179, 1},
                                                          {kWriteY | 2219, 0x7FFFFF}};
    EXPECT_EQ(written, DSPWrites());
}

TEST_F(DelayTest, PAFLDelaysSpreadOverTwoLinesAndAreClampedToThem)
{
    cDelay* delay = MakePFL(0);
    struct sCase
    {
        int mSamples;
        ULONG mFirst;
        ULONG mSecond;
    };
    const sCase cases[] = {{0, 1, 1}, {8190, 8191, 1}, {8191, 8191, 2}, {16376, 8191, 8187}, {16380, 8191, 8191},
                           {20000, 8191, 8191}};
    for (const sCase& c : cases)
    {
        SetDelay(*delay, c.mSamples);
        Ticks(*delay, 2);
        ClearDevice();
        SetDelay(*delay, c.mSamples + 1);
        SetDelay(*delay, c.mSamples);
        Ticks(*delay, 2);
        const std::vector<std::pair<ULONG, ULONG>> expected = {
            {kWriteX | 4176, c.mFirst}, {kWriteX | 4178, c.mSecond}, {kWriteY | 2218, 0x7FFFFF}};
        EXPECT_EQ(expected, DSPWrites()) << c.mSamples;
    }
}

TEST_F(DelayTest, StatusesOfVersionZeroAndOneAreTaken)
{
    cDelay* delay = MakeInput(7);
    Deliver(*delay, M_ALL_SET_CURRENT_STORE, cPayload().Byte(0).Word(300).Byte(1));
    EXPECT_EQ(300, delay->GetDelay());
    EXPECT_TRUE(delay->IsBypassed());
    Deliver(*delay, M_ALL_SET_CURRENT_STORE, cPayload().Byte(2).Word(400).Byte(0));
    EXPECT_TRUE(mLog.Contains("Invalid version number"));
    Deliver(*delay, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Word(400));
    Deliver(*delay, cDelay::P_DELAY, cPayload().Byte(1));
    EXPECT_EQ(2, mLog.Count("too short"));
    EXPECT_EQ(300, delay->GetDelay());

    Deliver(*delay, M_ALL_GET_CURRENT_STORE, mUI->GetHandle());
    const std::vector<cJXNetMessage> replies = ReceivedWithMethod(*mUI, M_REPLY_OK);
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(Bytes({1, 0x01, 0x2C, 1}), std::vector<UBYTE>(replies[0].mData, replies[0].mData + replies[0].mLength));
}

TEST_F(DelayTest, TheIntermediateKeepsTheRightChannelWithTheLeft)
{
    cDelay* left = Make<cInputDelayDriver>("Delay, Input Channel 01", UBYTE{0}, mStorage.get(), &mDelayUnit)->GetDelay();
    cDelay* right = Make<cInputDelayDriver>("Delay, Input Channel 02", UBYTE{1}, mStorage.get(), &mDelayUnit)->GetDelay();
    cDelayIntermediate* pair = Make<cDelayIntermediate>("Delay, Input Channel 01 - Intermediate",
                                                        "Delay, Input Channel 01", "Delay, Input Channel 02");
    Drain();
    Deliver(*pair, cDelayIntermediate::P_DELAY, cPayload().Word(2400), mUI->GetHandle());
    EXPECT_EQ(2400, left->GetDelay());
    EXPECT_EQ(2400, right->GetDelay());
    Deliver(*left, cDelay::P_BYPASS, cPayload().Byte(1), mUI->GetHandle());
    EXPECT_TRUE(pair->IsBypassed());
    EXPECT_TRUE(right->IsBypassed());
}

TEST_F(DelayTest, DelaySettingsStartAtTwentyDegreesAndResendEverythingOnAStatus)
{
    cDelaySettings* settings = Make<cDelaySettings>(mStorage.get());
    EXPECT_EQ(0x9400, settings->GetTemperature());
    EXPECT_EQ(0u, settings->GetUnits(0));
    for (UWORD m = cDelaySettings::P_INPUT_UNITS; m <= cDelaySettings::P_TEMPERATURE; ++m)
        SubscribeLocal(*settings, *mUI, m);
    Drain();
    mUI->Clear();

    Deliver(*settings, cDelaySettings::P_TEMPERATURE, cPayload().Word(0x7000));
    EXPECT_EQ(0x7000, settings->GetTemperature());
    std::vector<cJXNetMessage> heard = ReceivedWithMethod(*mUI, cDelaySettings::P_TEMPERATURE);
    ASSERT_EQ(1u, heard.size());
    EXPECT_EQ(0x7000, heard[0].GetUWORD(0));

    mUI->Clear();
    Deliver(*settings, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Byte(2).Byte(1).Byte(1).Byte(0).Byte(3).Byte(0).Word(0x7000));
    EXPECT_EQ(7u, mUI->Received().size());
    EXPECT_EQ(1u, settings->GetUnits(1));
    EXPECT_TRUE(settings->GetOption(0));

    Deliver(*settings, M_ALL_SET_CURRENT_STORE, cPayload().Byte(2).Byte(0));
    EXPECT_TRUE(mLog.Contains("Mismatched version numbers"));
    Deliver(*settings, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Byte(0));
    EXPECT_TRUE(mLog.Contains("too short"));
    EXPECT_EQ(2u, settings->GetUnits(0));

    // Kept over a restart; a damaged block starts from the defaults.
    Destroy(settings);
    OpenStorage();
    settings = Make<cDelaySettings>(mStorage.get());
    EXPECT_EQ(0x7000, settings->GetTemperature());
    EXPECT_EQ(3u, settings->GetUnits(2));
}
