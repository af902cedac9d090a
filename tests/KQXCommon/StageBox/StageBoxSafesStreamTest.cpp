#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "../StreamHelpers.h"
#include "SceneSafesFixtures.h"
#include "support/LogCapture.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <memory>

namespace
{
using cFilter = cStageBoxSceneSafesOrRecallFilter;

std::unique_ptr<cFilter> NewBlock()
{
    return std::unique_ptr<cFilter>(new cFilter());
}

const int kLengths[15] = {0,     3065,  3067,  3132,  3260,  3292,  3293, 3357,
                          76735, 76751, 77135, 77136, 77264, 77284, 108004};

QByteArray ConfigurationStream(const sMixerConfigurationSettings& configuration)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    buffer << configuration;
    return bytes;
}

// A payload of the given length: every flag byte the same, then the sentinel.
QByteArray Payload(int length, char flags)
{
    QByteArray payload(length, flags);
    payload[length - 1] = static_cast<char>(0x86);
    return payload;
}

QByteArray Stream(int version, const QByteArray& payload, const sMixerConfigurationSettings& configuration = Typical())
{
    return QByteArray(1, static_cast<char>(version)) + ConfigurationStream(configuration) + payload;
}

bool FlagsEqual(const cFilter& a, const cFilter& b)
{
    auto flagsOnly = NewBlock();
    *flagsOnly = b;
    flagsOnly->mMixerConfiguration = a.mMixerConfiguration;
    return a == *flagsOnly;
}

bool AllSet(const UBYTE* flags, int count)
{
    for (int i = 0; i < count; ++i)
        if (flags[i] == 0)
            return false;
    return true;
}

bool NoneSet(const UBYTE* flags, int count)
{
    for (int i = 0; i < count; ++i)
        if (flags[i] != 0)
            return false;
    return true;
}
} // namespace

TEST(StageBoxSafesStreamTest, AWrittenBlockReadsBackEqual)
{
    auto block = NewBlock();
    FillAtRandom(*block, Typical(), 7);
    const QByteArray bytes = WrittenBytes(*block);
    ASSERT_EQ(108018, bytes.size());
    EXPECT_EQ(14, bytes.at(0));
    EXPECT_EQ(0x86, static_cast<UBYTE>(bytes.at(bytes.size() - 1)));

    auto back = NewBlock();
    cLogCapture log;
    EXPECT_TRUE(ReadBytes(*back, bytes));
    EXPECT_TRUE(*back == *block);
    EXPECT_TRUE(log.Reports().empty());
}

TEST(StageBoxSafesStreamTest, EveryVersionReadsExactlyItsPayload)
{
    for (int v = 1; v <= 14; ++v)
    {
        SCOPED_TRACE(v);
        auto block = NewBlock();
        FillAtRandom(*block, sMixerConfigurationSettings(), 8);
        cLogCapture log;
        qint64 position = 0;
        EXPECT_TRUE(ReadBytes(*block, Stream(v, Payload(kLengths[v], 0)) + "next", &position));
        EXPECT_EQ(1 + 13 + kLengths[v], position);
        EXPECT_TRUE(log.Reports().empty());
        auto expected = NewBlock();
        expected->mMixerConfiguration = Typical();
        EXPECT_TRUE(*block == *expected);
    }
}

TEST(StageBoxSafesStreamTest, Version7SpreadsTheRoutingAndDCABytes)
{
    // Version 7 layout: inputs of 15 bytes (routing byte at 3, preamp model at 8, one byte
    // for gate and compressor at 12), mixes of 12 from 1920 (routing at 3), FX units at 2688,
    // FX sends of 5 from 2720 (routing at 2), FX returns of 6 from 2800, DCAs of 4 from 2992
    // (members byte first).
    QByteArray payload = Payload(kLengths[7], 0);
    payload[3] = 1;
    payload[8] = 1;
    payload[12] = 1;
    payload[1920 + 12 * 22 + 3] = 1; // mono matrix 0
    payload[2720 + 5 * 1 + 2] = 1;   // FX send 1: mix 5
    payload[2992 + 4 * 3] = 1;       // DCA 3's members
    auto block = NewBlock();
    cLogCapture log;
    EXPECT_TRUE(ReadBytes(*block, Stream(7, payload)));
    EXPECT_TRUE(log.Reports().empty());

    const sInputChannelSafes& input = block->mInputs[0];
    EXPECT_TRUE(AllSet(input.mGroupAssign, 7 * 64)) << "all seven per-mix arrays";
    EXPECT_EQ(1, input.mMainOn);
    EXPECT_EQ(1, input.mIEMWedge);
    EXPECT_EQ(1, input.mPreampModel);
    EXPECT_EQ(1, input.mGate);
    EXPECT_EQ(1, input.mCompressor);
    EXPECT_EQ(0, input.mLevel);

    for (int i = 1; i < 128; ++i)
    {
        const sInputChannelSafes& r = block->mInputs[i];
        ASSERT_EQ(1, r.mMatrixSendLevel[22]) << i;
        ASSERT_EQ(1, r.mMatrixSendOn[22]) << i;
        ASSERT_EQ(1, r.mMatrixSendPan[22]) << i;
        ASSERT_EQ(1, r.mGroupAssign[22]) << i;
        ASSERT_EQ(1, r.mSendLevel[5]) << i;
        ASSERT_EQ(1, r.mMatrixSendOn[5]) << i;
        ASSERT_EQ(0, r.mGroupAssign[5]) << i << " an FX send's routing byte leaves group flags";
        ASSERT_EQ(1, r.mDCAAssign[3]) << i;
        ASSERT_EQ(0, r.mDCAAssign[2]) << i;
        ASSERT_EQ(0, r.mSendLevel[21]) << i;
    }
    EXPECT_EQ(1, block->mFXReturns[9].mMatrixSendOn[22]);
    EXPECT_EQ(1, block->mFXReturns[9].mSendPan[5]);
    EXPECT_EQ(1, block->mMixes[0].mSendOn[5]);
    EXPECT_EQ(1, block->mMixes[0].mMatrixSendOn[22]) << "an earlier mix's send to the matrix";
    EXPECT_EQ(0, block->mMixes[30].mMatrixSendOn[22]) << "a later mix's send to it";
    EXPECT_EQ(1, block->mMixes[22].mSourcePoint);
    EXPECT_EQ(1, block->mFXSends[1].mSourcePoint);
    EXPECT_EQ(1, block->mFXSends[1].mIEMWedge);
    EXPECT_EQ(1, block->mFXSends[9].mDCAAssign[3]);
}

TEST(StageBoxSafesStreamTest, Version3LeavesLaterGroupsClear)
{
    auto block = NewBlock();
    cLogCapture log;
    EXPECT_TRUE(ReadBytes(*block, Stream(3, Payload(kLengths[3], 1))));
    EXPECT_TRUE(log.Reports().empty());
    EXPECT_EQ(0, block->mInputs[5].mPreampModel);
    EXPECT_EQ(1, block->mInputs[5].mTrim);
    EXPECT_EQ(0, block->mGlobal.mAMM);
    EXPECT_TRUE(NoneSet(block->mGlobal.mVQOutputSampleRate, 20));
    EXPECT_EQ(1, block->mGlobal.mSourceSelectors);
    EXPECT_FALSE(block->mRemoteControllers.IsAnySet());
    EXPECT_TRUE(NoneSet(block->mVexorUnits, 64));
    EXPECT_TRUE(NoneSet(&block->mIOPortPreamps[0][0], 3 * 128));
    for (const sGPIOUnitSafes& r : block->mGPIOUnits)
        EXPECT_FALSE(r.IsAnySet());
    EXPECT_TRUE(AllSet(block->mVarlinPreamps, 64));
    EXPECT_TRUE(AllSet(block->mLocalInputPreamps, 64));
}

TEST(StageBoxSafesStreamTest, Version13CarriesMatrixSendsOfMixesOnly)
{
    auto block = NewBlock();
    cLogCapture log;
    EXPECT_TRUE(ReadBytes(*block, Stream(13, Payload(kLengths[13], 1))));
    EXPECT_TRUE(log.Reports().empty());
    for (const sSendingChannelSafes* r : {static_cast<const sSendingChannelSafes*>(&block->mInputs[100]),
                                          static_cast<const sSendingChannelSafes*>(&block->mFXReturns[31])})
    {
        EXPECT_TRUE(NoneSet(r->mMatrixSendLevel, 3 * 64));
        EXPECT_TRUE(AllSet(r->mSendLevel, 3 * 64));
    }
    EXPECT_TRUE(AllSet(block->mMixes[63].mMatrixSendLevel, 3 * 64));
    EXPECT_EQ(1, block->mGlobal.mAMM);
    EXPECT_TRUE(AllSet(block->mGlobal.mVQOutputSampleRate, 20));
}

TEST(StageBoxSafesStreamTest, Version1SkipsTheByteAfterThePatchBays)
{
    // Version 1 global part from 2992: the patch-bay byte, a byte of nothing, six flags,
    // the 64 local preamps.
    QByteArray payload = Payload(kLengths[1], 1);
    payload[2993] = 0;
    auto block = NewBlock();
    cLogCapture log;
    EXPECT_TRUE(ReadBytes(*block, Stream(1, payload)));
    EXPECT_TRUE(log.Reports().empty());
    const sStageBoxGlobalSafes& g = block->mGlobal;
    EXPECT_TRUE(g.sPatchBaySafes::IsAllSet());
    EXPECT_EQ(1, g.mOutputPolarity);
    EXPECT_EQ(1, g.mFXGlobalTap);
    EXPECT_TRUE(NoneSet(g.mIOPortSetup, 3));
    EXPECT_EQ(0, g.mSourceSelectors);
    EXPECT_EQ(0, g.mAMM);
    EXPECT_TRUE(AllSet(block->mLocalInputPreamps, 64));
}

TEST(StageBoxSafesStreamTest, UnknownVersionsConsumeOnlyTheirVersionByte)
{
    for (int v : {0, 15})
    {
        SCOPED_TRACE(v);
        auto block = NewBlock();
        FillAtRandom(*block, Typical(), 9);
        auto before = NewBlock();
        *before = *block;
        cLogCapture log;
        qint64 position = 0;
        EXPECT_FALSE(ReadBytes(*block, Stream(v, Payload(kLengths[14], 1)), &position));
        EXPECT_EQ(1, position);
        EXPECT_TRUE(*block == *before);
        EXPECT_EQ(1, log.Count("Invalid StageBox Scene Safes Or Recall Filter Version: " + std::to_string(v)));
    }
}

TEST(StageBoxSafesStreamTest, ATruncatedStreamKeepsTheFlagsAndTakesTheConfiguration)
{
    auto written = NewBlock();
    sMixerConfigurationSettings other = Typical();
    other.mMonoGroups = 5;
    FillAtRandom(*written, other, 10);
    QByteArray bytes = WrittenBytes(*written);
    bytes.chop(10);

    auto block = NewBlock();
    FillAtRandom(*block, Typical(), 11);
    auto before = NewBlock();
    *before = *block;
    cLogCapture log;
    EXPECT_FALSE(ReadBytes(*block, bytes));
    EXPECT_EQ(1, log.Count("Truncated SceneSafesOrRecallFilter"));
    EXPECT_TRUE(FlagsEqual(*block, *before));
    EXPECT_FALSE(other != block->mMixerConfiguration);
}

TEST(StageBoxSafesStreamTest, AWrongSentinelIsReportedAndTheFlagsStay)
{
    auto written = NewBlock();
    FillAtRandom(*written, Typical(), 12);
    QByteArray bytes = WrittenBytes(*written);
    bytes[bytes.size() - 1] = 0;

    auto block = NewBlock();
    cLogCapture log;
    EXPECT_FALSE(ReadBytes(*block, bytes));
    EXPECT_EQ(1, log.Count("Unexpected StageBox Scene Safes Data length: 0"));
    EXPECT_TRUE(*block == *written);
}

TEST(StageBoxSafesStreamTest, AnUnusableConfigurationIsRefusedAndItsFlagsSkipped)
{
    sMixerConfigurationSettings tooMany = Typical();
    tooMany.mStereoFXSends = 14;
    auto block = NewBlock();
    FillAtRandom(*block, Typical(), 13);
    auto before = NewBlock();
    *before = *block;
    cLogCapture log;
    qint64 position = 0;
    EXPECT_FALSE(ReadBytes(*block, Stream(7, Payload(kLengths[7], 1), tooMany) + "next", &position));
    EXPECT_EQ(1 + 13 + kLengths[7], position);
    EXPECT_TRUE(*block == *before);
    EXPECT_EQ(1, log.Count("Invalid mixer configuration for scene safes"));
}
