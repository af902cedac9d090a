#include "StageBox/Core/Processing/GraphicEqIntermediate.h"

#include "StageBox/Core/Processing/GraphicEQBiquadCalculationConsts.h"

#include "GraphicEQFixture.h"

namespace
{
constexpr int kBands = cGraphicEQUnit::BANDS;
constexpr const char* kLeft = "Graphic EQ, Stereo Aux Channel 01 Left";
constexpr const char* kRight = "Graphic EQ, Stereo Aux Channel 01 Right";
constexpr const char* kMono = "Graphic EQ, Mono Aux Channel 01 ";

class GraphicEqIntermediateTest : public cGraphicEQFixture
{
protected:
    void SetUp() override
    {
        cGraphicEQFixture::SetUp();
        mUI = Make<cRecordingObject>("UI", 70);
        mWatcher = Make<cRecordingObject>("Watcher", 70);
    }
    // Units of mixes 0 and 1 (or 0 alone) with their intermediate, linked and synchronised.
    void Build(bool stereo)
    {
        mLeft = MakeUnit(stereo ? kLeft : kMono, 0);
        if (stereo)
            mRight = MakeUnit(kRight, 1);
        mIntermediate = Make<cGraphicEqIntermediate>("Graphic EQ, Mix Channel 01 - Intermediate",
                                                     stereo ? kLeft : kMono, stereo ? kRight : nullptr);
        Drain();
        ASSERT_EQ(0, GetSystemBuilder()->GetQueued());
        ASSERT_EQ(GetSystemBuilder()->GetRequested(), GetSystemBuilder()->GetMade());
        for (UWORD m = cGraphicEqIntermediate::P_BYPASS; m < cGraphicEqIntermediate::P_FIRST_FADER + kBands; ++m)
            SubscribeLocal(*mIntermediate, *mWatcher, m);
        Drain();
        ClearDevice();
        mWatcher->Clear();
    }
    void User(UWORD method, const cPayload& payload) { Deliver(*mIntermediate, method, payload, mUI->GetHandle()); }
    std::vector<cJXNetMessage> Heard(UWORD method) { return ReceivedWithMethod(*mWatcher, method); }
    std::vector<UWORD> HeardMethods() { return mWatcher->ReceivedMethods(); }
    // The left unit's state as a 4097 block, with one change made by the caller.
    cPayload Block(UBYTE bypass, UBYTE type, int changedBand = -1, ULONG changedWord = 0)
    {
        cPayload p;
        p.Byte(bypass).Byte(type);
        for (int b = 0; b < kBands; ++b)
        {
            p.Word(mLeft->GetFader(b));
            for (int i = 0; i < 5; ++i)
                p.Long(b == changedBand && i == 0 ? changedWord : mLeft->GetWord(b, i));
        }
        return p;
    }

    cRecordingObject* mUI = nullptr;
    cRecordingObject* mWatcher = nullptr;
    cGraphicEQUnit* mLeft = nullptr;
    cGraphicEQUnit* mRight = nullptr;
    cGraphicEqIntermediate* mIntermediate = nullptr;
};
} // namespace

// A fader moved on the intermediate reaches the left unit; what the left unit computes on
// its tick reaches the right unit ready-made, and the intermediate mirrors it.
TEST_F(GraphicEqIntermediateTest, AStereoMixsRightUnitTakesTheWordsTheLeftUnitComputes)
{
    Build(true);
    User(cGraphicEqIntermediate::P_FIRST_FADER + 13, cPayload().Word(Fader(9)));
    EXPECT_EQ(Fader(9), mIntermediate->GetFader(13));
    EXPECT_EQ(Fader(9), mLeft->GetFader(13));
    mLeft->ActionTick();
    Drain();
    mRight->ActionTick();
    Drain();
    for (int b = 0; b < kBands; ++b)
    {
        EXPECT_EQ(mLeft->GetFader(b), mRight->GetFader(b)) << "band " << b;
        ULONG words[5];
        for (int i = 0; i < 5; ++i)
        {
            words[i] = mLeft->GetWord(b, i);
            ASSERT_EQ(words[i], mRight->GetWord(b, i)) << "band " << b;
            ASSERT_EQ(words[i], mIntermediate->GetWord(b, i)) << "band " << b;
        }
        ExpectBandWritten(1, b, words);
    }
    EXPECT_NEAR(9.0, ResponseDB(*mRight, 13, sGraphicEQBiquadCalculationConsts::CENTRE_FREQUENCIES[13]), 0.01);
    // The screens hear the changed bands' words, each with a notice.
    EXPECT_EQ(Heard(cGraphicEqIntermediate::P_BAND_WORDS).size(),
              Heard(cGraphicEqIntermediate::P_COEFFICIENTS_CHANGED).size());
    EXPECT_FALSE(Heard(cGraphicEqIntermediate::P_BAND_WORDS).empty());
    // The mover does not hear its own fader back.
    EXPECT_TRUE(ReceivedWithMethod(*mUI, cGraphicEqIntermediate::P_FIRST_FADER + 13).empty());

    User(cGraphicEqIntermediate::P_BYPASS, cPayload().Byte(1));
    User(cGraphicEqIntermediate::P_TYPE, cPayload().Byte(GEQ_PROPORTIONAL_Q));
    for (cGraphicEQUnit* unit : {mLeft, mRight})
    {
        EXPECT_EQ(1, unit->GetBypass());
        EXPECT_EQ(GEQ_PROPORTIONAL_Q, unit->GetType());
    }
    EXPECT_EQ(0x10000000, MixWord(DirectGain(1)));
}

TEST_F(GraphicEqIntermediateTest, AMonoMixLinksOnlyItsUnit)
{
    Build(false);
    for (int b = 0; b < kBands; ++b)
    {
        EXPECT_EQ(0, mLeft->GetNumberOfInformListItems(static_cast<UWORD>(cGraphicEQUnit::P_FIRST_BAND + b)));
        EXPECT_EQ(1, mLeft->GetNumberOfInformListItems(static_cast<UWORD>(cGraphicEQUnit::P_FIRST_FADER + b)));
        // The unit, then the watcher.
        EXPECT_EQ(2, mIntermediate->GetNumberOfInformListItems(
                         static_cast<UWORD>(cGraphicEqIntermediate::P_FIRST_FADER + b)));
    }
    EXPECT_EQ(1, mLeft->GetNumberOfInformListItems(cGraphicEQUnit::P_BAND_WORDS));
    // Nothing to relay to: only the watcher.
    EXPECT_EQ(1, mIntermediate->GetNumberOfInformListItems(cGraphicEqIntermediate::P_FIRST_BAND));
    EXPECT_EQ(2, mIntermediate->GetNumberOfInformListItems(cGraphicEqIntermediate::P_BLOCK));

    // A fader still reaches the unit and comes back as words.
    User(cGraphicEqIntermediate::P_FIRST_FADER + 2, cPayload().Word(Fader(-5)));
    mLeft->ActionTick();
    Drain();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(mLeft->GetWord(2, i), mIntermediate->GetWord(2, i));
}

TEST_F(GraphicEqIntermediateTest, ABlockReportsOnlyWhatDiffers)
{
    Build(true);
    // Equal to the stored state: only the block itself is passed on.
    User(cGraphicEqIntermediate::P_BLOCK, Block(0, GEQ_CONSTANT_Q));
    EXPECT_EQ(std::vector<UWORD>{cGraphicEqIntermediate::P_BLOCK}, HeardMethods());

    // A type change alone: the type, but no coefficients notice.
    mWatcher->Clear();
    User(cGraphicEqIntermediate::P_BLOCK, Block(0, GEQ_HYBRID));
    EXPECT_EQ(1u, Heard(cGraphicEqIntermediate::P_TYPE).size());
    EXPECT_TRUE(Heard(cGraphicEqIntermediate::P_COEFFICIENTS_CHANGED).empty());
    EXPECT_EQ(GEQ_HYBRID, mLeft->GetType());
    EXPECT_EQ(GEQ_HYBRID, mRight->GetType());

    // Changed words of one band: those words and one notice; the units take the block too.
    mWatcher->Clear();
    User(cGraphicEqIntermediate::P_BLOCK, Block(0, GEQ_HYBRID, 6, 0x0ABCDEF8));
    ASSERT_EQ(1u, Heard(cGraphicEqIntermediate::P_BAND_WORDS).size());
    EXPECT_EQ(6, Heard(cGraphicEqIntermediate::P_BAND_WORDS)[0].GetUBYTE(0));
    EXPECT_EQ(1u, Heard(cGraphicEqIntermediate::P_COEFFICIENTS_CHANGED).size());
    EXPECT_TRUE(Heard(cGraphicEqIntermediate::P_TYPE).empty());
    EXPECT_EQ(0x0ABCDEF8u, mLeft->GetWord(6, 0));
    EXPECT_EQ(0x0ABCDEF8u, mRight->GetWord(6, 0));
    EXPECT_EQ(0x0ABCDEF0, MixWord(Base(1) + 5 * 6 + 2));
    // The sender does not hear its own block back.
    EXPECT_TRUE(ReceivedWithMethod(*mUI, cGraphicEqIntermediate::P_BLOCK).empty());
}

TEST_F(GraphicEqIntermediateTest, BadBandNumbersAndShortMessagesAreRefused)
{
    Build(false);
    cPayload words;
    words.Byte(28);
    for (int i = 0; i < 5; ++i)
        words.Long(0x01234568);
    Deliver(*mIntermediate, cGraphicEqIntermediate::P_BAND_WORDS, words);
    EXPECT_TRUE(mLog.Contains("band 28 out of range"));
    cPayload shortWords;
    shortWords.Byte(3).Long(1).Long(2);
    Deliver(*mIntermediate, cGraphicEqIntermediate::P_BAND_WORDS, shortWords);
    EXPECT_TRUE(mLog.Contains("method 4099 too short (9 bytes, 21 needed)"));
    User(cGraphicEqIntermediate::P_BLOCK, cPayload().Byte(1).Byte(2));
    EXPECT_TRUE(mLog.Contains("method 4097 too short (2 bytes, 618 needed)"));
    User(cGraphicEqIntermediate::P_FIRST_FADER, cPayload().Byte(1));
    EXPECT_TRUE(mLog.Contains("method 4129 too short (1 bytes, 2 needed)"));
    User(cGraphicEqIntermediate::P_FIRST_BAND + 1, cPayload().Word(1));
    EXPECT_TRUE(mLog.Contains("method 4102 too short (2 bytes, 22 needed)"));
    EXPECT_TRUE(HeardMethods().empty());
    EXPECT_EQ(cGraphicEQUnit::FADER_0DB, mLeft->GetFader(0));
    EXPECT_EQ(cGraphicEQUnit::FlatWords(3)[0], mIntermediate->GetWord(3, 0));
}

TEST_F(GraphicEqIntermediateTest, ANewSubscriberLearnsTheMirroredState)
{
    Build(false);
    User(cGraphicEqIntermediate::P_FIRST_FADER + 4, cPayload().Word(Fader(2)));
    mLeft->ActionTick();
    Drain();
    cRecordingObject* late = Make<cRecordingObject>("Late", 70);
    for (UWORD m : std::initializer_list<UWORD>{cGraphicEqIntermediate::P_BAND_WORDS,
                                                cGraphicEqIntermediate::P_COEFFICIENTS_CHANGED,
                                                cGraphicEqIntermediate::P_FIRST_FADER + 4})
        SubscribeLocal(*mIntermediate, *late, m, true);
    Drain();
    const std::vector<cJXNetMessage> bands = ReceivedWithMethod(*late, cGraphicEqIntermediate::P_BAND_WORDS);
    ASSERT_EQ(static_cast<size_t>(kBands), bands.size());
    for (int b = 0; b < kBands; ++b)
    {
        EXPECT_EQ(b, bands[b].GetUBYTE(0));
        EXPECT_EQ(mLeft->GetWord(b, 3), bands[b].GetULONG(13));
    }
    ASSERT_EQ(1u, ReceivedWithMethod(*late, cGraphicEqIntermediate::P_COEFFICIENTS_CHANGED).size());
    const std::vector<cJXNetMessage> fader =
        ReceivedWithMethod(*late, cGraphicEqIntermediate::P_FIRST_FADER + 4);
    ASSERT_EQ(1u, fader.size());
    EXPECT_EQ(Fader(2), fader[0].GetUWORD(0));
}
