#include "JXNet/Core/JXNetMessage.h"
#include "KQXCommon/Surface/SurfaceSceneSafesOrRecallFilter.h"
#include "../StreamHelpers.h"
#include "support/LogCapture.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <random>

namespace
{
using cFilter = cSurfaceSceneSafesOrRecallFilter;

const int kLengths[10] = {0, 96, 104, 106, 140, 172, 177, 433, 449, 577};

void FillAtRandom(cFilter& block, unsigned seed)
{
    std::mt19937 random(seed);
    for (int i = 0; i < cFilter::MESSAGE_SIZE; ++i)
        block.GetData()[i] = static_cast<UBYTE>(random() & 1u);
}

QByteArray Stream(int version, char flags)
{
    QByteArray bytes(1, static_cast<char>(version));
    if (version >= 1 && version <= 9)
    {
        bytes += QByteArray(kLengths[version] - 1, flags);
        bytes += static_cast<char>(0x92);
    }
    return bytes;
}

long OffsetIn(const void* base, const void* field)
{
    return static_cast<const UBYTE*>(field) - static_cast<const UBYTE*>(base);
}
} // namespace

TEST(SurfaceSceneSafesOrRecallFilterTest, LayoutAndRecordOperations)
{
    cFilter b;
    EXPECT_EQ(8, OffsetIn(&b, b.mSoftKeys));
    EXPECT_EQ(34, OffsetIn(&b, b.mMIDIStrips));
    EXPECT_EQ(98, OffsetIn(&b, b.mLocalInputPreamps));
    EXPECT_EQ(106, OffsetIn(&b, b.mVarlinPreamps));
    EXPECT_EQ(266, OffsetIn(&b, b.mIOPortPreamps[1]));
    EXPECT_EQ(394, OffsetIn(&b, &b.mRemoteControllers));
    EXPECT_EQ(442, OffsetIn(&b, &b.mSoftRotaries));
    EXPECT_EQ(448, OffsetIn(&b, b.mGPIOUnits));
    EXPECT_EQ(576, cFilter::GetMessageSize());

    EXPECT_FALSE(b.IsAnyFlagSet());
    b.mGPIOUnits[7].mOutputs[7] = 1;
    EXPECT_TRUE(b.IsAnyFlagSet());
    cFilter other;
    other.mMIDIStrips[3].mMIDI = 1;
    other.mMIDIStrips[3].mNameColour = 1;
    EXPECT_TRUE(other.mMIDIStrips[3].IsAllSet());
    b |= other;
    EXPECT_EQ(1, b.mMIDIStrips[3].mNameColour);
    EXPECT_FALSE(b == other);
    b.Clear();
    EXPECT_TRUE(b == cFilter());
}

TEST(SurfaceSceneSafesOrRecallFilterTest, StreamAndMessageBothComeBackEqual)
{
    cFilter block;
    FillAtRandom(block, 1);
    const QByteArray bytes = WrittenBytes(block);
    ASSERT_EQ(578, bytes.size());
    EXPECT_EQ(9, bytes.at(0));
    EXPECT_EQ(0x92, static_cast<UBYTE>(bytes.at(577)));

    cLogCapture log;
    cFilter fromStream;
    EXPECT_TRUE(ReadBytes(fromStream, bytes));
    EXPECT_TRUE(fromStream == block);

    cJXNetMessage message;
    message.SetLength(1 + cFilter::MESSAGE_SIZE);
    int offset = 1;
    EXPECT_TRUE(block.AddToJXNetMessage(message, offset));
    EXPECT_EQ(577, offset);
    cFilter fromMessage;
    offset = 1;
    EXPECT_TRUE(fromMessage.GetFromJXNetMessage(message, offset));
    EXPECT_EQ(577, offset);
    EXPECT_TRUE(fromMessage == block);
    EXPECT_TRUE(log.Reports().empty());
}

TEST(SurfaceSceneSafesOrRecallFilterTest, SoftRotaryPairsAreRightFirstInMessagesLeftFirstInStreams)
{
    cFilter block;
    block.mSoftRotaries.mRightPages[0] = 1;
    cJXNetMessage message;
    message.SetLength(cFilter::MESSAGE_SIZE);
    int offset = 0;
    block.AddToJXNetMessage(message, offset);
    EXPECT_EQ(1, message.GetUBYTE(442));
    EXPECT_EQ(0, message.GetUBYTE(443));

    const QByteArray bytes = WrittenBytes(block);
    EXPECT_EQ(0, bytes.at(1 + 186));
    EXPECT_EQ(1, bytes.at(1 + 187));
}

TEST(SurfaceSceneSafesOrRecallFilterTest, EveryVersionReadsExactlyItsPayload)
{
    for (int v = 1; v <= 9; ++v)
    {
        SCOPED_TRACE(v);
        cFilter block;
        FillAtRandom(block, 2);
        cLogCapture log;
        qint64 position = 0;
        EXPECT_TRUE(ReadBytes(block, Stream(v, 0) + "next", &position));
        EXPECT_EQ(1 + kLengths[v], position);
        EXPECT_TRUE(block == cFilter());
        EXPECT_TRUE(log.Reports().empty());
    }
}

TEST(SurfaceSceneSafesOrRecallFilterTest, OlderVersionsLeaveWhatTheyLackedClear)
{
    cFilter v5;
    EXPECT_TRUE(ReadBytes(v5, Stream(5, 1)));
    EXPECT_TRUE(v5.mSoftRotaries.IsAllSet()) << "one byte stood for all six pages";
    EXPECT_TRUE(v5.mGlobal.IsAllSet());
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(1, v5.mRemoteControllers.mRC6[i]);
        EXPECT_EQ(1, v5.mRemoteControllers.mRC8[i]);
        EXPECT_EQ(0, v5.mRemoteControllers.mRC1[i]);
    }
    for (const sGPIOUnitSafes& r : v5.mGPIOUnits)
        EXPECT_FALSE(r.IsAnySet());
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(0, v5.mIOPortPreamps[0][i] | v5.mIOPortPreamps[1][i]);

    cFilter v2;
    EXPECT_TRUE(ReadBytes(v2, Stream(2, 1)));
    EXPECT_EQ(0, v2.mGlobal.mIOPortSetup[0] | v2.mGlobal.mIOPortSetup[1]);
    EXPECT_EQ(0, v2.mGlobal.mOutputPolarity);
    EXPECT_EQ(0, v2.mGlobal.mSourceSelectors);
    EXPECT_EQ(1, v2.mGlobal.mSurfaceIllumination);
    for (UBYTE flag : v2.mLocalInputPreamps)
        EXPECT_EQ(1, flag);
    for (UBYTE flag : v2.mVarlinPreamps)
        EXPECT_EQ(0, flag);
    EXPECT_EQ(1, v2.mMIDIStrips[31].mNameColour);
}

TEST(SurfaceSceneSafesOrRecallFilterTest, BadStreamsAndShortMessagesLeaveTheBlock)
{
    cFilter block;
    FillAtRandom(block, 3);
    const cFilter before = block;
    cLogCapture log;

    qint64 position = 0;
    EXPECT_FALSE(ReadBytes(block, Stream(10, 1) + QByteArray(600, 1), &position));
    EXPECT_EQ(1, position);
    EXPECT_EQ(1, log.Count("Invalid Surface Scene Safes Or Recall Filter Version: 10"));

    QByteArray truncated = Stream(9, 1);
    truncated.chop(1);
    EXPECT_FALSE(ReadBytes(block, truncated));
    EXPECT_EQ(1, log.Count("Truncated SceneSafesOrRecallFilter"));

    cJXNetMessage message;
    message.SetLength(cFilter::MESSAGE_SIZE);
    int offset = 1;
    EXPECT_FALSE(block.GetFromJXNetMessage(message, offset));
    EXPECT_FALSE(block.AddToJXNetMessage(message, offset));
    EXPECT_EQ(1, offset);
    EXPECT_EQ(2, log.Count("Short surface scene safes message"));
    EXPECT_TRUE(block == before);

    QByteArray wrongSentinel = Stream(9, 1);
    wrongSentinel[577] = 0;
    EXPECT_FALSE(ReadBytes(block, wrongSentinel));
    EXPECT_EQ(1, log.Count("Unexpected Surface Scene Safes Data length: 0"));
    EXPECT_TRUE(block.mGPIOUnits[7].IsAllSet()) << "the decoded flags stay";
}
