#include "StageBox/Core/DirectOutputGlobal.h"
#include "StageBox/Core/Patching/DirectOutput.h"
#include "StageBox/Core/Patching/DirectOutputDriver.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/QuentaIdentification.h"
#include "../Processing/ProcessingFixture.h"

namespace
{
constexpr UBYTE kChannel = 4;

class DirectOutputTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        mIdentification = Make<cQuentaIdentification>(nullptr, mStorage.get());
        gQuentaIdentification = mIdentification;
        // The input mixer's fader and mute parameters, as far as the direct outputs see them:
        // the system builder makes links in order, so every source must exist.
        mMixer = Make<cRecordingObject>("Input Mixer", cDirectOutput::INPUT_MIXER_MUTE + 128 - PARAMETER_BASE);
    }
    void TearDown() override
    {
        gQuentaIdentification = nullptr;
        cProcessingFixture::TearDown();
    }
    cDirectOutputDriver* MakeOutput(UBYTE channel = kChannel)
    {
        return Make<cDirectOutputDriver>(channel, mStorage.get(), &mInputProc,
                                         static_cast<UWORD>(128 * channel + cDirectOutputDriver::GAIN_OFFSET));
    }
    int64_t Gain(UBYTE channel = kChannel)
    {
        return InputWord(static_cast<UWORD>(128 * channel + cDirectOutputDriver::GAIN_OFFSET));
    }
    static int64_t Q28(SWORD gain) { return Masked(cCoeffLookup::GetCoeffQ28(gain, 0, 0)); }
    static void Level(cDirectOutput& output, UWORD method, SWORD gain)
    {
        Deliver(output, method, cPayload().Word(SWORDToUWORD(gain)));
    }
    static void Flag(cDirectOutput& output, UWORD method, bool on)
    {
        Deliver(output, method, cPayload().Byte(on ? 1 : 0));
    }
    void SetPair(int pair, bool stereo)
    {
        sInputConfigurationSettings input = mIdentification->GetInputConfiguration();
        input.mStereo[pair] = stereo ? 1 : 0;
        cJXNetMessage m = MakeMessage(mIdentification->GetHandle(), cQuentaIdentification::M_SET_INPUT_CONFIGURATION,
                                      65);
        input.PackJXNetMessage(m, 0);
        m.SetUBYTE(1, 64);
        Send(m);
        Drain();
    }

    cQuentaIdentification* mIdentification = nullptr;
    cRecordingObject* mMixer = nullptr;
};
} // namespace

TEST_F(DirectOutputTest, NothingIsWrittenUntilFollowMuteArrives)
{
    cDirectOutput* output = MakeOutput()->GetDirectOutput();
    EXPECT_EQ(Q28(cDirectOutput::OFF), Gain());
    ClearDevice();
    Flag(*output, cDirectOutput::P_FOLLOW_FADER, false);
    Level(*output, cDirectOutput::P_LEVEL, -2560);
    Flag(*output, cDirectOutput::C_MUTE, false);
    EXPECT_EQ(-1, Gain());
    EXPECT_FALSE(output->IsArmed());

    Flag(*output, cDirectOutput::P_FOLLOW_MUTE, true);
    EXPECT_TRUE(output->IsArmed());
    EXPECT_EQ(Q28(-2560), Gain());
}

TEST_F(DirectOutputTest, GainFollowsLevelFaderAndMute)
{
    struct sCase
    {
        bool mFollowFader;
        bool mFollowMute;
        bool mMuted;
        SWORD mLevel;
        SWORD mFader;
        SWORD mExpected;
    };
    const sCase cases[] = {
        // Within 0.2 dB of unity is unity.
        {false, false, false, 25, 0, 25},
        {true, false, false, -2560, 1280, -1280},
        {true, false, false, -2560, cDirectOutput::OFF, cDirectOutput::OFF},
        {true, true, true, 0, 0, cDirectOutput::OFF},
        // Follow mute off: the mute is recorded but leaves the gain alone.
        {false, false, true, -512, 0, -512},
        // Two loud gains saturate instead of wrapping round to a quiet one.
        {true, false, false, 20000, 20000, 32767},
        {true, false, false, -20000, -20000, cDirectOutput::OFF},
    };
    cDirectOutput* output = MakeOutput()->GetDirectOutput();
    for (const sCase& c : cases)
    {
        Flag(*output, cDirectOutput::P_FOLLOW_FADER, c.mFollowFader);
        Flag(*output, cDirectOutput::C_MUTE, c.mMuted);
        Level(*output, cDirectOutput::C_FADER_LEVEL, c.mFader);
        Level(*output, cDirectOutput::P_LEVEL, c.mLevel);
        Flag(*output, cDirectOutput::P_FOLLOW_MUTE, c.mFollowMute);
        EXPECT_EQ(c.mExpected, output->OutputGain()) << c.mLevel << " " << c.mFader;
        EXPECT_EQ(Q28(c.mExpected == 25 ? 0 : c.mExpected), Gain()) << c.mLevel << " " << c.mFader;
    }
    // Turning follow mute on later mutes at once with the recorded mute.
    Flag(*output, cDirectOutput::C_MUTE, true);
    Flag(*output, cDirectOutput::P_FOLLOW_MUTE, false);
    ClearDevice();
    Flag(*output, cDirectOutput::P_FOLLOW_MUTE, true);
    EXPECT_EQ(Q28(cDirectOutput::OFF), Gain());
}

TEST_F(DirectOutputTest, InverseTrackingMovesTheLevelAgainstTheTrackedValueWithinItsLimits)
{
    cDirectOutput* output = MakeOutput()->GetDirectOutput();
    Flag(*output, cDirectOutput::P_INVERSE_TRACKING, true);
    Level(*output, cDirectOutput::P_LEVEL, -2560);
    Level(*output, cDirectOutput::C_TRACKED_LEVEL, 0);
    EXPECT_EQ(-2560, output->GetLevel());
    Level(*output, cDirectOutput::C_TRACKED_LEVEL, 768);
    EXPECT_EQ(-2560 - 768, output->GetLevel());
    // A big fall of the tracked value would pass +10 dB; a big rise would wrap in 16 bits.
    Level(*output, cDirectOutput::C_TRACKED_LEVEL, -30000);
    EXPECT_EQ(cDirectOutput::TRACKING_MAXIMUM, output->GetLevel());
    Level(*output, cDirectOutput::C_TRACKED_LEVEL, 30000);
    EXPECT_EQ(cDirectOutput::TRACKING_MINIMUM, output->GetLevel());

    Flag(*output, cDirectOutput::P_INVERSE_TRACKING, false);
    Level(*output, cDirectOutput::C_TRACKED_LEVEL, 0);
    EXPECT_EQ(cDirectOutput::TRACKING_MINIMUM, output->GetLevel());
}

TEST_F(DirectOutputTest, TheGlobalObjectFansOutToEveryChannel)
{
    cDirectOutput* first = MakeOutput(0)->GetDirectOutput();
    for (UBYTE c = 1; c < 127; ++c)
        MakeOutput(c);
    cDirectOutput* last = MakeOutput(127)->GetDirectOutput();
    cDirectOutputGlobal* global = Make<cDirectOutputGlobal>(mStorage.get());
    Drain();
    // A fresh global block: tap 2, nothing followed; its synced links arm the channels.
    EXPECT_EQ(2, global->GetSourcePoint());
    EXPECT_TRUE(first->IsArmed());
    EXPECT_FALSE(last->IsFollowingFader());

    ClearDevice();
    Deliver(*global, cDirectOutputGlobal::P_SOURCE_POINT, cPayload().Byte(5));
    EXPECT_EQ(5, first->GetSourcePoint());
    EXPECT_EQ(5, last->GetSourcePoint());
    int tapWrites = 0;
    for (const cRecordingUSBDevice::sFPGAWord& w : InputWrites())
        if (w.mAddress == 0xE023) // register 35, the direct outputs' tap point
        {
            ++tapWrites;
            EXPECT_EQ(1440u, w.mWord & 0xFFFF);
        }
    EXPECT_EQ(128, tapWrites);

    Deliver(*global, cDirectOutputGlobal::P_SOURCE_POINT, cPayload().Byte(9));
    EXPECT_TRUE(mLog.Contains("Unknown Direct Output Source"));

    cRecordingObject asker("Asker", 4);
    Deliver(*global, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Byte(3).Byte(1).Byte(1).Byte(0));
    EXPECT_TRUE(last->IsFollowingFader());
    EXPECT_EQ(3, last->GetSourcePoint());
    Deliver(*global, M_ALL_SET_CURRENT_STORE, cPayload().Byte(2).Byte(4).Byte(0).Byte(0).Byte(0));
    EXPECT_TRUE(mLog.Contains("Version number mismatch"));
    EXPECT_EQ(3, global->GetSourcePoint());
}

TEST_F(DirectOutputTest, StatusAndStorage)
{
    cDirectOutput* output = MakeOutput()->GetDirectOutput();
    Level(*output, cDirectOutput::P_LEVEL, -1000);
    cRecordingObject asker("Asker", 4);
    Deliver(*output, M_ALL_GET_CURRENT_STORE, asker.GetHandle());
    const std::vector<cJXNetMessage> status = ReceivedWithMethod(asker, M_REPLY_OK);
    ASSERT_EQ(1u, status.size());
    ASSERT_EQ(3, status[0].mLength);
    EXPECT_EQ(1, status[0].GetUBYTE(0));
    EXPECT_EQ(static_cast<UWORD>(-1000), status[0].GetUWORD(1));

    Deliver(*output, M_ALL_SET_CURRENT_STORE, cPayload().Byte(2).Word(0));
    EXPECT_TRUE(mLog.Contains("Direct output version mismatch"));
    Deliver(*output, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Byte(0));
    EXPECT_EQ(-1000, output->GetLevel());
    Deliver(*output, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Word(static_cast<UWORD>(-300)));
    EXPECT_EQ(-300, output->GetLevel());
}

TEST_F(DirectOutputTest, AChannelOfAStereoPairFollowsThePairsFirstChannel)
{
    cRecordingObject& mixer = *mMixer;
    cDirectOutputDriver* driver = MakeOutput(5);
    cDirectOutput* output = driver->GetDirectOutput();
    Flag(*output, cDirectOutput::P_FOLLOW_FADER, true);
    Flag(*output, cDirectOutput::P_FOLLOW_MUTE, false);
    auto fader = [&](UBYTE channel, SWORD gain) {
        cJXNetMessage m = MakeMessage(mixer.GetHandle(), static_cast<UWORD>(cDirectOutput::INPUT_MIXER_FADER + channel), 2);
        m.SetUWORD(SWORDToUWORD(gain), 0);
        Send(m);
        Drain();
    };
    Drain();
    fader(5, -256);
    EXPECT_EQ(Q28(-256), Gain(5));

    SetPair(2, true);
    driver->InputConfigurationChanged();
    Drain();
    EXPECT_TRUE(output->IsStereoPair());
    fader(5, -512);
    EXPECT_EQ(Q28(-256), Gain(5));
    fader(4, -1024);
    EXPECT_EQ(Q28(-1024), Gain(5));

    SetPair(2, false);
    driver->InputConfigurationChanged();
    Drain();
    fader(4, -2048);
    EXPECT_EQ(Q28(-1024), Gain(5));
    fader(5, 0);
    EXPECT_EQ(Q28(0), Gain(5));
}
