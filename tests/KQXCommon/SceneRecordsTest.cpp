#include "JXNet/Core/JXNetMessage.h"
#include "KQXCommon/SceneHeader.h"
#include "KQXCommon/SceneManager.h"
#include "KQXCommon/StageBoxScene.h"
#include "KQXCommon/SurfaceScene.h"
#include "SceneTestHelpers.h"
#include "StreamHelpers.h"
#include "support/LogCapture.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
cSceneHeader FullHeader()
{
    cSceneHeader header;
    header.SetName(QString(20, 'N'));
    header.SetDescription(QString(300, 'd'));
    header.mCrossFadeTime = 0x1234;
    header.mLocked = true;
    header.mRecallFilter = true;
    header.mEmbeddedRecall = true;
    return header;
}

std::vector<cJXNetMessage> Sent(const cSceneData& data)
{
    std::vector<cJXNetMessage> sent;
    cJXNetMessage message;
    message.mConnectionId = 3;
    message.mDestination = 44;
    message.mMethod = 4321;
    data.SendData(message, [&sent](const cJXNetMessage& m) { sent.push_back(m); });
    return sent;
}

void FillBytes(cSceneData& data, ULONG length)
{
    for (ULONG i = 0; i < length; ++i)
        data.GetBuffer()[i] = static_cast<UBYTE>(i * 7 + 3);
    data.SetLength(length);
}
} // namespace

TEST(SceneHeaderTest, FullHeaderPacksInto328BytesAndBack)
{
    const cSceneHeader header = FullHeader();
    cJXNetMessage message;
    header.PackJXNetMessage(message);
    ASSERT_EQ(328, message.mLength);
    EXPECT_EQ('N', message.GetUBYTE(19));
    EXPECT_EQ(0, message.GetUBYTE(20));
    EXPECT_EQ(0, message.GetUBYTE(321));
    EXPECT_EQ(0x1234, message.GetUWORD(322));
    EXPECT_EQ(1, message.GetUBYTE(324));
    EXPECT_EQ(0, message.GetUBYTE(325));

    cSceneHeader back;
    EXPECT_TRUE(back.UnpackJXNetMessage(message));
    EXPECT_TRUE(back == header);

    cSceneHeader().PackJXNetMessage(message);
    for (UWORD offset : {0, 21, 322, 323, 324, 325, 326, 327})
        EXPECT_EQ(0, message.GetUBYTE(offset)) << offset;
}

TEST(SceneHeaderTest, ShortMessagesAreRefusedAndOddFlagBytesReadAsSet)
{
    cSceneHeader header = FullHeader();
    const cSceneHeader before = header;
    cJXNetMessage message;
    cSceneHeader().PackJXNetMessage(message);
    message.SetUBYTE(2, 325);
    message.mLength = 327;
    cLogCapture log;
    EXPECT_FALSE(header.UnpackJXNetMessage(message));
    EXPECT_TRUE(header == before);
    EXPECT_EQ(1, log.Count("Short scene header message: 327 bytes"));

    message.mLength = 328;
    EXPECT_TRUE(header.UnpackJXNetMessage(message));
    EXPECT_TRUE(header.mStored);
    EXPECT_EQ(1, log.Count("Bad conversion to boolean for UBYTE with value 0x2"));

    // A name without a terminator in its field stops at the field's end.
    cJXNetMessage unterminated;
    FullHeader().PackJXNetMessage(unterminated);
    unterminated.SetUBYTE('X', 20);
    EXPECT_TRUE(header.UnpackJXNetMessage(unterminated));
    EXPECT_EQ(QString(20, 'N'), header.mName);
}

TEST(SceneHeaderTest, LongTextsAreCutAtACharacterBoundaryAndKeepTheSentinel)
{
    cUtf8Locale utf8;
    const QString accented = QString::fromUtf8("\xc3\xa9"); // two bytes each
    const QString smiley = QString::fromUtf8("\xf0\x9f\x98\x80"); // four bytes, two QChars

    cSceneHeader header;
    header.SetName(accented.repeated(20));
    EXPECT_EQ(accented.repeated(10), header.mName);
    header.SetName(QString(19, 'a') + smiley);
    EXPECT_EQ(QString(19, 'a'), header.mName) << "never half a character";

    // Texts set around the setters are cut by the writers.
    header.mName = accented.repeated(20);
    header.mDescription = QString("x") + accented.repeated(300);
    const QByteArray bytes = WrittenBytes(header);
    ASSERT_EQ(328, bytes.size());
    EXPECT_EQ(';', bytes.at(327));

    cSceneHeader back;
    EXPECT_TRUE(ReadBytes(back, bytes));
    EXPECT_EQ(accented.repeated(10), back.mName);
    EXPECT_EQ(QString("x") + accented.repeated(149), back.mDescription);

    cJXNetMessage message;
    header.PackJXNetMessage(message);
    EXPECT_EQ(328, message.mLength);
    EXPECT_TRUE(back.UnpackJXNetMessage(message));
    EXPECT_EQ(accented.repeated(10), back.mName);
}

TEST(SceneDataTest, TransfersTravelAsLengthAndChunks)
{
    struct sCase
    {
        ULONG mLength;
        std::vector<int> mMessageLengths;
    };
    const sCase cases[] = {
        {0, {4}},
        {35000, {4, 35000}},
        {35001, {4, 35000, 1}},
        {cSceneData::MAXIMUM_LENGTH, {4, 35000, 35000, 35000, 35000, 35000, 35000, 35000, 35000, 35000, 35000, 35000,
                                      35000, 29999}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mLength);
        std::unique_ptr<cSceneData> data(new cSceneData());
        FillBytes(*data, c.mLength);
        const std::vector<cJXNetMessage> sent = Sent(*data);
        ASSERT_EQ(c.mMessageLengths.size(), sent.size());
        for (size_t i = 0; i < sent.size(); ++i)
        {
            EXPECT_EQ(c.mMessageLengths[i], sent[i].mLength);
            EXPECT_EQ(4321, sent[i].mMethod);
            EXPECT_EQ(44, sent[i].mDestination);
            EXPECT_EQ(3, sent[i].mConnectionId);
        }
        EXPECT_EQ(c.mLength, sent[0].GetULONG(0));

        std::unique_ptr<cSceneData> received(new cSceneData());
        ULONG position = 0;
        cSceneData::eTransferState state = received->ReceiveLength(sent[0], position);
        for (size_t i = 1; i < sent.size(); ++i)
        {
            EXPECT_EQ(cSceneData::TRANSFER_INCOMPLETE, state);
            state = received->ReceiveChunk(sent[i], position);
        }
        EXPECT_EQ(cSceneData::TRANSFER_COMPLETE, state);
        EXPECT_TRUE(*received == *data);
    }
}

TEST(SceneDataTest, TransfersBeyondTheBufferOrTheAnnouncedLengthAreRefused)
{
    std::unique_ptr<cSceneData> data(new cSceneData());
    cLogCapture log;
    ULONG position = 0;

    cJXNetMessage length(4);
    length.SetULONG(450000, 0);
    EXPECT_EQ(cSceneData::TRANSFER_FAILED, data->ReceiveLength(length, position));
    EXPECT_EQ(0u, data->GetLength());
    EXPECT_EQ(1, log.Count("Scene data length 450000 exceeds 449999"));

    length.mLength = 3;
    EXPECT_EQ(cSceneData::TRANSFER_FAILED, data->ReceiveLength(length, position));
    EXPECT_EQ(1, log.Count("Short scene data length message"));

    length.SetLength(4);
    length.SetULONG(10, 0);
    EXPECT_EQ(cSceneData::TRANSFER_INCOMPLETE, data->ReceiveLength(length, position));
    cJXNetMessage chunk(6);
    for (UWORD i = 0; i < 6; ++i)
        chunk.SetUBYTE(0xAA, i);
    EXPECT_EQ(cSceneData::TRANSFER_INCOMPLETE, data->ReceiveChunk(chunk, position));
    data->GetBuffer()[6] = 0x55;
    EXPECT_EQ(cSceneData::TRANSFER_FAILED, data->ReceiveChunk(chunk, position));
    EXPECT_EQ(0u, data->GetLength());
    EXPECT_EQ(0x55, data->GetBuffer()[6]) << "nothing of the refused chunk was copied";
    EXPECT_EQ(1, log.Count("passes the announced length"));
    EXPECT_EQ(cSceneData::TRANSFER_FAILED, data->ReceiveChunk(chunk, position)) << "nor of any after it";
}

TEST(SceneDataTest, StrippingEntriesKeepsTheOthersInOrder)
{
    std::unique_ptr<cSceneData> data(new cSceneData());
    AddEntry(*data, "Embedded Scene Recall", "\x01");
    AddEntry(*data, "Scene Custom MIDI", "\x02");
    AddEntry(*data, "Embedded Scene Recall", "\x03");
    data->StripEmbeddedAndMIDIEntries();
    EXPECT_EQ(0u, data->GetLength());

    AddEntry(*data, "Input Mixer", "\x01");
    AddEntry(*data, "Embedded Scene Recall", "\x02");
    AddEntry(*data, "Embedded Scene Recall Worker 01", "\x03");
    AddEntry(*data, "Scene Custom MIDI", "\x04");
    AddEntry(*data, "DCA Levels and Mutes", "\x05");
    data->StripEmbeddedAndMIDIEntries();
    EXPECT_EQ(QStringList({"Input Mixer:1", "Embedded Scene Recall Worker 01:3", "DCA Levels and Mutes:5"}),
              EntryNames(*data));
}

TEST(SceneDataTest, EntryWalksStopAtABrokenEntry)
{
    std::unique_ptr<cSceneData> data(new cSceneData());
    AddEntry(*data, "Embedded Scene Recall", "\x01");
    AddEntry(*data, "Input Mixer", "\x02");
    // An entry whose length runs past the data is no entry.
    const ULONG at = data->GetLength();
    data->GetBuffer()[at] = 0xFF;
    data->GetBuffer()[at + 1] = 0xFF;
    data->SetLength(at + 5);
    EXPECT_EQ(1, data->CountEntries("Input Mixer"));
    data->StripEmbeddedAndMIDIEntries();
    EXPECT_EQ(at + 5 - 25, data->GetLength());
    EXPECT_EQ(1, data->CountEntries("Input Mixer"));
}

TEST(SceneDataTest, RemovingEmbeddedRecallsOneByOne)
{
    std::unique_ptr<cSceneData> data(new cSceneData());
    AddEntry(*data, "Embedded Scene Recall", "\x01");
    AddEntry(*data, "Input Mixer", "\x02");
    AddEntry(*data, "Embedded Scene Recall", "\x03");
    cLogCapture log;
    EXPECT_TRUE(cSceneManager::RemoveEmbeddedSceneRecall(0, *data));
    EXPECT_EQ(QStringList({"Input Mixer:2", "Embedded Scene Recall:3"}), EntryNames(*data));
    EXPECT_FALSE(cSceneManager::RemoveEmbeddedSceneRecall(0, *data));
    EXPECT_EQ(QStringList({"Input Mixer:2"}), EntryNames(*data));
    EXPECT_TRUE(log.Reports().empty());

    EXPECT_FALSE(cSceneManager::RemoveEmbeddedSceneRecall(2, *data));
    EXPECT_EQ(1, log.Count("Ask to remove embedded recall that doesn't exist - EmbeddedRecallNumber = 2"));
    EXPECT_EQ(QStringList({"Input Mixer:2"}), EntryNames(*data));
}

TEST(SceneTest, ClearingCopyingAndStrippingScenes)
{
    EXPECT_EQ(0, cSceneManager::mCrossfadeTicks);

    std::unique_ptr<cStageBoxScene> scene(new cStageBoxScene());
    scene->mHeader = FullHeader();
    AddEntry(scene->mData, "Embedded Scene Recall", "\x01");
    AddEntry(scene->mData, "Input Mixer", "\x02");
    scene->mRecallFilter.mMixerConfiguration.mMonoGroups = 4;
    scene->mRecallFilter.mDCAs[2].mMute = 1;

    std::unique_ptr<cStageBoxScene> copy(new cStageBoxScene(*scene));
    EXPECT_TRUE(copy->mHeader == scene->mHeader);
    EXPECT_TRUE(copy->mData == scene->mData);
    EXPECT_TRUE(copy->mRecallFilter == scene->mRecallFilter);

    copy->StripEmbeddedEntries();
    EXPECT_FALSE(copy->mHeader.mEmbeddedRecall);
    EXPECT_EQ(QStringList({"Input Mixer:2"}), EntryNames(copy->mData));

    copy->Clear();
    EXPECT_TRUE(copy->mHeader == cSceneHeader());
    EXPECT_EQ(0u, copy->mData.GetLength());
    EXPECT_EQ(1, copy->mRecallFilter.mDCAs[2].mMute) << "Clear leaves the filter";
    copy->FullClear();
    EXPECT_EQ(0, copy->mRecallFilter.mDCAs[2].mMute);
    EXPECT_EQ(4, copy->mRecallFilter.mMixerConfiguration.mMonoGroups) << "the filter keeps its configuration";

    cSurfaceScene surface;
    surface.mRecallFilter.mSoftKeys[25] = 1;
    cSurfaceScene surfaceCopy;
    surfaceCopy = surface;
    EXPECT_TRUE(surfaceCopy.mRecallFilter == surface.mRecallFilter);
    surfaceCopy.FullClear();
    EXPECT_FALSE(surfaceCopy.mRecallFilter.IsAnyFlagSet());
}
