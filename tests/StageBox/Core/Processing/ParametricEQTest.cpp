#include "StageBox/Core/Processing/ParametricEQ.h"
#include "StageBox/Core/Processing/ParametricEQDriver.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/FilterCoefficients.h"
#include "ProcessingFixture.h"

#include <cmath>

namespace
{
constexpr double kPeriod = 1.0 / 96000.0;
constexpr double kRate = 96000.0;

struct sBand
{
    SLONG mCoefficients[5]; // b0, b1, b2, a1, a2
    SWORD mGain;
    UWORD mFrequency;
    UWORD mWidth;
    UBYTE mType;
    UBYTE mConstantQ;
    UBYTE mBypass;
};

cPayload& AppendBand(cPayload& payload, const sBand& band)
{
    for (SLONG c : band.mCoefficients)
        payload.Long(c);
    return payload.Word(static_cast<UWORD>(band.mGain))
        .Word(band.mFrequency)
        .Word(band.mWidth)
        .Byte(band.mType)
        .Byte(band.mConstantQ)
        .Byte(band.mBypass);
}

SLONG Stored(double coefficient)
{
    return static_cast<SLONG>(std::trunc(coefficient * 268435456.0)) + 8;
}

class ParametricEQTest : public cProcessingFixture
{
protected:
    // A block of input channel c with the band count, first band at offset of its channel.
    cParametricEQ* MakeInput(const char* name, UBYTE bands, int c, UWORD offset, bool bypassSwitch = false)
    {
        return Make<cParametricEQDriver>(name, bands, mStorage.get(), 1.0, kPeriod, kRate, 0x10000000,
                                         static_cast<UWORD>(128 * c + offset), nullptr, 0, &mInputProc, false,
                                         bypassSwitch, mInputProc.GetProcessingBlocks(), static_cast<UBYTE>(c))
            ->GetParametricEQ();
    }
    // The FPGA holds a band's five words as b2, b1, b0, a2, a1, the first marked.
    void ExpectBandWords(UWORD base, UBYTE band, const SLONG c[5])
    {
        const UWORD at = static_cast<UWORD>(base + 5 * band);
        EXPECT_EQ(Masked(c[2]) | 1, InputWord(at)) << "band " << int(band);
        EXPECT_EQ(Masked(c[1]), InputWord(at + 1));
        EXPECT_EQ(Masked(c[0]), InputWord(at + 2));
        EXPECT_EQ(Masked(c[4]), InputWord(at + 3));
        EXPECT_EQ(Masked(c[3]), InputWord(at + 4));
    }
    void ExpectStored(const cParametricEQ& peq, UBYTE band, const SLONG c[5])
    {
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(c[i], peq.GetCoefficient(band, i)) << "band " << int(band) << " coefficient " << i;
    }
    static void Flat(UWORD frequency, SLONG c[5])
    {
        double d[5];
        CalculateProportionalQPeakingCoeffs(0.0, UWORDToFrequency(frequency), 2.41, 1.0, kPeriod, d[0], d[1], d[2],
                                            d[3], d[4]);
        for (int i = 0; i < 5; ++i)
            c[i] = Stored(d[i]);
    }
    static cPayload Status(UBYTE version, const cParametricEQ& peq, UBYTE changedBand, SWORD gain)
    {
        cPayload p;
        p.Byte(version);
        for (UBYTE b = 0; b < peq.GetNumberOfBands(); ++b)
        {
            sBand band = {{}, b == changedBand ? gain : peq.GetGain(b), peq.GetFrequency(b), peq.GetWidth(b),
                          peq.GetType(b), peq.GetConstantQ(b), peq.GetBandBypass(b)};
            for (int i = 0; i < 5; ++i)
                band.mCoefficients[i] = peq.GetCoefficient(b, i) + (b == changedBand ? 16 * (i + 1) : 0);
            AppendBand(p, band);
        }
        return p.Byte(peq.GetBypass());
    }
};
} // namespace

TEST_F(ParametricEQTest, FreshBlocksOfAnInputChannel)
{
    const cParametricEQ* peq = MakeInput("Parametric EQ, Input Channel 03", 4, 2, 90);
    const UWORD bells[4] = {18327, 26007, 42798, 52014};
    for (UBYTE b = 0; b < 4; ++b)
    {
        EXPECT_EQ(cParametricEQ::BAND_BELL, peq->GetType(b));
        EXPECT_EQ(bells[b], peq->GetFrequency(b));
        EXPECT_EQ(0, peq->GetGain(b));
        EXPECT_EQ(2688, peq->GetWidth(b));
        SLONG flat[5];
        Flat(bells[b], flat);
        ExpectStored(*peq, b, flat);
        ExpectBandWords(128 * 2 + 90, b, flat);
    }
    EXPECT_EQ(0, peq->GetBypass());
    EXPECT_EQ(26007, peq->GetListenFrequency());

    // The low-pass filter: real coefficients, bypassed through its switch bit.
    const cParametricEQ* lowPass = MakeInput("Lowpass Filter Input Channel 03", 1, 2, 30, true);
    double d[5];
    CalculateSecondOrderLowPassCoeffs(0.707106781187, 10000.0, 1.0, kPeriod, kRate, d[0], d[1], d[2], d[3], d[4]);
    const SLONG lowPassWords[5] = {Stored(d[0]), Stored(d[1]), Stored(d[2]), Stored(d[3]), Stored(d[4])};
    EXPECT_EQ(cParametricEQ::BAND_LOW_PASS, lowPass->GetType(0));
    EXPECT_EQ(52014, lowPass->GetFrequency(0));
    EXPECT_EQ(1, lowPass->GetBypass());
    ExpectStored(*lowPass, 0, lowPassWords);
    ExpectBandWords(128 * 2 + 30, 0, lowPassWords);
    EXPECT_EQ(0x2, InputWord(0xE080 + 2));

    // The gate side-chain filter: a 50 Hz high-pass and a 20 kHz low-pass, flat, bypassed,
    // and no switch of its own.
    const cParametricEQ* sideChain = MakeInput("SCF Gate, Input Channel 04", 2, 3, 35);
    EXPECT_EQ(cParametricEQ::BAND_HIGH_PASS, sideChain->GetType(0));
    EXPECT_EQ(16791, sideChain->GetFrequency(0));
    EXPECT_EQ(cParametricEQ::BAND_LOW_PASS, sideChain->GetType(1));
    EXPECT_EQ(56622, sideChain->GetFrequency(1));
    EXPECT_EQ(1, sideChain->GetBypass());
    SLONG flat[5];
    Flat(56622, flat);
    ExpectBandWords(128 * 3 + 35, 1, flat);
    EXPECT_EQ(-1, InputWord(0xE080 + 3));
}

TEST_F(ParametricEQTest, ABandSetLandsAtItsBandInRecordOrderAndABadBandIsRefused)
{
    cParametricEQ* peq = MakeInput("Parametric EQ, Input Channel 01", 4, 0, 90);
    cRecordingObject ui("UI", 5);
    SubscribeLocal(*peq, ui, cParametricEQ::P_BAND_SET);
    Drain();
    const sBand band = {{0x01000010, 0x02000020, 0x03000030, 0x04000040, 0x05000050}, 768, 30000, 1000, 1, 0, 0};
    cPayload set;
    set.Byte(2);
    Deliver(*peq, cParametricEQ::P_BAND_SET, AppendBand(set, band));
    ExpectBandWords(90, 2, band.mCoefficients);
    EXPECT_EQ(768, peq->GetGain(2));
    EXPECT_EQ(cParametricEQ::BAND_LOW_SHELF, peq->GetType(2));
    EXPECT_EQ(1u, ReceivedWithMethod(ui, cParametricEQ::P_BAND_SET).size());

    ClearDevice();
    cPayload bad;
    bad.Byte(4);
    Deliver(*peq, cParametricEQ::P_BAND_SET, AppendBand(bad, band));
    EXPECT_TRUE(mLog.Contains("Parametric EQ Band number out-of-range = 4"));
    EXPECT_TRUE(InputWrites().empty());
    EXPECT_EQ(1u, ReceivedWithMethod(ui, cParametricEQ::P_BAND_SET).size());

    // A record cut short is refused whole.
    Deliver(*peq, cParametricEQ::P_BAND_SET, cPayload().Byte(1).Long(0x7000000));
    EXPECT_TRUE(mLog.Contains("too short"));
    EXPECT_EQ(0, peq->GetGain(1));
}

TEST_F(ParametricEQTest, StatusVersionsOneAndTwoReadAlikeAndThreeIsIgnored)
{
    cParametricEQ* peq = MakeInput("Parametric EQ, Input Channel 01", 4, 0, 90);
    const SLONG before = peq->GetCoefficient(1, 0);
    const cPayload version1 = Status(1, *peq, 1, 512);
    const cPayload version2 = Status(2, *peq, 1, 512);
    const cPayload version3 = Status(3, *peq, 1, 512);

    Deliver(*peq, M_ALL_SET_CURRENT_STORE, version3);
    EXPECT_TRUE(mLog.Contains("PEQ - Mismatch version numbers"));
    EXPECT_EQ(0, peq->GetGain(1));

    for (const cPayload* status : {&version1, &version2})
    {
        Deliver(*peq, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
        ASSERT_EQ(0, peq->GetGain(1));
        Deliver(*peq, M_ALL_SET_CURRENT_STORE, *status);
        EXPECT_EQ(512, peq->GetGain(1));
        EXPECT_EQ(before + 16, peq->GetCoefficient(1, 0));
        EXPECT_EQ(Masked(before + 16), InputWord(90 + 5 + 2));
    }
}

TEST_F(ParametricEQTest, AnEqualStatusInformsNobodyButCountsAsAChange)
{
    cParametricEQ* peq = MakeInput("Parametric EQ, Input Channel 01", 4, 0, 90);
    cRecordingObject ui("UI", 5);
    cRecordingObject asker("Asker", 5);
    for (UWORD method : {cParametricEQ::P_ALL_BANDS, cParametricEQ::P_BYPASS})
        SubscribeLocal(*peq, ui, method);
    Deliver(*peq, M_CURRENT_STORE_TRACKING_CHANGES, cPayload().Byte(1), asker.GetHandle());
    Deliver(*peq, M_ALL_GET_CURRENT_STORE, asker.GetHandle());
    std::vector<cJXNetMessage> replies = ReceivedWithMethod(asker, M_REPLY_OK);
    ASSERT_EQ(1u, replies.size());
    ASSERT_EQ(29 * 4 + 2, replies[0].mLength);
    EXPECT_EQ(2, replies[0].GetUBYTE(0));

    cPayload same;
    for (UWORD i = 0; i < replies[0].mLength; ++i)
        same.Byte(replies[0].GetUBYTE(i));
    ui.Clear();
    asker.Clear();
    Deliver(*peq, M_ALL_SET_CURRENT_STORE, same);
    EXPECT_TRUE(ReceivedWithMethod(ui, cParametricEQ::P_ALL_BANDS).empty());
    EXPECT_TRUE(ReceivedWithMethod(ui, cParametricEQ::P_BYPASS).empty());
    Deliver(*peq, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, asker.GetHandle());
    EXPECT_EQ(1u, ReceivedWithMethod(asker, M_REPLY_OK).size());
    EXPECT_TRUE(ReceivedWithMethod(asker, M_REPLY_FAIL).empty());
}

TEST_F(ParametricEQTest, ListenIsPassedOnButNotKept)
{
    cParametricEQ* peq = MakeInput("Parametric EQ, Input Channel 01", 4, 0, 90);
    cRecordingObject ui("UI", 5);
    cRecordingObject screen("Screen", 5);
    SubscribeLocal(*peq, ui, cParametricEQ::P_LISTEN);
    SubscribeLocal(*peq, ui, cParametricEQ::P_LISTEN_FREQUENCY);
    Deliver(*peq, cParametricEQ::P_LISTEN, cPayload().Byte(1), screen.GetHandle());
    Deliver(*peq, cParametricEQ::P_LISTEN_FREQUENCY, cPayload().Word(40000), screen.GetHandle());
    ASSERT_EQ(1u, ReceivedWithMethod(ui, cParametricEQ::P_LISTEN).size());
    EXPECT_EQ(40000, ReceivedWithMethod(ui, cParametricEQ::P_LISTEN_FREQUENCY).at(0).GetUWORD(0));

    // Reading them back gives what is stored.
    cRecordingObject reader("Reader", 5);
    SubscribeLocal(*peq, reader, cParametricEQ::P_LISTEN, true);
    SubscribeLocal(*peq, reader, cParametricEQ::P_LISTEN_FREQUENCY, true);
    Drain();
    EXPECT_EQ(0, ReceivedWithMethod(reader, cParametricEQ::P_LISTEN).at(0).GetUBYTE(0));
    EXPECT_EQ(26007, ReceivedWithMethod(reader, cParametricEQ::P_LISTEN_FREQUENCY).at(0).GetUWORD(0));
    EXPECT_EQ(0, peq->GetListen());

    // The band set cannot be read; all bands can.
    SubscribeLocal(*peq, reader, cParametricEQ::P_BAND_SET, true);
    SubscribeLocal(*peq, reader, cParametricEQ::P_ALL_BANDS, true);
    Drain();
    EXPECT_TRUE(mLog.Contains("M_EQ_BAND_SET - Cannot by read"));
    EXPECT_TRUE(ReceivedWithMethod(reader, cParametricEQ::P_BAND_SET).empty());
    EXPECT_EQ(29 * 4 + 4, ReceivedWithMethod(reader, cParametricEQ::P_ALL_BANDS).at(0).mLength);
}

TEST_F(ParametricEQTest, DSPBandsGoThroughTheMailboxAddressLast)
{
    cParametricEQ* peq = Make<cParametricEQDriver>("Talkback Highpass Filter", 1, mStorage.get(), 2.0, kPeriod, kRate,
                                                    8388607, 2234, &mMonitorDSP, 2816)
                             ->GetParametricEQ();
    EXPECT_EQ(cParametricEQ::BAND_HIGH_PASS, peq->GetType(0));
    EXPECT_EQ(21398, peq->GetFrequency(0));
    ClearDevice();
    const sBand band = {{11, 12, 13, 14, 15}, 0, 21398, 2688, 4, 0, 0};
    cPayload set;
    set.Byte(0);
    Deliver(*peq, cParametricEQ::P_BAND_SET, AppendBand(set, band));
    const std::vector<std::pair<ULONG, ULONG>> expected = {
        {0x500000 | 2817, 15}, {0x500000 | 2818, 14}, {0x500000 | 2819, 13},
        {0x500000 | 2820, 12}, {0x500000 | 2821, 11}, {0x500000 | 2816, 2234}};
    EXPECT_EQ(expected, DSPWrites());

    cParametricEQ* nowhere =
        Make<cParametricEQDriver>("Nowhere", 1, mStorage.get(), 1.0, kPeriod, kRate, 0x10000000, 0, nullptr, 0)
            ->GetParametricEQ();
    mLog.Clear();
    Deliver(*nowhere, cParametricEQ::P_BAND_SET, AppendBand(set, band));
    EXPECT_TRUE(mLog.Contains("No audio processing device specified"));
}
