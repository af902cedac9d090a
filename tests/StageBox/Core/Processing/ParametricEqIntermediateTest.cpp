#include "StageBox/Core/Processing/ParametricEqIntermediate.h"
#include "StageBox/Core/Processing/PEQAttributesNetObject.h"
#include "StageBox/Core/Processing/ParametricEQ.h"
#include "StageBox/Core/Processing/ParametricEQDriver.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/FilterCoefficients.h"
#include "ProcessingFixture.h"

#include <array>
#include <cmath>
#include <functional>

namespace
{
constexpr double kPeriod = 1.0 / 96000.0;
constexpr double kRate = 96000.0;
typedef std::array<SLONG, 5> tWords;
typedef std::function<void(double&, double&, double&, double&, double&)> tCalculation;

tWords Words(const tCalculation& calculate)
{
    double c[5] = {};
    calculate(c[0], c[1], c[2], c[3], c[4]);
    tWords words;
    for (int i = 0; i < 5; ++i)
        words[i] = static_cast<SLONG>(std::trunc(c[i] * 268435456.0)) + 8;
    return words;
}

tWords TableBell(double gain, UWORD frequency, int index)
{
    const double f = UWORDToFrequency(frequency);
    return Words([&](double& b0, double& b1, double& b2, double& a1, double& a2) {
        CalculateProportionalQPeakingCoeffsFromTable(gain, f, index, 1.0, kPeriod, b0, b1, b2, a1, a2);
    });
}

tWords FlatFilter(UWORD frequency)
{
    const double f = UWORDToFrequency(frequency);
    return Words([&](double& b0, double& b1, double& b2, double& a1, double& a2) {
        CalculateProportionalQPeakingCoeffs(0.0, f, 2.41, 1.0, kPeriod, b0, b1, b2, a1, a2);
    });
}

tWords LowPass(double hertz)
{
    return Words([&](double& b0, double& b1, double& b2, double& a1, double& a2) {
        CalculateSecondOrderLowPassCoeffs(0.707106781187, hertz, 1.0, kPeriod, kRate, b0, b1, b2, a1, a2);
    });
}

tWords Band(const cParametricEQ& peq, UBYTE band)
{
    tWords words;
    for (int i = 0; i < 5; ++i)
        words[i] = peq.GetCoefficient(band, i);
    return words;
}

class ParametricEqIntermediateTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        mUI = Make<cRecordingObject>("UI", 50);
        mWatcher = Make<cRecordingObject>("Watcher", 50);
    }
    cParametricEQ* MakeObject(const char* name, UBYTE bands, int c, UWORD offset, bool bypassSwitch = false)
    {
        return Make<cParametricEQDriver>(name, bands, mStorage.get(), 1.0, kPeriod, kRate, 0x10000000,
                                         static_cast<UWORD>(128 * c + offset), nullptr, 0, &mInputProc, false,
                                         bypassSwitch, mInputProc.GetProcessingBlocks(), static_cast<UBYTE>(c))
            ->GetParametricEQ();
    }
    // A stereo pair of inputs 1 and 2 with its intermediate, linked and synchronised.
    void MakePair()
    {
        mAttributes = Make<cPEQAttributesNetObject>("Input Type PEQ Attributes", mStorage.get(), 0);
        mLeft = MakeObject("Parametric EQ, Input Channel 01", 4, 0, 90);
        mRight = MakeObject("Parametric EQ, Input Channel 02", 4, 1, 90);
        mIntermediate = Make<cParametricEqIntermediate>(
            "Parametric EQ, Input Channel 01 - Intermediate", 4, "Parametric EQ, Input Channel 01",
            "Parametric EQ, Input Channel 02", 1.0, 0, 1, "Input Type PEQ Attributes", kRate, kPeriod, 0x10000000, 0);
        Drain();
        ASSERT_TRUE(mIntermediate->IsSynchronised());
        for (UBYTE b = 0; b < 4; ++b)
            for (auto group : {cParametricEqIntermediate::GROUP_GAIN, cParametricEqIntermediate::GROUP_FREQUENCY,
                               cParametricEqIntermediate::GROUP_FREQUENCY_RANGE})
                SubscribeLocal(*mIntermediate, *mWatcher, mIntermediate->BandParameter(group, b));
        Drain();
    }
    void User(UWORD method, const cPayload& payload) { Deliver(*mIntermediate, method, payload, mUI->GetHandle()); }
    std::vector<cJXNetMessage> Heard(UWORD method) { return ReceivedWithMethod(*mWatcher, method); }

    cRecordingObject* mUI = nullptr;
    cRecordingObject* mWatcher = nullptr;
    cPEQAttributesNetObject* mAttributes = nullptr;
    cParametricEQ* mLeft = nullptr;
    cParametricEQ* mRight = nullptr;
    cParametricEqIntermediate* mIntermediate = nullptr;
};
} // namespace

TEST_F(ParametricEqIntermediateTest, TheEngineKnowsTheParameterCountOfEachBandCount)
{
    EXPECT_EQ(18, cParametricEqIntermediate::NumberOfParameters(1));
    EXPECT_EQ(26, cParametricEqIntermediate::NumberOfParameters(2));
    EXPECT_EQ(42, cParametricEqIntermediate::NumberOfParameters(4));
}

TEST_F(ParametricEqIntermediateTest, UserMessagesAreDroppedUntilTheObjectHasAnswered)
{
    cParametricEqIntermediate* lonely = Make<cParametricEqIntermediate>(
        "Parametric EQ, Input Channel 09 - Intermediate", 4, "Parametric EQ, Input Channel 09", nullptr, 1.0, 0, 1,
        nullptr, kRate, kPeriod, 0x10000000, 0);
    SubscribeLocal(*lonely, *mWatcher, lonely->BandParameter(cParametricEqIntermediate::GROUP_GAIN, 0));
    Drain();
    Deliver(*lonely, lonely->BandParameter(cParametricEqIntermediate::GROUP_GAIN, 0), cPayload().Word(0x8300),
            mUI->GetHandle());
    EXPECT_FALSE(lonely->IsSynchronised());
    EXPECT_EQ(0, lonely->GetGain(0));
    EXPECT_TRUE(ReceivedWithMethod(*mWatcher, lonely->BandParameter(cParametricEqIntermediate::GROUP_GAIN, 0)).empty());
}

TEST_F(ParametricEqIntermediateTest, GainsAreLimitedAndBellsUseTheQTable)
{
    MakePair();
    ASSERT_EQ(18327, mIntermediate->GetFrequency(0));
    const UWORD gain = mIntermediate->BandParameter(cParametricEqIntermediate::GROUP_GAIN, 0);
    User(gain, cPayload().Word(SWORDToUWORD(20 * 256)));
    // Heard as sent, computed at +15 dB with the table's entry 10 for width 2688.
    ASSERT_EQ(1u, Heard(gain).size());
    EXPECT_EQ(SWORDToUWORD(20 * 256), Heard(gain)[0].GetUWORD(0));
    EXPECT_EQ(3840, mIntermediate->GetGain(0));
    EXPECT_EQ(3840, mLeft->GetGain(0));
    EXPECT_EQ(TableBell(15.0, 18327, 10), Band(*mLeft, 0));
    // The right channel of the pair receives the same band record.
    EXPECT_EQ(Band(*mLeft, 0), Band(*mRight, 0));
    EXPECT_EQ(3840, mRight->GetGain(0));
    EXPECT_EQ(Masked(Band(*mLeft, 0)[0]), InputWord(128 + 90 + 2));

    User(mIntermediate->BandParameter(cParametricEqIntermediate::GROUP_WIDTH, 0), cPayload().Word(0));
    EXPECT_EQ(TableBell(15.0, 18327, 0), Band(*mLeft, 0));
}

TEST_F(ParametricEqIntermediateTest, BypassedBandsAreFlatButALowPassFilterKeepsItsResponse)
{
    MakePair();
    User(mIntermediate->BandParameter(cParametricEqIntermediate::GROUP_GAIN, 1), cPayload().Word(0x8600));
    User(cParametricEqIntermediate::P_BYPASS, cPayload().Byte(1));
    EXPECT_EQ(1, mLeft->GetBypass());
    const UWORD frequencies[4] = {18327, 26007, 42798, 52014};
    for (UBYTE b = 0; b < 4; ++b)
        EXPECT_EQ(TableBell(0.0, frequencies[b], 10), Band(*mLeft, b)) << int(b);
    EXPECT_EQ(0x0600, mLeft->GetGain(1));

    cParametricEQ* lowPass = MakeObject("Lowpass Filter Input Channel 01", 1, 0, 30, true);
    cParametricEqIntermediate* filter = Make<cParametricEqIntermediate>(
        "Lowpass Filter Input Channel 01 - Intermediate", 1, "Lowpass Filter Input Channel 01", nullptr, 1.0, 0, 1,
        nullptr, kRate, kPeriod, 0x10000000, 1);
    Drain();
    ASSERT_TRUE(filter->IsSynchronised());
    // Low-pass bands are never computed below 40 Hz.
    Deliver(*filter, filter->BandParameter(cParametricEqIntermediate::GROUP_FREQUENCY, 0),
            cPayload().Word(static_cast<UWORD>(FrequencyToUWORD(30.0))), mUI->GetHandle());
    EXPECT_EQ(LowPass(40.0), Band(*lowPass, 0));
    Deliver(*filter, filter->BandParameter(cParametricEqIntermediate::GROUP_FREQUENCY, 0), cPayload().Word(52014),
            mUI->GetHandle());
    Deliver(*filter, cParametricEqIntermediate::P_BYPASS, cPayload().Byte(0), mUI->GetHandle());
    Deliver(*filter, cParametricEqIntermediate::P_BYPASS, cPayload().Byte(1), mUI->GetHandle());
    EXPECT_EQ(LowPass(UWORDToFrequency(52014)), Band(*lowPass, 0));
    EXPECT_EQ(1, lowPass->GetBypass());
    EXPECT_EQ(0x2, InputWord(0xE080));
}

TEST_F(ParametricEqIntermediateTest, ClearingFullRangeMovesBandsIntoTheirRange)
{
    MakePair();
    Deliver(*mAttributes, cPEQAttributesNetObject::P_ALLOW_FULL_RANGE, cPayload().Byte(1));
    ASSERT_TRUE(mIntermediate->GetAllowFullRange());
    const UWORD range = mIntermediate->BandParameter(cParametricEqIntermediate::GROUP_FREQUENCY_RANGE, 0);
    EXPECT_EQ(10699, Heard(range).back().GetUWORD(0));
    EXPECT_EQ(56622, Heard(range).back().GetUWORD(2));

    const UWORD frequency = mIntermediate->BandParameter(cParametricEqIntermediate::GROUP_FREQUENCY, 0);
    User(frequency, cPayload().Word(36707));
    ASSERT_EQ(36707, mLeft->GetFrequency(0));
    mWatcher->Clear();
    Deliver(*mAttributes, cPEQAttributesNetObject::P_ALLOW_FULL_RANGE, cPayload().Byte(0));
    EXPECT_EQ(26007, mIntermediate->GetFrequency(0));
    ASSERT_EQ(1u, Heard(frequency).size());
    EXPECT_EQ(26007, Heard(frequency)[0].GetUWORD(0));
    EXPECT_EQ(26007, mLeft->GetFrequency(0));
    EXPECT_EQ(TableBell(0.0, 26007, 10), Band(*mLeft, 0));
    EXPECT_EQ(26007, Heard(range).back().GetUWORD(2));
    // Band 3's own range already held its frequency.
    EXPECT_TRUE(Heard(mIntermediate->BandParameter(cParametricEqIntermediate::GROUP_FREQUENCY, 3)).empty());

    mWatcher->Clear();
    Deliver(*mAttributes, cPEQAttributesNetObject::P_ALLOW_FULL_RANGE, cPayload().Byte(1));
    EXPECT_TRUE(Heard(frequency).empty());
    EXPECT_EQ(26007, mIntermediate->GetFrequency(0));
}

TEST_F(ParametricEqIntermediateTest, NotchAndUnknownBandsAreSentFlat)
{
    MakePair();
    const UWORD type = mIntermediate->BandParameter(cParametricEqIntermediate::GROUP_TYPE, 2);
    User(type, cPayload().Byte(cParametricEQ::BAND_NOTCH));
    EXPECT_TRUE(mLog.Contains("NYI - Notch..."));
    EXPECT_EQ(FlatFilter(42798), Band(*mLeft, 2));
    EXPECT_EQ(cParametricEQ::BAND_NOTCH, mLeft->GetType(2));

    User(type, cPayload().Byte(9));
    EXPECT_TRUE(mLog.Contains("Unknown filter type!!"));
    EXPECT_EQ(FlatFilter(42798), Band(*mLeft, 2));
}

TEST_F(ParametricEqIntermediateTest, ARecalledObjectIsMirroredToTheScreensAndTheRightChannel)
{
    MakePair();
    cRecordingObject asker("Asker", 5);
    Deliver(*mLeft, M_ALL_GET_CURRENT_STORE, asker.GetHandle());
    const cJXNetMessage status = ReceivedWithMethod(asker, M_REPLY_OK).at(0);
    cPayload recalled;
    for (UWORD i = 0; i < status.mLength; ++i)
        recalled.Byte(status.GetUBYTE(i));
    std::vector<UBYTE> bytes = recalled.Bytes();
    // Band 3's gain (+2 dB) and its coefficients, as a scene would carry them.
    const UWORD band3 = 1 + 29 * 3;
    bytes[band3 + 20] = 0x02;
    bytes[band3 + 3] ^= 0x10;
    cPayload edited;
    for (UBYTE b : bytes)
        edited.Byte(b);
    Deliver(*mLeft, M_ALL_SET_CURRENT_STORE, edited);

    EXPECT_EQ(0x0200, mIntermediate->GetGain(3));
    const UWORD gain = mIntermediate->BandParameter(cParametricEqIntermediate::GROUP_GAIN, 3);
    ASSERT_FALSE(Heard(gain).empty());
    EXPECT_EQ(0x8200, Heard(gain).back().GetUWORD(0));
    EXPECT_EQ(Band(*mLeft, 3), Band(*mRight, 3));
    EXPECT_EQ(0x0200, mRight->GetGain(3));
}
