#include "StageBox/Core/SignalGeneratorManager.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/SignalGeneratorDriver.h"

#include "Processing/ProcessingFixture.h"

#include <cmath>

namespace
{
constexpr ULONG kWriteY = 0x100000;
using cGen = cSignalGeneratorManager;
using cDrv = cSignalGeneratorDriver;

class SignalGeneratorManagerTest : public cProcessingFixture
{
protected:
    cGen* MakeGenerator()
    {
        return Make<cSignalGeneratorDriver>(&mMonitorDSP, mStorage.get())->GetManager();
    }
    // The Y words written since the last clear, as (address, value), in order.
    std::vector<std::pair<ULONG, SLONG>> YWrites()
    {
        std::vector<std::pair<ULONG, SLONG>> writes;
        for (const auto& w : DSPWrites())
            if ((w.first & kWriteY) != 0)
            {
                // 24-bit words arrive sign-extended or not; compare them as 24-bit values.
                SLONG value = static_cast<SLONG>(w.second & 0xFFFFFF);
                if ((value & 0x800000) != 0)
                    value -= 0x1000000;
                writes.emplace_back(w.first & ~kWriteY, value);
            }
        return writes;
    }
    int64_t Last(ULONG address)
    {
        int64_t last = -1;
        for (const auto& w : YWrites())
            if (w.first == address)
                last = w.second;
        return last;
    }
    static SLONG Coeff(SWORD gain) { return cCoeffLookup::GetCoeff24Bit(gain, 0, 0) << 8 >> 8; }
    static cPayload Level(SWORD gain) { return cPayload().Word(SWORDToUWORD(gain)); }
};
} // namespace

TEST_F(SignalGeneratorManagerTest, AFreshGeneratorPlaysA440HzSineAtZeroDecibelsAndReportsIt)
{
    cGen* gen = MakeGenerator();
    EXPECT_EQ(Coeff(-7690), Last(cDrv::SINE_LEVEL));
    EXPECT_EQ(0, Last(cDrv::NOISE_LEVEL));
    const double angle = 2.0 * M_PI * 4.0 * std::pow(2.0, 31249 / 4608.0) / 96000.0;
    EXPECT_EQ(static_cast<SLONG>(std::sin(angle) * 8388608.0), Last(cDrv::OSCILLATOR_SINE));
    EXPECT_EQ(static_cast<SLONG>(std::cos(angle) * 8388608.0), Last(cDrv::OSCILLATOR_COSINE));
    EXPECT_EQ(0x555555, Last(cDrv::OSCILLATOR_CONTROL));

    cRecordingObject asker("Asker");
    Deliver(*gen, M_ALL_GET_CURRENT_STORE, asker.GetHandle());
    const std::vector<cJXNetMessage> replies = ReceivedWithMethod(asker, M_REPLY_OK);
    ASSERT_EQ(1u, replies.size());
    ASSERT_EQ(7, replies[0].mLength);
    const UBYTE expected[7] = {0x01, 0x00, 0x7A, 0x11, 0xE1, 0xF6, 0x00};
    for (UWORD i = 0; i < 7; ++i)
        EXPECT_EQ(expected[i], replies[0].GetUBYTE(i)) << "byte " << i;

    // A new subscriber hears the level as the screen set it, 0 dB.
    cRecordingObject ui("UI", 4);
    SubscribeLocal(*gen, ui, cGen::M_LEVEL, true);
    Drain();
    ASSERT_EQ(1u, ReceivedWithMethod(ui, cGen::M_LEVEL).size());
    EXPECT_EQ(0x8000, ReceivedWithMethod(ui, cGen::M_LEVEL)[0].GetUWORD(0));
}

TEST_F(SignalGeneratorManagerTest, ChangingTheTypeMovesTheLevelBeforeTheFilterIsWritten)
{
    cGen* gen = MakeGenerator();
    ClearDevice();
    Deliver(*gen, cGen::M_SIGNAL_TYPE, cPayload().Byte(cGen::PINK_NOISE));
    const auto writes = YWrites();
    ASSERT_EQ(12u, writes.size());
    EXPECT_EQ(std::make_pair(ULONG(cDrv::NOISE_LEVEL), Coeff(-7690)), writes[0]);
    EXPECT_EQ(std::make_pair(ULONG(cDrv::SINE_LEVEL), SLONG(0)), writes[1]);
    const SLONG pink[10] = {-32856, 22558, 751617, 3436312, 55419, 2445537, -5013141, -225231, 486856, 2568122};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(std::make_pair(ULONG(cDrv::NOISE_FILTER + i), pink[i]), writes[2 + i]);

    // Frequency changes mean nothing to white or pink noise.
    ClearDevice();
    Deliver(*gen, cGen::M_FREQUENCY, cPayload().Word(40000));
    Deliver(*gen, cGen::M_SIGNAL_TYPE, cPayload().Byte(cGen::WHITE_NOISE));
    ClearDevice();
    Deliver(*gen, cGen::M_FREQUENCY, cPayload().Word(41000));
    EXPECT_TRUE(YWrites().empty());

    // With band-pass noise every frequency rewrites the whole block: a symmetric band-pass section
    // whose gain falls as the centre frequency rises.
    Deliver(*gen, cGen::M_SIGNAL_TYPE, cPayload().Byte(cGen::BAND_PASS_NOISE));
    int64_t lowScale = Last(cDrv::NOISE_FILTER + 9);
    ClearDevice();
    Deliver(*gen, cGen::M_FREQUENCY, cPayload().Word(50000));
    const auto band = YWrites();
    ASSERT_EQ(10u, band.size());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ULONG(cDrv::NOISE_FILTER + i), band[i].first);
    EXPECT_LT(band[0].second, 0);
    EXPECT_EQ(-band[0].second, band[4].second);
    for (int i : {1, 5, 6, 7, 8})
        EXPECT_EQ(0, band[i].second) << "word " << i;
    EXPECT_LT(band[9].second, lowScale);

    // Back to sine: the oscillator is set, the noise filter left as it was.
    ClearDevice();
    Deliver(*gen, cGen::M_SIGNAL_TYPE, cPayload().Byte(cGen::SINE));
    for (const auto& w : YWrites())
        EXPECT_FALSE(w.first >= cDrv::NOISE_FILTER && w.first < cDrv::NOISE_FILTER + 10) << w.first;
    EXPECT_EQ(Coeff(-7690), Last(cDrv::SINE_LEVEL));
    EXPECT_EQ(0, Last(cDrv::NOISE_LEVEL));

    // An unknown type is kept and writes no filter.
    ClearDevice();
    Deliver(*gen, cGen::M_SIGNAL_TYPE, cPayload().Byte(7));
    EXPECT_TRUE(mLog.Contains("Unknown SignalType = 7"));
    EXPECT_EQ(7u, gen->GetSignalType());
    for (const auto& w : YWrites())
        EXPECT_FALSE(w.first >= cDrv::NOISE_FILTER && w.first < cDrv::NOISE_FILTER + 10) << w.first;
}

TEST_F(SignalGeneratorManagerTest, MutedLevelsWaitAndOffOrTooLowLevelsAreSilent)
{
    cGen* gen = MakeGenerator();
    Deliver(*gen, cGen::M_MUTE, cPayload().Byte(1));
    EXPECT_EQ(0, Last(cDrv::SINE_LEVEL));
    ClearDevice();
    Deliver(*gen, cGen::M_LEVEL, Level(-6 * 256));
    EXPECT_TRUE(YWrites().empty());
    Deliver(*gen, cGen::M_MUTE, cPayload().Byte(0));
    EXPECT_EQ(Coeff(-6 * 256 - 7690), Last(cDrv::SINE_LEVEL));

    cRecordingObject ui("UI", 4);
    SubscribeLocal(*gen, ui, cGen::M_LEVEL, true);
    Drain();
    // Off, and levels the stored word cannot hold, give silence rather than a wrapped tone.
    for (SWORD level : {SWORD(-32767), SWORD(-100 * 256), SWORD(-98 * 256)})
    {
        ClearDevice();
        Deliver(*gen, cGen::M_LEVEL, Level(level));
        EXPECT_EQ(0, Last(cDrv::SINE_LEVEL)) << level;
        EXPECT_EQ(0, Last(cDrv::NOISE_LEVEL)) << level;
        EXPECT_EQ(cGen::LEVEL_OFF, gen->GetStoredLevel()) << level;
    }
    Deliver(*gen, cGen::M_SIGNAL_TYPE, cPayload().Byte(cGen::WHITE_NOISE));
    EXPECT_EQ(0, Last(cDrv::NOISE_LEVEL));

    cRecordingObject late("Late", 4);
    SubscribeLocal(*gen, late, cGen::M_LEVEL, true);
    Drain();
    ASSERT_EQ(1u, ReceivedWithMethod(late, cGen::M_LEVEL).size());
    EXPECT_EQ(0, ReceivedWithMethod(late, cGen::M_LEVEL)[0].GetUWORD(0));

    // A short message is refused and changes nothing.
    Deliver(*gen, cGen::M_LEVEL, cPayload().Byte(0x80));
    EXPECT_EQ(cGen::LEVEL_OFF, gen->GetStoredLevel());
    EXPECT_TRUE(mLog.Contains("too short"));
}

TEST_F(SignalGeneratorManagerTest, AStatusIsAppliedEvenFromAPatchButNotWithAnotherVersion)
{
    cGen* gen = MakeGenerator();
    cRecordingObject ui("UI", 4);
    for (UWORD m = cGen::M_SIGNAL_TYPE; m <= cGen::M_MUTE; ++m)
        SubscribeLocal(*gen, ui, m);
    Drain();
    ui.Clear();

    Deliver(*gen, M_ALL_SET_CURRENT_STORE, cPayload().Byte(2).Byte(1).Word(30000).Word(0xE000).Byte(1));
    EXPECT_TRUE(mLog.Contains("Mismatched version numbers"));
    EXPECT_EQ(0u, gen->GetSignalType());

    ClearDevice();
    // -8192 stored is a level of -1.95 dB.
    Deliver(*gen, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED,
            cPayload().Byte(1).Byte(cGen::WHITE_NOISE).Word(30000).Word(0xE000).Byte(0));
    EXPECT_TRUE(mLog.Contains("Signal Generator should not be store in a patch (because it's not mix config aware)"));
    EXPECT_EQ(Coeff(-8192), Last(cDrv::NOISE_LEVEL));
    EXPECT_EQ(0, Last(cDrv::SINE_LEVEL));
    EXPECT_EQ(0x40000, Last(cDrv::NOISE_FILTER + 9));
    const std::vector<cJXNetMessage> heard = ui.Received();
    ASSERT_EQ(4u, heard.size());
    EXPECT_EQ(cGen::M_SIGNAL_TYPE, heard[0].mMethod);
    EXPECT_EQ(1, heard[0].GetUBYTE(0));
    EXPECT_EQ(30000, heard[1].GetUWORD(0));
    EXPECT_EQ(SWORDToUWORD(-8192 + 7690), heard[2].GetUWORD(0));
    EXPECT_EQ(cGen::M_MUTE, heard[3].mMethod);

    // The parameter memory keeps it across a restart.
    mOwned.clear();
    OpenStorage();
    mStorage->SetAllocationPosition(0);
    gen = MakeGenerator();
    EXPECT_EQ(1u, gen->GetSignalType());
    EXPECT_EQ(30000, gen->GetFrequency());
    EXPECT_EQ(-8192, gen->GetStoredLevel());
}
