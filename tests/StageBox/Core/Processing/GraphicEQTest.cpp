#include "StageBox/Core/Processing/GraphicEQBellErrorConsts.h"
#include "StageBox/Core/Processing/GraphicEQBiquadCalculationConsts.h"

#include "GraphicEQFixture.h"

#include <cmath>
#include <map>
#include <thread>
#include <vector>

namespace
{
constexpr int kBands = cGraphicEQUnit::BANDS;

class GraphicEQTest : public cGraphicEQFixture
{
protected:
    void SetUp() override
    {
        cGraphicEQFixture::SetUp();
        mWatcher = Make<cRecordingObject>("Watcher", 70);
    }
    cGraphicEQUnit* MakeWatchedUnit(const char* name = "Graphic EQ, Mono Aux Channel 01 ", int mix = 2)
    {
        cGraphicEQUnit* unit = MakeUnit(name, mix);
        for (UWORD m = cGraphicEQUnit::P_BYPASS; m < cGraphicEQUnit::P_FIRST_FADER + kBands; ++m)
            SubscribeLocal(*unit, *mWatcher, m);
        Drain();
        ClearDevice();
        mWatcher->Clear();
        return unit;
    }
    std::vector<cJXNetMessage> Heard(UWORD method) { return ReceivedWithMethod(*mWatcher, method); }
    std::set<int> BandsHeard()
    {
        std::set<int> bands;
        for (const cJXNetMessage& m : mWatcher->Received())
            if (m.mMethod >= cGraphicEQUnit::P_FIRST_BAND && m.mMethod < cGraphicEQUnit::P_FIRST_BAND + kBands)
                bands.insert(m.mMethod - cGraphicEQUnit::P_FIRST_BAND);
        return bands;
    }
    static cPayload BandRecord(UWORD fader, const ULONG words[5])
    {
        cPayload p;
        p.Word(fader);
        for (int i = 0; i < 5; ++i)
            p.Long(words[i]);
        return p;
    }
    // The unit's status as method 11 answers it.
    cJXNetMessage StatusOf(cGraphicEQUnit& unit)
    {
        mWatcher->Clear();
        Deliver(unit, M_ALL_GET_CURRENT_STORE, mWatcher->GetHandle());
        const std::vector<cJXNetMessage> replies = Heard(M_REPLY_OK);
        EXPECT_EQ(1u, replies.size());
        mWatcher->Clear();
        return replies.empty() ? cJXNetMessage() : replies[0];
    }
    static void DeliverMessage(cGraphicEQUnit& unit, UWORD method, const cJXNetMessage& source, UWORD length)
    {
        cPayload p;
        for (UWORD i = 0; i < length; ++i)
            p.Byte(source.GetUBYTE(i));
        Deliver(unit, method, p);
    }

    cRecordingObject* mWatcher = nullptr;
};

double P1(double t)
{
    return 0.7751 * t + 0.04032 * t * t - 0.02241 * std::pow(t, 3) + 0.00184 * std::pow(t, 4)
           - 3.889e-05 * std::pow(t, 5) - 5.447e-07 * std::pow(t, 6);
}
} // namespace

TEST_F(GraphicEQTest, AFreshUnitHoldsFlatBandsAndOpensTheEQPath)
{
    cGraphicEQUnit* unit = MakeUnit("Graphic EQ, Main Channel 01 ", 3);
    for (int b = 0; b < kBands; ++b)
    {
        const ULONG* flat = cGraphicEQUnit::FlatWords(b);
        // Unity b0, and at 0 dB the numerator equals the denominator.
        EXPECT_EQ(0x10000008u, flat[0]) << "band " << b;
        EXPECT_EQ(16u, flat[1] + flat[3]) << "band " << b;
        EXPECT_EQ(16u, flat[2] + flat[4]) << "band " << b;
        EXPECT_EQ(cGraphicEQUnit::FADER_0DB, unit->GetFader(b));
        EXPECT_NEAR(0.0, ResponseDB(*unit, b, 1000.0), 0.005);
    }
    ExpectBandWritten(3, 0, cGraphicEQUnit::FlatWords(0));
    ExpectBandWritten(3, 27, cGraphicEQUnit::FlatWords(27));
    EXPECT_EQ(0, MixWord(DirectGain(3)));
    EXPECT_EQ(0x10000000, MixWord(EQGain(3)));
    EXPECT_EQ(GEQ_CONSTANT_Q, unit->GetType());
    EXPECT_EQ(0, unit->GetBypass());

    // Only 28 bands are designed for.
    sGraphicEQBiquadCalculationConsts other(27);
    EXPECT_TRUE(mLog.Contains("Unhandled number of bands (27)"));
    EXPECT_EQ(0.0, other.mK[0]);
}

TEST_F(GraphicEQTest, TheConstantsAreBuiltOnceWhicheverThreadAsksFirst)
{
    std::vector<const void*> seen(4);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] {
            seen[i] = i % 2 == 0 ? static_cast<const void*>(&sGraphicEQBiquadCalculationConsts::Instance())
                                 : static_cast<const void*>(&sGraphicEQBellErrorConsts::Instance());
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(seen[0], seen[2]);
    EXPECT_EQ(seen[1], seen[3]);
    EXPECT_EQ(0.0f, sGraphicEQBellErrorConsts::Instance().mProportionalQ[0][0]);
}

// The fader answers nothing of its own; the tick reports every band the correction moved,
// the neighbours included, and a band designed at +12 dB peaks at +12 dB on its centre.
TEST_F(GraphicEQTest, ConstantQBoostCorrectsItsNeighboursOnTheTick)
{
    cGraphicEQUnit* unit = MakeWatchedUnit();
    Settle(*unit);
    mWatcher->Clear();
    Deliver(*unit, cGraphicEQUnit::P_FIRST_FADER + 13, cPayload().Word(Fader(12)));
    EXPECT_TRUE(mWatcher->Received().empty());
    EXPECT_TRUE(BandsWritten(2).empty());

    unit->ActionTick();
    Drain();
    const std::map<int, float> expected = {
        {11, -7.0f / 256}, {12, -147.0f / 256}, {13, 12.0f}, {14, -147.0f / 256}, {15, -7.0f / 256}};
    for (int b = 0; b < kBands; ++b)
    {
        const auto it = expected.find(b);
        EXPECT_EQ(it != expected.end() ? it->second : 0.0f, unit->GetCorrectedGain(b)) << "band " << b;
        EXPECT_FALSE(unit->IsDirty(b));
    }
    const std::set<int> moved = {11, 12, 13, 14, 15};
    EXPECT_EQ(moved, BandsWritten(2));
    EXPECT_EQ(moved, BandsHeard());
    ASSERT_EQ(5u, Heard(cGraphicEQUnit::P_BAND_WORDS).size());
    const cJXNetMessage words = Heard(cGraphicEQUnit::P_BAND_WORDS)[2];
    EXPECT_EQ(13, words.GetUBYTE(0));
    EXPECT_EQ(unit->GetWord(13, 0), words.GetULONG(1));
    const cJXNetMessage band = Heard(cGraphicEQUnit::P_FIRST_BAND + 13).at(0);
    EXPECT_EQ(Fader(12), band.GetUWORD(0));
    EXPECT_EQ(unit->GetWord(13, 4), band.GetULONG(18));

    const double* f = sGraphicEQBiquadCalculationConsts::CENTRE_FREQUENCIES;
    EXPECT_NEAR(12.0, ResponseDB(*unit, 13, f[13]), 0.001);
    EXPECT_NEAR(-147.0 / 256, ResponseDB(*unit, 12, f[12]), 0.001);
    ULONG designed[5];
    cGraphicEQUnit::BandWords(12.0, 13, GEQ_BELL_CONSTANT_Q, designed);
    ExpectBandWritten(2, 13, designed);

    // Back to flat, all five are rewritten; a fader set again where it is rewrites only its
    // own band, and with every gain and applied gain at 0 the correction marks nothing.
    ClearDevice();
    MoveAndTick(*unit, 13, Fader(0));
    EXPECT_EQ(moved, BandsWritten(2));
    for (int b = 0; b < kBands; ++b)
        EXPECT_EQ(0.0f, unit->GetCorrectedGain(b));
    ClearDevice();
    mWatcher->Clear();
    MoveAndTick(*unit, 13, Fader(0));
    EXPECT_EQ(std::set<int>{13}, BandsWritten(2));
    EXPECT_EQ(std::set<int>{13}, BandsHeard());
    unit->ModifyGainsForCombinationalGainReduction();
    for (int b = 0; b < kBands; ++b)
        EXPECT_FALSE(unit->IsDirty(b)) << "band " << b;
}

TEST_F(GraphicEQTest, HybridCutsUseTheNarrowBellAndZeroIsABoost)
{
    cGraphicEQUnit* unit = MakeUnit("Graphic EQ, Mono Group Channel 01 ", 0);
    Deliver(*unit, cGraphicEQUnit::P_TYPE, cPayload().Byte(GEQ_HYBRID));
    Deliver(*unit, cGraphicEQUnit::P_FIRST_FADER + 3, cPayload().Word(Fader(-6)));
    MoveAndTick(*unit, 20, Fader(4));
    for (int b = 0; b < kBands; ++b)
    {
        // The fader decides the bell, not the corrected gain.
        const bool cut = unit->GetFader(b) < cGraphicEQUnit::FADER_0DB;
        EXPECT_EQ(cut ? GEQ_BELL_CONSTANT_Q : GEQ_BELL_WIDE, unit->GetBellType(b)) << "band " << b;
    }
    EXPECT_EQ(GEQ_BELL_CONSTANT_Q, unit->GetBellType(3));
    EXPECT_EQ(GEQ_BELL_WIDE, unit->GetBellType(10));
    ULONG wide[5];
    cGraphicEQUnit::BandWords(0.0, 10, GEQ_BELL_WIDE, wide);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(wide[i], unit->GetWord(10, i));
    EXPECT_NEAR(0.0, ResponseDB(*unit, 10, 1000.0), 0.005);
}

TEST_F(GraphicEQTest, NeighbourErrorsByBellAndDistance)
{
    const float table96 = static_cast<float>(P1(12.0));
    struct sCase
    {
        float mGain;
        UBYTE mBell;
        float mExpected;
    };
    const sCase cases[] = {
        {12.0f, GEQ_BELL_PROPORTIONAL_Q, table96},
        {20.0f, GEQ_BELL_PROPORTIONAL_Q, table96}, // beyond the table: its last entry
        {-20.0f, GEQ_BELL_PROPORTIONAL_Q, -table96},
        {11.9f, GEQ_BELL_PROPORTIONAL_Q, static_cast<float>(P1(95.0 / 8))},
        {2.0f, GEQ_BELL_CONSTANT_Q, 0.177f * 2 + 0.0266f * 4},
        {-2.0f, GEQ_BELL_CONSTANT_Q, -(0.177f * 2 + 0.0266f * 4)},
        {2.0f, GEQ_BELL_WIDE, 0.597f * 2 - 0.0007f * 8},
        {-2.0f, GEQ_BELL_WIDE, -(0.597f * 2 - 0.0007f * 8)},
    };
    for (const sCase& c : cases)
    {
        float gains[kBands] = {};
        UBYTE bells[kBands] = {};
        gains[1] = c.mGain;
        bells[1] = c.mBell;
        EXPECT_FLOAT_EQ(c.mExpected, cGraphicEQUnit::ApproxTotalBandError(0, 1, kBands, gains, bells))
            << "gain " << c.mGain << " bell " << int(c.mBell);
    }

    // The edge bands only see neighbours on one side; a middle band sees both.
    float gains[kBands];
    UBYTE bells[kBands] = {};
    for (float& g : gains)
        g = 2.0f;
    const float oneSide = cGraphicEQUnit::ConstQApproxBellError(1, 2.0f) + cGraphicEQUnit::ConstQApproxBellError(2, 2.0f)
                          + cGraphicEQUnit::ConstQApproxBellError(3, 2.0f);
    EXPECT_FLOAT_EQ(oneSide, cGraphicEQUnit::ApproxTotalBandError(0, 3, kBands, gains, bells));
    EXPECT_FLOAT_EQ(oneSide, cGraphicEQUnit::ApproxTotalBandError(27, 3, kBands, gains, bells));
    EXPECT_FLOAT_EQ(2 * oneSide, cGraphicEQUnit::ApproxTotalBandError(13, 3, kBands, gains, bells));

    EXPECT_EQ(0.0f, cGraphicEQUnit::ConstQApproxBellError(4, 2.0f));
    EXPECT_TRUE(mLog.Contains("Unhandled OffsetDistance for ConstQApproxBellError"));
    bells[1] = 7;
    EXPECT_EQ(0.0f, cGraphicEQUnit::ApproxTotalBandError(0, 1, kBands, gains, bells));
    EXPECT_TRUE(mLog.Contains("Unhandled eGEQBellType (7)"));
}

TEST_F(GraphicEQTest, ATypeChangeSilencesTheEQPathForNineTicksAndRedesignsTheBands)
{
    cGraphicEQUnit* unit = MakeWatchedUnit();
    MoveAndTick(*unit, 13, Fader(12));
    ClearDevice();
    mWatcher->Clear();

    Deliver(*unit, cGraphicEQUnit::P_TYPE, cPayload().Byte(GEQ_PROPORTIONAL_Q));
    EXPECT_EQ(1u, Heard(cGraphicEQUnit::P_TYPE).size());
    EXPECT_EQ(0, MixWord(EQGain(2)));
    EXPECT_TRUE(unit->IsTypeChangeMuted());
    for (int tick = 1; tick <= 8; ++tick)
    {
        unit->ActionTick();
        EXPECT_EQ(0, MixWord(EQGain(2))) << "tick " << tick;
    }
    unit->ActionTick();
    EXPECT_EQ(0x10000000, MixWord(EQGain(2)));
    EXPECT_FALSE(unit->IsTypeChangeMuted());
    // The first tick designed the boosted band again with the new bell.
    EXPECT_EQ(GEQ_BELL_PROPORTIONAL_Q, unit->GetBellType(13));
    ULONG proportional[5];
    cGraphicEQUnit::BandWords(unit->GetCorrectedGain(13), 13, GEQ_BELL_PROPORTIONAL_Q, proportional);
    ExpectBandWritten(2, 13, proportional);

    // While bypassed, a type change leaves the EQ path as it is.
    Deliver(*unit, cGraphicEQUnit::P_BYPASS, cPayload().Byte(1));
    EXPECT_EQ(0x10000000, MixWord(DirectGain(2)));
    EXPECT_EQ(0, MixWord(EQGain(2)));
    ClearDevice();
    Deliver(*unit, cGraphicEQUnit::P_TYPE, cPayload().Byte(GEQ_PLEX_Q));
    EXPECT_EQ(-1, MixWord(EQGain(2)));
    EXPECT_FALSE(unit->IsTypeChangeMuted());
    Deliver(*unit, cGraphicEQUnit::P_BYPASS, cPayload().Byte(0));
    EXPECT_EQ(0, MixWord(DirectGain(2)));
    EXPECT_EQ(0x10000000, MixWord(EQGain(2)));
}

// Words from a partner are stored, written and echoed as fader, band words and band; the
// correction pass after them rewrites the band, since its words no longer follow from it.
TEST_F(GraphicEQTest, APartnersBandIsEchoedAndRedesignedByTheNextPass)
{
    cGraphicEQUnit* unit = MakeWatchedUnit();
    cRecordingObject* partner = Make<cRecordingObject>("Partner", 70);
    SubscribeLocal(*unit, *partner, cGraphicEQUnit::P_FIRST_BAND + 5);
    Drain();
    Settle(*unit);
    mWatcher->Clear();
    partner->Clear();
    const ULONG words[5] = {0x11111118, 0x22222228, 0x03333338, 0x44444448, 0x05555558};
    Deliver(*unit, cGraphicEQUnit::P_FIRST_BAND + 5, BandRecord(Fader(3), words), partner->GetHandle());
    ExpectBandWritten(2, 5, words);
    EXPECT_EQ(Fader(3), unit->GetFader(5));
    ASSERT_EQ(1u, Heard(cGraphicEQUnit::P_FIRST_FADER + 5).size());
    EXPECT_EQ(Fader(3), Heard(cGraphicEQUnit::P_FIRST_FADER + 5)[0].GetUWORD(0));
    ASSERT_EQ(1u, Heard(cGraphicEQUnit::P_BAND_WORDS).size());
    EXPECT_EQ(5, Heard(cGraphicEQUnit::P_BAND_WORDS)[0].GetUBYTE(0));
    EXPECT_EQ(words[4], Heard(cGraphicEQUnit::P_BAND_WORDS)[0].GetULONG(17));
    ASSERT_EQ(1u, Heard(cGraphicEQUnit::P_FIRST_BAND + 5).size());
    // The sender does not hear its own band back.
    EXPECT_TRUE(ReceivedWithMethod(*partner, cGraphicEQUnit::P_FIRST_BAND + 5).empty());

    ClearDevice();
    MoveAndTick(*unit, 20, Fader(0));
    EXPECT_EQ(1u, BandsWritten(2).count(5));
    ULONG designed[5];
    cGraphicEQUnit::BandWords(unit->GetCorrectedGain(5), 5, GEQ_BELL_CONSTANT_Q, designed);
    ExpectBandWritten(2, 5, designed);
}

TEST_F(GraphicEQTest, ResetsKeepTheTypeUnlessTheUnitStartsFromDefaults)
{
    cGraphicEQUnit* unit = MakeWatchedUnit();
    Deliver(*unit, cGraphicEQUnit::P_BYPASS, cPayload().Byte(1));
    Deliver(*unit, cGraphicEQUnit::P_TYPE, cPayload().Byte(GEQ_HYBRID));
    MoveAndTick(*unit, 4, Fader(-9));
    ClearDevice();
    mWatcher->Clear();

    Deliver(*unit, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(GEQ_HYBRID, unit->GetType());
    EXPECT_EQ(0, unit->GetBypass());
    EXPECT_EQ(cGraphicEQUnit::FADER_0DB, unit->GetFader(4));
    EXPECT_EQ(kBands, static_cast<int>(BandsWritten(2).size()));
    ExpectBandWritten(2, 4, cGraphicEQUnit::FlatWords(4));
    EXPECT_EQ(0x10000000, MixWord(EQGain(2)));
    EXPECT_EQ(1u, Heard(cGraphicEQUnit::P_BLOCK).size());
    EXPECT_FALSE(unit->IsTypeChangeMuted());
    // After a reset the next pass designs every band again.
    ClearDevice();
    MoveAndTick(*unit, 0, Fader(0));
    EXPECT_EQ(kBands, static_cast<int>(BandsWritten(2).size()));

    // A restart keeps what is stored; forced defaults start constant-Q again.
    MoveAndTick(*unit, 7, Fader(5));
    const ULONG kept = unit->GetWord(7, 0);
    Destroy(mOwned.back().get()); // the driver made last
    Destroy(mOwned.back().get());
    OpenStorage();
    ClearDevice();
    cGraphicEQUnit* again = MakeUnit("Graphic EQ, Mono Aux Channel 01 ", 2);
    EXPECT_EQ(GEQ_HYBRID, again->GetType());
    EXPECT_EQ(Fader(5), again->GetFader(7));
    EXPECT_EQ(kept, again->GetWord(7, 0));
    EXPECT_EQ(Masked(static_cast<SLONG>(kept)), MixWord(Base(2) + 5 * 7 + 2));
    Destroy(mOwned.back().get());
    OpenStorage();
    cGraphicEQUnit* forced = MakeUnit("Graphic EQ, Mono Aux Channel 01 ", 2, true);
    EXPECT_EQ(GEQ_CONSTANT_Q, forced->GetType());
    EXPECT_EQ(cGraphicEQUnit::FADER_0DB, forced->GetFader(7));
}

TEST_F(GraphicEQTest, TheStatusCarriesEveryBandAndARecallWritesWhatDiffers)
{
    cGraphicEQUnit* source = MakeUnit("Graphic EQ, Mono Aux Channel 02 ", 4);
    Deliver(*source, cGraphicEQUnit::P_TYPE, cPayload().Byte(GEQ_HYBRID));
    MoveAndTick(*source, 13, Fader(12));
    const cJXNetMessage status = StatusOf(*source);
    ASSERT_EQ(cGraphicEQUnit::STATUS_SIZE, status.mLength);
    EXPECT_EQ(619, status.mLength);
    EXPECT_EQ(1, status.GetUBYTE(0));
    EXPECT_EQ(Fader(12), status.GetUWORD(1 + 22 * 13));
    EXPECT_EQ(source->GetWord(13, 2), status.GetULONG(1 + 22 * 13 + 2 + 8));
    EXPECT_EQ(0, status.GetUBYTE(617));
    EXPECT_EQ(GEQ_HYBRID, status.GetUBYTE(618));

    cGraphicEQUnit* unit = MakeWatchedUnit();
    Settle(*unit);
    mWatcher->Clear();
    DeliverMessage(*unit, M_ALL_SET_CURRENT_STORE, status, status.mLength);
    for (int b = 0; b < kBands; ++b)
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(source->GetWord(b, i), unit->GetWord(b, i)) << "band " << b;
    std::set<int> differing;
    for (int b = 0; b < kBands; ++b)
        for (int i = 0; i < 5; ++i)
            if (source->GetWord(b, i) != cGraphicEQUnit::FlatWords(b)[i])
                differing.insert(b);
    EXPECT_EQ(differing, BandsWritten(2));
    EXPECT_EQ(Fader(12), unit->GetFader(13));
    EXPECT_EQ(GEQ_HYBRID, unit->GetType());
    EXPECT_TRUE(unit->IsTypeChangeMuted());
    EXPECT_EQ(1u, Heard(cGraphicEQUnit::P_BLOCK).size());
    // The recalled words are not this unit's design: the next pass redesigns every band.
    ClearDevice();
    MoveAndTick(*unit, 0, Fader(0));
    EXPECT_EQ(kBands, static_cast<int>(BandsWritten(2).size()));

    // The same status again changes nothing and tells nobody.
    mWatcher->Clear();
    ClearDevice();
    DeliverMessage(*unit, M_ALL_SET_CURRENT_STORE, status, status.mLength);
    EXPECT_TRUE(BandsWritten(2).empty());
    EXPECT_TRUE(Heard(cGraphicEQUnit::P_BLOCK).empty());

    // Another version, or a status cut short, is refused with an error line.
    cJXNetMessage other = status;
    other.SetUWORD(Fader(-3), 1);
    other.SetUBYTE(2, 0);
    DeliverMessage(*unit, M_ALL_SET_CURRENT_STORE, other, other.mLength);
    EXPECT_TRUE(mLog.Contains("Version number mismatch"));
    other.SetUBYTE(1, 0);
    DeliverMessage(*unit, M_ALL_SET_CURRENT_STORE, other, 300);
    EXPECT_TRUE(mLog.Contains("too short (300 bytes, 619 needed)"));
    EXPECT_EQ(cGraphicEQUnit::FADER_0DB, unit->GetFader(0));
    // A scene-safe unit ignores a recall.
    unit->SetSceneSafe(1);
    DeliverMessage(*unit, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, other, other.mLength);
    EXPECT_EQ(cGraphicEQUnit::FADER_0DB, unit->GetFader(0));
    unit->SetSceneSafe(0);
    DeliverMessage(*unit, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, other, other.mLength);
    EXPECT_EQ(Fader(-3), unit->GetFader(0));
}

TEST_F(GraphicEQTest, ShortMessagesAreRefusedWithAnErrorLine)
{
    cGraphicEQUnit* unit = MakeWatchedUnit();
    const struct
    {
        UWORD mMethod;
        int mLength;
        int mNeeded;
    } cases[] = {
        {cGraphicEQUnit::P_BYPASS, 0, 1},
        {cGraphicEQUnit::P_BLOCK, 617, 618},
        {cGraphicEQUnit::P_TYPE, 0, 1},
        {cGraphicEQUnit::P_FIRST_BAND + 2, 21, 22},
        {cGraphicEQUnit::P_FIRST_FADER + 2, 1, 2},
    };
    for (const auto& c : cases)
    {
        cPayload p;
        for (int i = 0; i < c.mLength; ++i)
            p.Byte(0x7F);
        Deliver(*unit, c.mMethod, p);
        EXPECT_TRUE(mLog.Contains("method " + std::to_string(c.mMethod) + " too short (" + std::to_string(c.mLength)
                                  + " bytes, " + std::to_string(c.mNeeded) + " needed)"));
    }
    unit->ActionTick();
    Drain();
    for (const cJXNetMessage& m : mWatcher->Received())
        ADD_FAILURE() << "heard method " << m.mMethod << " length " << m.mLength;
    EXPECT_TRUE(MixWrites().empty());
    EXPECT_EQ(cGraphicEQUnit::FADER_0DB, unit->GetFader(2));
}

TEST_F(GraphicEQTest, TheSnapshotPutsTheStateBackWithoutWriting)
{
    cGraphicEQDriver* driver = MakeDriver("Graphic EQ, Mono Matrix Channel 01 ", 5);
    cGraphicEQUnit* unit = driver->GetUnit();
    SubscribeLocal(*unit, *mWatcher, cGraphicEQUnit::P_BLOCK);
    Drain();
    MoveAndTick(*unit, 9, Fader(-4));
    driver->Snapshot(true);
    const ULONG kept = unit->GetWord(9, 1);
    MoveAndTick(*unit, 9, Fader(6));
    Deliver(*unit, cGraphicEQUnit::P_TYPE, cPayload().Byte(GEQ_PROPORTIONAL_Q));
    Deliver(*unit, cGraphicEQUnit::P_BYPASS, cPayload().Byte(1));
    ClearDevice();
    mWatcher->Clear();

    driver->Snapshot(false);
    Drain();
    EXPECT_EQ(Fader(-4), unit->GetFader(9));
    EXPECT_EQ(kept, unit->GetWord(9, 1));
    EXPECT_EQ(GEQ_CONSTANT_Q, unit->GetType());
    EXPECT_EQ(0, unit->GetBypass());
    EXPECT_TRUE(MixWrites().empty());
    ASSERT_EQ(1u, Heard(cGraphicEQUnit::P_BLOCK).size());
    EXPECT_EQ(cGraphicEQUnit::BLOCK_SIZE, Heard(cGraphicEQUnit::P_BLOCK)[0].mLength);
    EXPECT_EQ(Fader(-4), Heard(cGraphicEQUnit::P_BLOCK)[0].GetUWORD(2 + 22 * 9));
}
