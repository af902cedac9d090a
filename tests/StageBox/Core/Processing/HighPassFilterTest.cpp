#include "StageBox/Core/Processing/HighPassFilter.h"
#include "StageBox/Core/Processing/HighPassFilterDriver.h"
#include "StageBox/Core/Processing/HighPassFilterIntermediate.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/FilterCoefficients.h"
#include "ProcessingFixture.h"

#include <cmath>

namespace
{
constexpr double kPeriod = 1.0 / 96000.0;
constexpr double kRate = 96000.0;
constexpr double kPi = 3.14159265358979323846;

double Coefficient(SLONG word)
{
    return (word - 8) / 268435456.0;
}

// Where a stage's corner lies, read back from its words (b2, b1, b0, a2, a1): a first-order
// high-pass has a1 / b0 = (U - V) / U, a second-order one a1 / b0 = 2 (U^2 - V^2) / U^2,
// with U = 2 fs and V = 2 fs tan(pi f T).
double Corner(const SLONG* stage, bool secondOrder)
{
    const double u = 2 * kRate;
    const double ratio = Coefficient(stage[4]) / Coefficient(stage[2]);
    const double v = secondOrder ? u * std::sqrt(1 - ratio / 2) : u * (1 - ratio);
    return std::atan(v / u) / (kPi * kPeriod);
}

class HighPassFilterTest : public cProcessingFixture
{
protected:
    cHighPassFilterDriver* MakeFilter(int c)
    {
        char name[48];
        std::snprintf(name, sizeof name, "Highpass Filter Input Channel %02d", c + 1);
        return Make<cHighPassFilterDriver>(name, nullptr, mStorage.get(), &mInputProc, static_cast<UWORD>(128 * c + 20),
                                           mInputProc.GetProcessingBlocks(), static_cast<UBYTE>(c));
    }
    void MakePair()
    {
        mLeft = MakeFilter(2)->GetHighPassFilter();
        mRight = MakeFilter(3)->GetHighPassFilter();
        mIntermediate = Make<cHighPassFilterIntermediate>("Highpass Filter Input Channel 03 - Intermediate",
                                                          "Highpass Filter Input Channel 03",
                                                          "Highpass Filter Input Channel 04", 1.0);
        mUI = Make<cRecordingObject>("UI", 4);
        SubscribeLocal(*mIntermediate, *mUI, cHighPassFilterIntermediate::P_SLOPE);
        Drain();
    }
    void User(UWORD method, const cPayload& payload) { Deliver(*mIntermediate, method, payload, mUI->GetHandle()); }
    static std::vector<SLONG> Words(const cHighPassFilter& filter)
    {
        std::vector<SLONG> words;
        for (int i = 0; i < cHighPassFilter::WORDS; ++i)
            words.push_back(filter.GetWord(i));
        return words;
    }
    static std::vector<SLONG> Expected(double q1, double q2, double hertz)
    {
        double s1[5];
        double s2[5];
        CalculateSecondOrderHighPassCoeffs(q1, hertz, 1.0, kPeriod, kRate, s1[0], s1[1], s1[2], s1[3], s1[4]);
        CalculateSecondOrderHighPassCoeffs(q2, hertz, 1.0, kPeriod, kRate, s2[0], s2[1], s2[2], s2[3], s2[4]);
        SLONG words[cHighPassFilter::WORDS];
        cHighPassFilter::StageWords(s1, s2, words);
        return std::vector<SLONG>(words, words + cHighPassFilter::WORDS);
    }

    cHighPassFilter* mLeft = nullptr;
    cHighPassFilter* mRight = nullptr;
    cHighPassFilterIntermediate* mIntermediate = nullptr;
    cRecordingObject* mUI = nullptr;
};
} // namespace

TEST_F(HighPassFilterTest, AFreshFilterIsBypassedAt100HzWithAFlatSecondStage)
{
    const cHighPassFilter* filter = MakeFilter(2)->GetHighPassFilter();
    EXPECT_EQ(1, filter->GetBypass());
    EXPECT_EQ(21398, filter->GetFrequency());
    EXPECT_EQ(0, filter->GetSlope());
    double s1[5];
    double s2[5];
    CalculateSecondOrderHighPassCoeffs(0.707106781187, 100.0, 1.0, kPeriod, kRate, s1[0], s1[1], s1[2], s1[3], s1[4]);
    CalculateProportionalQPeakingCoeffs(0.0, 100.0, 0.7071, 1.0, kPeriod, s2[0], s2[1], s2[2], s2[3], s2[4]);
    SLONG words[cHighPassFilter::WORDS];
    cHighPassFilter::StageWords(s1, s2, words);
    EXPECT_EQ(std::vector<SLONG>(words, words + 10), Words(*filter));
    // Both stages in record order, each marked as a block.
    for (int i = 0; i < cHighPassFilter::WORDS; ++i)
        EXPECT_EQ(Masked(words[i]) | (i % 5 == 0 ? 1 : 0), InputWord(static_cast<UWORD>(128 * 2 + 20 + i))) << i;
    EXPECT_EQ(0x1, InputWord(0xE080 + 2));
}

TEST_F(HighPassFilterTest, SlopesSetBothStagesOnBothChannels)
{
    MakePair();
    ASSERT_EQ(21398, mIntermediate->GetFrequency());
    User(cHighPassFilterIntermediate::P_SLOPE, cPayload().Byte(2));
    const double hertz = UWORDToFrequency(21398);
    EXPECT_EQ(Expected(0.541196100146, 1.306562964876, hertz), Words(*mLeft));
    EXPECT_EQ(2, mLeft->GetSlope());
    EXPECT_EQ(Words(*mLeft), Words(*mRight));

    // The Bessel slope puts its stages below the frequency it is set to.
    User(cHighPassFilterIntermediate::P_FREQUENCY, cPayload().Word(static_cast<UWORD>(FrequencyToUWORD(1000.0))));
    User(cHighPassFilterIntermediate::P_SLOPE, cPayload().Byte(3));
    const std::vector<SLONG> words = Words(*mLeft);
    EXPECT_NEAR(756.04, Corner(&words[0], false), 0.05);
    EXPECT_NEAR(690.79, Corner(&words[5], true), 0.05);
}

TEST_F(HighPassFilterTest, AnUnknownSlopeIsRefusedAndTheStoredOneSentAgain)
{
    MakePair();
    User(cHighPassFilterIntermediate::P_SLOPE, cPayload().Byte(1));
    const std::vector<SLONG> before = Words(*mLeft);
    mUI->Clear();
    User(cHighPassFilterIntermediate::P_SLOPE, cPayload().Byte(4));
    EXPECT_TRUE(mLog.Contains("Unknown filter type!!"));
    EXPECT_EQ(1, mIntermediate->GetSlope());
    EXPECT_EQ(before, Words(*mLeft));
    const std::vector<cJXNetMessage> told = ReceivedWithMethod(*mUI, cHighPassFilterIntermediate::P_SLOPE);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(1, told[0].GetUBYTE(0));

    // A record of an unknown slope sent to the filter itself is refused whole too.
    cPayload record;
    for (int i = 0; i < cHighPassFilter::WORDS; ++i)
        record.Long(0x100);
    Deliver(*mLeft, cHighPassFilter::P_FILTER_RECORD, record.Word(30000).Byte(7).Byte(0));
    EXPECT_EQ(before, Words(*mLeft));
    EXPECT_EQ(1, mLeft->GetSlope());
}

TEST_F(HighPassFilterTest, TheSwitchIsWrittenOnlyWhenTheBypassChanges)
{
    MakePair();
    ClearDevice();
    User(cHighPassFilterIntermediate::P_FREQUENCY, cPayload().Word(30000));
    EXPECT_EQ(-1, InputWord(0xE080 + 2));
    EXPECT_EQ(30000, mLeft->GetFrequency());
    User(cHighPassFilterIntermediate::P_BYPASS, cPayload().Byte(0));
    EXPECT_EQ(0, InputWord(0xE080 + 2));
    EXPECT_EQ(0, mRight->GetBypass());
    EXPECT_EQ(0, InputWord(0xE080 + 3));

    // A recalled record of another frequency is mirrored to the screens.
    cRecordingObject asker("Asker", 1);
    Deliver(*mLeft, M_ALL_GET_CURRENT_STORE, asker.GetHandle());
    cJXNetMessage status = ReceivedWithMethod(asker, M_REPLY_OK).at(0);
    ASSERT_EQ(45, status.mLength);
    status.SetUWORD(31000, 1 + cHighPassFilter::RECORD_FREQUENCY);
    cPayload recalled;
    for (UWORD i = 0; i < status.mLength; ++i)
        recalled.Byte(status.GetUBYTE(i));
    Deliver(*mLeft, M_ALL_SET_CURRENT_STORE, recalled);
    EXPECT_EQ(31000, mIntermediate->GetFrequency());
    EXPECT_EQ(31000, mRight->GetFrequency());
}
