#include "StageBox/Core/Processing/DigitalAttenuator.h"
#include "StageBox/Core/Processing/DigitalAttenuatorDriver.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/CoeffLookup.h"
#include "ProcessingFixture.h"

namespace
{
constexpr UWORD kTrimAddress = 128 * 4 + 3;
constexpr UWORD kYAddress = 2239;
constexpr ULONG kWriteY = 0x100000;

class DigitalAttenuatorTest : public cProcessingFixture
{
protected:
    cDigitalAttenuatorDriver* MakeFPGA(const char* name = "Digital Attenuator Input Channel 05")
    {
        return Make<cDigitalAttenuatorDriver>(name, nullptr, 0, mStorage.get(), &mInputProc, kTrimAddress, false);
    }
    cDigitalAttenuatorDriver* MakeDSP()
    {
        return Make<cDigitalAttenuatorDriver>("Talkback Digital Attenuator", &mMonitorDSP, kYAddress, mStorage.get());
    }
    // The last Y word written at the attenuator's address.
    int64_t YWord()
    {
        int64_t last = -1;
        for (const auto& w : DSPWrites())
            if (w.first == (kWriteY | kYAddress))
                last = w.second;
        return last;
    }
    static cPayload Gain(SWORD gain) { return cPayload().Word(SWORDToUWORD(gain)); }
    static cPayload Nudge(int delta) { return cPayload().Word(delta); }
};
} // namespace

TEST_F(DigitalAttenuatorTest, RelativeChangesAreLimitedButTheRunningTotalIsKept)
{
    cDigitalAttenuator* a = MakeFPGA()->GetDigitalAttenuator();
    cRecordingObject ui("UI", 4);
    SubscribeLocal(*a, ui, cDigitalAttenuator::P_ATTENUATION);
    Deliver(*a, cDigitalAttenuator::P_RELATIVE_ENABLE, cPayload().Byte(1));
    for (int i = 0; i < 8; ++i)
        Deliver(*a, cDigitalAttenuator::M_RELATIVE_CHANGE, Nudge(1000));
    EXPECT_EQ(6144, a->GetAttenuation());
    EXPECT_EQ(8000, a->GetRunningTotal());
    Deliver(*a, cDigitalAttenuator::M_RELATIVE_CHANGE, Nudge(-1000));
    EXPECT_EQ(6144, a->GetAttenuation());
    EXPECT_EQ(7000, a->GetRunningTotal());
    // Every nudge tells the subscribers the limited gain; the command itself is not passed on.
    const std::vector<cJXNetMessage> heard = ReceivedWithMethod(ui, cDigitalAttenuator::P_ATTENUATION);
    ASSERT_EQ(9u, heard.size());
    EXPECT_EQ(SWORDToUWORD(6144), heard.back().GetUWORD(0));
    EXPECT_TRUE(ReceivedWithMethod(ui, cDigitalAttenuator::M_RELATIVE_CHANGE).empty());
    EXPECT_EQ(Masked(cCoeffLookup::GetCoeffQ28(6144, 0, 0) / 4), InputWord(kTrimAddress));

    // An absolute value starts the total again.
    Deliver(*a, cDigitalAttenuator::P_ATTENUATION, Gain(-256));
    EXPECT_EQ(-256, a->GetRunningTotal());
}

TEST_F(DigitalAttenuatorTest, ManyNudgesStayAtTheTopInsteadOfWrapping)
{
    cDigitalAttenuator* a = MakeDSP()->GetDigitalAttenuator();
    Deliver(*a, cDigitalAttenuator::P_RELATIVE_ENABLE, cPayload().Byte(1));
    for (int i = 0; i < 40; ++i)
        Deliver(*a, cDigitalAttenuator::M_RELATIVE_CHANGE, Nudge(1000));
    EXPECT_EQ(6144, a->GetAttenuation());
    EXPECT_EQ(32767, a->GetRunningTotal());
    for (int i = 0; i < 40; ++i)
        Deliver(*a, cDigitalAttenuator::M_RELATIVE_CHANGE, Nudge(-1000));
    EXPECT_EQ(-6144, a->GetAttenuation());
    EXPECT_EQ(-7233, a->GetRunningTotal());
}

TEST_F(DigitalAttenuatorTest, RelativeChangesNeedRelativeControl)
{
    cDigitalAttenuator* a = MakeFPGA()->GetDigitalAttenuator();
    cRecordingObject ui("UI", 4);
    SubscribeLocal(*a, ui, cDigitalAttenuator::P_ATTENUATION);
    Drain();
    ClearDevice();
    Deliver(*a, cDigitalAttenuator::M_RELATIVE_CHANGE, Nudge(1000));
    EXPECT_EQ(0, a->GetAttenuation());
    EXPECT_TRUE(ReceivedWithMethod(ui, cDigitalAttenuator::P_ATTENUATION).empty());
    EXPECT_TRUE(InputWrites().empty());
}

TEST_F(DigitalAttenuatorTest, GainWordsOfBothBackEnds)
{
    cDigitalAttenuatorDriver* fpga = MakeFPGA();
    cDigitalAttenuatorDriver* dsp = MakeDSP();
    cDigitalAttenuator* f = fpga->GetDigitalAttenuator();
    cDigitalAttenuator* d = dsp->GetDigitalAttenuator();

    // Within 0.2 dB of 0 dB the word is exactly unity.
    Deliver(*f, cDigitalAttenuator::P_ATTENUATION, Gain(40));
    Deliver(*d, cDigitalAttenuator::P_ATTENUATION, Gain(40));
    EXPECT_EQ(0x04000000, InputWord(kTrimAddress));
    EXPECT_EQ(cCoeffLookup::GetCoeff24Bit(-6164, 0, 0), YWord());

    // Muting writes off; unmuting writes the stored gain again.
    Deliver(*f, cDigitalAttenuator::P_ATTENUATION, Gain(-1536));
    Deliver(*d, cDigitalAttenuator::P_ATTENUATION, Gain(-1536));
    Deliver(*f, cDigitalAttenuator::P_MUTE, cPayload().Byte(1));
    Deliver(*d, cDigitalAttenuator::P_MUTE, cPayload().Byte(1));
    EXPECT_EQ(0, InputWord(kTrimAddress));
    EXPECT_EQ(0, YWord());
    Deliver(*f, cDigitalAttenuator::P_MUTE, cPayload().Byte(0));
    Deliver(*d, cDigitalAttenuator::P_MUTE, cPayload().Byte(0));
    EXPECT_EQ(Masked(cCoeffLookup::GetCoeffQ28(-1536, 0, 0) / 4), InputWord(kTrimAddress));
    EXPECT_EQ(cCoeffLookup::GetCoeff24Bit(-1536 - 6164, 0, 0), YWord());

    // Inverted polarity negates the word, but below the DSP's floor the word is 0.
    Deliver(*d, cDigitalAttenuator::P_POLARITY, cPayload().Byte(1));
    EXPECT_EQ(static_cast<ULONG>(-cCoeffLookup::GetCoeff24Bit(-1536 - 6164, 0, 0)), YWord());
    Deliver(*d, cDigitalAttenuator::P_ATTENUATION, Gain(-110 * 256));
    EXPECT_EQ(0, YWord());
}

TEST_F(DigitalAttenuatorTest, DirectGainsBypassTheStoredStateUntilReapplied)
{
    cDigitalAttenuatorDriver* fpga = MakeFPGA();
    cDigitalAttenuatorDriver* dsp = MakeDSP();
    Deliver(*fpga->GetDigitalAttenuator(), cDigitalAttenuator::P_POLARITY, cPayload().Byte(1));

    // No snapping and no polarity: 20/256 dB is written as it is.
    fpga->WriteGainDirect(20);
    EXPECT_EQ(Masked(cCoeffLookup::GetCoeffQ28(20, 0, 0) >> 2), InputWord(kTrimAddress));
    fpga->Reapply();
    EXPECT_EQ(Masked(-(cCoeffLookup::GetCoeffQ28(0, 0, 0) / 4)), InputWord(kTrimAddress));

    // Off stays off on the DSP path rather than wrapping round to full scale.
    dsp->WriteGainDirect(-32767);
    EXPECT_EQ(0, YWord());
    dsp->WriteGainDirect(-256);
    EXPECT_EQ(cCoeffLookup::GetCoeff24Bit(-256 - 6164, 0, 0), YWord());
}

TEST_F(DigitalAttenuatorTest, StatusCarriesGainPolarityAndMute)
{
    cDigitalAttenuator* a = MakeFPGA()->GetDigitalAttenuator();
    cRecordingObject asker("Asker", 4);
    Deliver(*a, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Word(0xFA00).Byte(1).Byte(1).Word(0), asker.GetHandle());
    EXPECT_EQ(-1536, a->GetAttenuation());
    EXPECT_TRUE(a->IsPolarityInverted());
    EXPECT_TRUE(a->IsMuted());
    EXPECT_EQ(-1536, a->GetRunningTotal());
    EXPECT_EQ(0, InputWord(kTrimAddress));

    Deliver(*a, M_ALL_GET_CURRENT_STORE, asker.GetHandle());
    const std::vector<cJXNetMessage> replies = ReceivedWithMethod(asker, M_REPLY_OK);
    ASSERT_EQ(1u, replies.size());
    ASSERT_EQ(7, replies[0].mLength);
    EXPECT_EQ(1, replies[0].GetUBYTE(0));
    EXPECT_EQ(-1536, replies[0].GetSWORD(1));
    EXPECT_EQ(1, replies[0].GetUBYTE(3));
    EXPECT_EQ(1, replies[0].GetUBYTE(4));

    // Another version and a short status change nothing.
    Deliver(*a, M_ALL_SET_CURRENT_STORE, cPayload().Byte(2).Word(0).Byte(0).Byte(0).Word(0));
    Deliver(*a, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Word(0));
    EXPECT_EQ(-1536, a->GetAttenuation());
    EXPECT_TRUE(mLog.Contains("Mismatched version numbers"));
    EXPECT_TRUE(mLog.Contains("too short"));
}

TEST_F(DigitalAttenuatorTest, ResetKeepsNoRelativeControlAndLoadsDefaults)
{
    cDigitalAttenuatorDriver* driver = MakeFPGA();
    cDigitalAttenuator* a = driver->GetDigitalAttenuator();
    Deliver(*a, cDigitalAttenuator::P_RELATIVE_ENABLE, cPayload().Byte(1));
    Deliver(*a, cDigitalAttenuator::P_ATTENUATION, Gain(512));
    driver->SetSceneSafe(1);
    // Method 12 keeps relative control; the strip's reset does not.
    Deliver(*a, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(0, a->GetAttenuation());
    EXPECT_TRUE(a->IsRelativeEnabled());
    EXPECT_EQ(1, a->GetSceneSafe());
    driver->Reset();
    EXPECT_FALSE(a->IsRelativeEnabled());
    EXPECT_EQ(0, a->GetSceneSafe());
}
