#include "CompressorFixture.h"

#include "KQXCommon/CoeffLookup.h"

namespace
{
// A status message, laid out by version; starts as a fresh compressor's state.
struct sStatusBuilder
{
    int mVersion = 4;
    int mModel = 1;
    int mThreshold = 0;
    int mAttack = 21823;
    int mRelease = 33954;
    int mRatio = 20;
    int mMakeup = 0;
    int mDepth = 0;
    int mHold = 31374;
    int mDynaCompRelease = 27996;
    int mBandType[2] = {4, 3};
    int mBandFrequency[2] = {16791, 56622};
    SLONG mCoefficients[2][5] = {};
    int mBypass = 1;

    cPayload Build() const
    {
        cPayload p;
        p.Byte(mVersion).Byte(mModel).Byte(0).Word(0).Word(0x8001).Byte(0);
        p.Word(mThreshold).Word(mAttack).Word(mRelease).Word(mRatio).Word(mMakeup).Byte(0);
        p.Byte(0).Byte(0).Byte(0).Byte(0);
        if (mVersion >= 2)
        {
            p.Word(mDepth).Word(mHold).Byte(0).Word(47661).Word(33951).Byte(0).Word(0).Word(0);
            if (mVersion >= 3)
                p.Byte(0).Word(0).Word(mDynaCompRelease);
        }
        for (int b = 0; b < 2; ++b)
        {
            for (SLONG c : mCoefficients[b])
                p.Long(c);
            p.Word(0).Word(mBandFrequency[b]).Word(2688).Byte(mBandType[b]).Byte(0).Byte(0);
        }
        return p.Byte(mBypass);
    }
};

class CompressorStatusTest : public cCompressorFixture
{
protected:
    void SetUp() override
    {
        cCompressorFixture::SetUp();
        MakeCompressor();
        // The stored coefficients, so that an unchanged status is one.
        for (int b = 0; b < 2; ++b)
            for (int i = 0; i < 5; ++i)
                mStatus.mCoefficients[b][i] = mCompressor->GetBandCoefficient(static_cast<UBYTE>(b), i);
        mUI->Clear();
    }
    void Recall() { Set(M_ALL_SET_CURRENT_STORE, mStatus.Build()); }

    sStatusBuilder mStatus;
};
} // namespace

TEST_F(CompressorStatusTest, TheStatusReadsBackAsWritten)
{
    cRecordingObject requester("Requester");
    Deliver(*mCompressor, M_ALL_GET_CURRENT_STORE, cPayload(), requester.GetHandle());
    ASSERT_EQ(1u, requester.Received().size());
    const cJXNetMessage reply = requester.Received()[0];
    EXPECT_EQ(M_REPLY_OK, reply.mMethod);
    const std::vector<UBYTE> expected = mStatus.Build().Bytes();
    ASSERT_EQ(expected.size(), reply.mLength);
    for (UWORD i = 0; i < reply.mLength; ++i)
        EXPECT_EQ(expected[i], reply.GetUBYTE(i)) << "byte " << i;
}

TEST_F(CompressorStatusTest, AnUnchangedStatusTellsOnlyTheRangeAndMarksAChange)
{
    Deliver(*mCompressor, M_CURRENT_STORE_TRACKING_CHANGES, cPayload().Byte(1));
    ClearDevice();
    Recall();
    EXPECT_EQ(std::vector<UWORD>{C::M_COMPRESSOR_MAKEUP_GAIN_RANGE}, mUI->ReceivedMethods());
    EXPECT_TRUE(InputWrites().empty());
    EXPECT_TRUE(mCompressor->HasChanged());
}

TEST_F(CompressorStatusTest, AVersionOneStatusTakesTheRestingValuesAndTheFixedBandTypes)
{
    mStatus.mVersion = 1;
    mStatus.mModel = 5;
    mStatus.mBandType[0] = 7;
    mStatus.mBandType[1] = 6;
    mStatus.mBandFrequency[0] = 20000;
    Recall();
    EXPECT_EQ(C::DUCKER, mCompressor->GetCompressType());
    EXPECT_EQ(0, mCompressor->GetDepth());
    EXPECT_EQ(31374, mCompressor->GetHold());
    EXPECT_EQ(27996, mCompressor->GetDynaCompRelease());
    EXPECT_EQ(C::BAND_HIGH_PASS, mCompressor->GetBandType(0));
    EXPECT_EQ(C::BAND_LOW_PASS, mCompressor->GetBandType(1));
    EXPECT_EQ(20000, mCompressor->GetBandFrequency(0));
    // The band changed: the side chain is told, all-set last.
    EXPECT_EQ(C::M_COMPRESSOR_SIDE_CHAIN_ALL_SET, mUI->ReceivedMethods().back());
}

TEST_F(CompressorStatusTest, EachModelIsCleanedAsItIsRecalled)
{
    struct sCase
    {
        const char* mWhat;
        int mModel;
        int mBypass;
        int mMakeup;
        int mRatio;
        int mExpectedBypass;
        int mExpectedMakeup;
        int mExpectedRatio;
    };
    const sCase cases[] = {
        {"the Amplifier76 keeps its side chain bypassed", 6, 0, 0, 20, 1, 0, 20},
        {"the ducker has no make-up", 5, 1, 1536, 20, 1, 0, 20},
        {"a ratio past the tables falls back", 1, 1, 0, 50, 1, 0, 20},
        {"make-up beyond +18 dB is held there", 2, 1, 6000, 10, 1, 4608, 10},
    };
    for (const sCase& c : cases)
    {
        mStatus.mModel = c.mModel;
        mStatus.mBypass = c.mBypass;
        mStatus.mMakeup = c.mMakeup;
        mStatus.mRatio = c.mRatio;
        Recall();
        EXPECT_EQ(c.mExpectedBypass, mCompressor->GetSideChainBypass()) << c.mWhat;
        EXPECT_EQ(c.mExpectedMakeup, mCompressor->GetMakeupGain()) << c.mWhat;
        EXPECT_EQ(c.mExpectedRatio, mCompressor->GetRatio()) << c.mWhat;
    }
    // The Amplifier76's own fixed values.
    mStatus.mModel = 6;
    mStatus.mThreshold = 100;
    mStatus.mAttack = 1;
    Recall();
    EXPECT_EQ(-1536, mCompressor->GetThreshold());
    EXPECT_EQ(17471, mCompressor->GetAttack());
    EXPECT_EQ(31374, mCompressor->GetRelease());
}

TEST_F(CompressorStatusTest, LeavingTheAmplifier76ByRecallWritesTheThresholdAgain)
{
    mStatus.mModel = 6;
    Recall();
    const int64_t amplifier76Threshold = Slot(D::SLOT_THRESHOLD);
    ClearDevice();
    mUI->Clear();
    mStatus.mModel = 0;
    mStatus.mThreshold = -1536; // what the Amplifier76's cleaning left stored
    Recall();
    EXPECT_EQ(-1536, mCompressor->GetThreshold());
    EXPECT_NE(amplifier76Threshold, Slot(D::SLOT_THRESHOLD));
    EXPECT_EQ(Q28(std::log(std::pow(10.0, (-1536 - 7690) / 5120.0)) * 0.0625), Slot(D::SLOT_THRESHOLD));
    EXPECT_EQ(1u, Heard(C::M_COMPRESSOR_THRESHOLD).size());
    EXPECT_EQ(0, InputWord(0xE080) & 0x80);

    // The model goes out with its second byte, so a partner changes quietly.
    const std::vector<cJXNetMessage> model = Heard(C::M_COMPRESSOR_TYPE);
    ASSERT_EQ(1u, model.size());
    EXPECT_EQ(2, model[0].mLength);
    EXPECT_EQ(1, model[0].GetUBYTE(1));
}

TEST_F(CompressorStatusTest, ARecallKeepsTheLevelAmpSettings)
{
    SetByte(C::M_COMPRESSOR_TYPE, 8);
    SetWord(C::M_COMPRESSOR_LEVELAMP_GAIN, 50);
    SetWord(C::M_COMPRESSOR_LEVELAMP_PEAK, 35);
    SetByte(C::M_COMPRESSOR_LEVELAMP_LIMIT, 1);
    mStatus.mModel = 8;
    mStatus.mThreshold = -512;
    mStatus.mRatio = 30;
    Recall();
    EXPECT_EQ(50, mCompressor->GetLevelAmpGain());
    EXPECT_EQ(35, mCompressor->GetLevelAmpPeak());
    EXPECT_EQ(1, mCompressor->GetLevelAmpLimit());
    // Still at +17 dB, not at its lowest gain.
    EXPECT_EQ(Masked(cCoeffLookup::GetCoeffQ28(4352 / 2, 0, 0)), Slot(D::SLOT_MAKEUP_1));

    // A recall that changes the main group tells them as they are.
    mUI->Clear();
    mStatus.mMakeup = 512;
    Recall();
    ASSERT_EQ(1u, Heard(C::M_COMPRESSOR_LEVELAMP_GAIN).size());
    EXPECT_EQ(50, Heard(C::M_COMPRESSOR_LEVELAMP_GAIN)[0].GetUWORD(0));
    EXPECT_EQ(50, mCompressor->GetLevelAmpGain());
}

TEST_F(CompressorStatusTest, BadStatusesChangeNothing)
{
    mStatus.mModel = 7;
    mStatus.mVersion = 5;
    Recall();
    EXPECT_TRUE(mLog.Contains("Mismatched version numbers: 5"));
    mStatus.mVersion = 4;
    std::vector<UBYTE> bytes = mStatus.Build().Bytes();
    bytes.pop_back();
    cPayload shortStatus;
    for (UBYTE b : bytes)
        shortStatus.Byte(b);
    Set(M_ALL_SET_CURRENT_STORE, shortStatus);
    EXPECT_TRUE(mLog.Contains("too short"));
    EXPECT_EQ(C::MANUAL_RMS, mCompressor->GetCompressType());
    EXPECT_TRUE(mUI->Received().empty());

    // A scene-safe compressor ignores method 14.
    mDriver->SetSafe(1);
    Set(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, mStatus.Build());
    EXPECT_EQ(C::MANUAL_RMS, mCompressor->GetCompressType());
}

TEST_F(CompressorStatusTest, SyncUpAnswersInTheInformFormatAndRefusesTheBandSet)
{
    cRecordingObject late("Late", 40);
    SubscribeLocal(*mCompressor, late, C::M_COMPRESSOR_SIDE_CHAIN_BAND_SET, true);
    SubscribeLocal(*mCompressor, late, C::M_COMPRESSOR_MAKEUP_GAIN_RANGE, true);
    SubscribeLocal(*mCompressor, late, C::M_COMPRESSOR_PARALLEL_WET_LEVEL, true);
    Drain();
    EXPECT_TRUE(ReceivedWithMethod(late, C::M_COMPRESSOR_SIDE_CHAIN_BAND_SET).empty());
    EXPECT_TRUE(mLog.Contains("M_COMPRESSOR_SIDE_CHAIN_BAND_SET - Cannot by read"));
    const cJXNetMessage range = ReceivedWithMethod(late, C::M_COMPRESSOR_MAKEUP_GAIN_RANGE).at(0);
    EXPECT_EQ(5, range.mLength);
    EXPECT_EQ(0x8000, range.GetUWORD(0));
    EXPECT_EQ(0x8000 + 4608, range.GetUWORD(2));
    EXPECT_EQ(SWORDToUWORD(static_cast<SWORD>(0x8001)),
              ReceivedWithMethod(late, C::M_COMPRESSOR_PARALLEL_WET_LEVEL).at(0).GetUWORD(0));
}

TEST_F(CompressorStatusTest, DefaultsTellEveryParameterInOrder)
{
    Deliver(*mCompressor, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    std::vector<UWORD> expected = {C::M_COMPRESSOR_TYPE, C::M_COMPRESSOR_THRESHOLD, C::M_COMPRESSOR_KNEE,
                                   C::M_COMPRESSOR_RATIO, C::M_COMPRESSOR_ATTACK, C::M_COMPRESSOR_RELEASE};
    for (UWORD m = C::M_COMPRESSOR_ATTACK_STATE; m <= C::M_COMPRESSOR_HOLD; ++m)
        expected.push_back(m);
    expected.push_back(C::M_COMPRESSOR_MAKEUP_GAIN_RANGE);
    expected.push_back(C::M_COMPRESSOR_MAKEUP_GAIN);
    for (UWORD m = C::M_COMPRESSOR_AMPLIFIER76_RATIO_STATE; m <= C::M_COMPRESSOR_LEVELAMP_GAIN; ++m)
        expected.push_back(m);
    for (UWORD m : {C::M_COMPRESSOR_PARALLEL_PATH, C::M_COMPRESSOR_PARALLEL_DRY_LEVEL,
                    C::M_COMPRESSOR_PARALLEL_WET_LEVEL, C::M_COMPRESSOR_PARALLEL_WET_ON, C::M_COMPRESSOR_SIDE_CHAIN_BAND_PASS,
                    C::M_COMPRESSOR_SIDE_CHAIN_BAND_PASS_FREQ, C::M_COMPRESSOR_SIDE_CHAIN_BYPASS,
                    C::M_COMPRESSOR_SIDE_CHAIN_ALL_SET})
        expected.push_back(m);
    EXPECT_EQ(expected, mUI->ReceivedMethods());
}
