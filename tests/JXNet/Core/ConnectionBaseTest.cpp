#include "JXNet/Core/ConnectionBase.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records what the assembler delivers, in order.
class cRecordingFramer : public cConnectionBase
{
public:
    struct sDelivered
    {
        bool mUtil;
        cJXNetMessage mMessage;
        std::vector<UBYTE> mPayload;
    };

    explicit cRecordingFramer(UWORD id = 0xFFFF) { mConnectionId = id; }
    void QueueMessage(const cJXNetMessage&) override {}
    void QueueUtilMessage(const UBYTE*, UWORD) override {}
    void MessageFrameReceived(cJXNetMessage& message) override { mDelivered.push_back({false, message, {}}); }
    void UtilMessageReceived(UBYTE*, UWORD) override {}
    void UtilFrameReceived(UBYTE* payload, UWORD length) override
    {
        mDelivered.push_back({true, cJXNetMessage(), std::vector<UBYTE>(payload, payload + length)});
    }

    void Feed(const std::vector<UBYTE>& bytes, size_t chunk)
    {
        for (size_t at = 0; at < bytes.size(); at += chunk)
            MessageReceived(bytes.data() + at, static_cast<ULONG>(std::min(chunk, bytes.size() - at)));
    }

    std::vector<sDelivered> mDelivered;
};

cJXNetMessage Message(UWORD id, UWORD destination, UWORD source, UWORD method, std::vector<UBYTE> data)
{
    cJXNetMessage message(static_cast<UWORD>(data.size()));
    for (size_t i = 0; i < data.size(); ++i)
        message.SetUBYTE(data[i], static_cast<UWORD>(i));
    message.mConnectionId = id;
    message.mDestination = destination;
    message.mSource = source;
    message.mMethod = method;
    return message;
}

std::vector<UBYTE> Bytes(const sFrame& frame)
{
    return std::vector<UBYTE>(frame.mBytes.get(), frame.mBytes.get() + frame.mLength);
}

void Append(std::vector<UBYTE>& to, const std::vector<UBYTE>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

void ExpectSameMessage(const cJXNetMessage& expected, const cJXNetMessage& actual)
{
    EXPECT_EQ(actual.mConnectionId, expected.mConnectionId);
    EXPECT_EQ(actual.mDestination, expected.mDestination);
    EXPECT_EQ(actual.mSource, expected.mSource);
    EXPECT_EQ(actual.mMethod, expected.mMethod);
    ASSERT_EQ(actual.mLength, expected.mLength);
    for (UWORD i = 0; i < expected.mLength; ++i)
        ASSERT_EQ(actual.GetUBYTE(i), expected.GetUBYTE(i)) << "at " << i;
}

} // namespace

TEST(Framing, EncodersWriteTheExactBytes)
{
    EXPECT_EQ(Bytes(BuildMessageFrame(Message(0x0102, 0x0304, 0x0506, 0x0708, {}))),
              (std::vector<UBYTE>{0xF0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0xF7}));
    EXPECT_EQ(Bytes(BuildMessageFrame(Message(1, 2, 3, 4096, {0xAA, 0xF7}))),
              (std::vector<UBYTE>{0xF0, 0, 1, 0, 2, 0, 3, 0x10, 0, 0, 2, 0xAA, 0xF7, 0xF7}));
    EXPECT_EQ(Bytes(BuildUtilFrame(nullptr, 0)), (std::vector<UBYTE>{0xE0, 0, 0, 0xE7}));
    const UBYTE hello[] = {1, 3, 0xC8, 0x7D};
    EXPECT_EQ(Bytes(BuildUtilFrame(hello, 4)), (std::vector<UBYTE>{0xE0, 0, 4, 1, 3, 0xC8, 0x7D, 0xE7}));
    EXPECT_EQ(BuildByeFrame(), (std::vector<UBYTE>{0xE0, 0x00, 0x03, 'B', 'Y', 'E', 0xE7}));
}

TEST(Framing, AnyChunkingDeliversEveryFrameOnceInOrder)
{
    const std::vector<UBYTE> garbage = {0x00, 0xF7, 0x55, 0xE7, 0x12};
    const cJXNetMessage first = Message(9, 0x0102, 0x0304, 4097, {0xF0, 0xF7, 0xE0, 0xE7, 0x42});
    const cJXNetMessage empty = Message(0, 7, 8, M_REG_FIND_OBJECT, {});
    const std::vector<UBYTE> markers = {0xF0, 0xF7, 0xE0, 0xE7};
    const std::vector<UBYTE> longer = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

    std::vector<UBYTE> stream = garbage;
    Append(stream, Bytes(BuildMessageFrame(first)));
    Append(stream, Bytes(BuildUtilFrame(markers.data(), 4)));
    Append(stream, Bytes(BuildUtilFrame(nullptr, 0)));
    Append(stream, Bytes(BuildMessageFrame(empty)));
    Append(stream, Bytes(BuildUtilFrame(longer.data(), 10))); // the util buffer grows
    Append(stream, Bytes(BuildUtilFrame(markers.data(), 2))); // and is reused when smaller

    for (size_t chunk : {size_t(1), size_t(2), size_t(3), size_t(7), size_t(13), stream.size()})
    {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        cRecordingFramer framer;
        framer.Feed(stream, chunk);
        ASSERT_EQ(framer.mDelivered.size(), 6u);
        EXPECT_FALSE(framer.mDelivered[0].mUtil);
        ExpectSameMessage(first, framer.mDelivered[0].mMessage);
        EXPECT_EQ(framer.mDelivered[1].mPayload, markers);
        EXPECT_TRUE(framer.mDelivered[2].mUtil);
        EXPECT_TRUE(framer.mDelivered[2].mPayload.empty());
        ExpectSameMessage(empty, framer.mDelivered[3].mMessage);
        EXPECT_EQ(framer.mDelivered[4].mPayload, longer);
        EXPECT_EQ(framer.mDelivered[5].mPayload, (std::vector<UBYTE>{0xF0, 0xF7}));
        EXPECT_EQ(framer.GetSkippedBytes(), garbage.size());
        EXPECT_EQ(framer.GetReceivedMessages(), 2u);
    }
}

TEST(Framing, BadEndByteDropsTheFrameAndResynchronisesOnIt)
{
    cLogCapture log;
    const cJXNetMessage good = Message(1, 2, 3, 4096, {0x11, 0x22});

    // A message frame whose end byte is the start of the next frame.
    std::vector<UBYTE> broken = Bytes(BuildMessageFrame(Message(1, 2, 3, 4096, {0x33})));
    broken.pop_back();
    std::vector<UBYTE> stream = broken;
    Append(stream, Bytes(BuildMessageFrame(good)));
    // A util frame with a wrong end byte, then a good util frame.
    std::vector<UBYTE> brokenUtil = {0xE0, 0, 1, 0x55, 0x99};
    Append(stream, brokenUtil);
    const UBYTE payload[] = {3};
    Append(stream, Bytes(BuildUtilFrame(payload, 1)));

    for (size_t chunk : {size_t(1), stream.size()})
    {
        log.Clear();
        cRecordingFramer framer(42);
        framer.Feed(stream, chunk);
        ASSERT_EQ(framer.mDelivered.size(), 2u);
        ExpectSameMessage(good, framer.mDelivered[0].mMessage);
        EXPECT_EQ(framer.mDelivered[1].mPayload, std::vector<UBYTE>{3});
        EXPECT_TRUE(log.Contains("ERROR - Invalid JXNetMessage Data Packet! - No message delimiter mConnectionId = 42"));
        EXPECT_TRUE(log.Contains("ERROR - Invalid Util Data Packet! - No message delimiter, mConnectionId = 42"));
        EXPECT_EQ(framer.GetSkippedBytes(), 1u); // the 0x99 that broke the util frame
    }
}

TEST(Framing, FullSizeFramesParse)
{
    std::vector<UBYTE> data(65535);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<UBYTE>(i * 7 + 1);
    const cJXNetMessage big = Message(3, 4, 5, 4100, data);
    std::vector<UBYTE> stream = Bytes(BuildMessageFrame(big));
    ASSERT_EQ(stream.size(), 65535u + 12u);
    Append(stream, Bytes(BuildUtilFrame(data.data(), 65535)));
    Append(stream, Bytes(BuildMessageFrame(Message(1, 1, 1, 1, {}))));

    for (size_t chunk : {size_t(256), stream.size()})
    {
        cRecordingFramer framer;
        framer.Feed(stream, chunk);
        ASSERT_EQ(framer.mDelivered.size(), 3u);
        ExpectSameMessage(big, framer.mDelivered[0].mMessage);
        EXPECT_EQ(framer.mDelivered[1].mPayload, data);
        EXPECT_EQ(framer.mDelivered[2].mMessage.mMethod, 1);
    }
}
