#include "StageBox/Core/MainPAFLGains.h"

#include "Processing/ProcessingFixture.h"

#include <QFile>

namespace
{
class MainPAFLGainsTest : public cProcessingFixture
{
protected:
    cMainPAFLGains* MakeGains() { return Make<cMainPAFLGains>(mStorage.get()); }
    // The file as it stands once the object is gone.
    QByteArray FileBytes()
    {
        mOwned.clear();
        mStorage.reset();
        QFile file(mFolder.filePath("Processing SRAM"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    static cPayload Status(UBYTE version, UWORD fill)
    {
        cPayload p;
        p.Byte(version);
        for (int i = 0; i < 120; ++i)
            p.Word(fill + i);
        return p;
    }
};
} // namespace

TEST_F(MainPAFLGainsTest, AGainIsKeptInTheFileAndReportedAtItsStatusPlace)
{
    cMainPAFLGains* gains = MakeGains();
    cRecordingObject ui("UI", 1);
    SubscribeLocal(*gains, ui, cMainPAFLGains::M_LEFT_GAIN + 10 * 5 + 9, true);
    Drain();
    ASSERT_EQ(1u, ReceivedWithMethod(ui, cMainPAFLGains::M_LEFT_GAIN + 59).size());
    EXPECT_EQ(0, ReceivedWithMethod(ui, cMainPAFLGains::M_LEFT_GAIN + 59)[0].GetUWORD(0));
    ui.Clear();

    // Main 6 into the left of PAFL bus 10 at 0 dB; 0x7FFF is not clamped.
    Deliver(*gains, cMainPAFLGains::M_LEFT_GAIN + 59, cPayload().Word(0x8000));
    Deliver(*gains, cMainPAFLGains::M_RIGHT_GAIN + 3, cPayload().Word(0x7FFF));
    EXPECT_EQ(0x8000, gains->GetLeftGain(5, 9));
    EXPECT_EQ(0x7FFF, gains->GetRightGain(0, 3));
    ASSERT_EQ(1u, ReceivedWithMethod(ui, cMainPAFLGains::M_LEFT_GAIN + 59).size());
    EXPECT_EQ(0x8000, ReceivedWithMethod(ui, cMainPAFLGains::M_LEFT_GAIN + 59)[0].GetUWORD(0));

    cRecordingObject asker("Asker");
    Deliver(*gains, M_ALL_GET_CURRENT_STORE, asker.GetHandle());
    std::vector<cJXNetMessage> replies = ReceivedWithMethod(asker, M_REPLY_OK);
    ASSERT_EQ(1u, replies.size());
    ASSERT_EQ(241, replies[0].mLength);
    EXPECT_EQ(1, replies[0].GetUBYTE(0));
    EXPECT_EQ(0x80, replies[0].GetUBYTE(237));
    EXPECT_EQ(0x00, replies[0].GetUBYTE(238));
    EXPECT_EQ(0x7FFF, replies[0].GetUWORD(1 + 24 * 3 + 2));

    // A short parameter message changes nothing.
    Deliver(*gains, cMainPAFLGains::M_LEFT_GAIN + 59, cPayload().Byte(1));
    EXPECT_EQ(0x8000, gains->GetLeftGain(5, 9));
    EXPECT_TRUE(mLog.Contains("method 4155 too short"));

    // After a restart the word is still there, between the two guards.
    OpenStorage();
    mStorage->SetAllocationPosition(0);
    gains = MakeGains();
    EXPECT_EQ(0x8000, gains->GetLeftGain(5, 9));
    const auto trace = mStorage->GetAllocationTrace();
    ASSERT_EQ(3u, trace.size());
    EXPECT_EQ(240u, trace[1].mSize);
    const QByteArray bytes = FileBytes();
    EXPECT_EQ(char(0xCB), bytes[int(trace[0].mOffset)]);
    EXPECT_EQ(char(0xCB), bytes[int(trace[0].mOffset) + 1]);
    EXPECT_EQ(char(0xBE), bytes[int(trace[2].mOffset)]);
    EXPECT_EQ(char(0xBE), bytes[int(trace[2].mOffset) + 1]);
    EXPECT_EQ(trace[1].mOffset + 240, trace[2].mOffset);
}

TEST_F(MainPAFLGainsTest, AStatusOfVersionOneIsAppliedAndInformedAndAnyOtherIsRefused)
{
    cMainPAFLGains* gains = MakeGains();
    cRecordingObject ui("UI", 2);
    SubscribeLocal(*gains, ui, cMainPAFLGains::M_LEFT_GAIN + 10 * 2 + 4);
    SubscribeLocal(*gains, ui, cMainPAFLGains::M_RIGHT_GAIN + 10 * 2 + 4);
    Drain();
    ui.Clear();

    Deliver(*gains, M_ALL_SET_CURRENT_STORE, Status(2, 0x8100));
    EXPECT_TRUE(mLog.Contains("Version number mismatch"));
    EXPECT_EQ(0, gains->GetLeftGain(2, 4));
    EXPECT_TRUE(ui.Received().empty());

    // Short for its header: refused before a word is read.
    Deliver(*gains, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Word(0x8000));
    EXPECT_EQ(0, gains->GetLeftGain(0, 0));
    EXPECT_TRUE(mLog.Contains("method 10 too short (3 bytes, 241 needed)"));

    // Word i of the status is bus i / 12, main (i % 12) / 2, left for even i.
    Deliver(*gains, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Status(1, 0x8100));
    const int i = 4 * 12 + 2 * 2;
    EXPECT_EQ(0x8100 + i, gains->GetLeftGain(2, 4));
    EXPECT_EQ(0x8100 + i + 1, gains->GetRightGain(2, 4));
    ASSERT_EQ(1u, ReceivedWithMethod(ui, cMainPAFLGains::M_LEFT_GAIN + 24).size());
    EXPECT_EQ(0x8100 + i, ReceivedWithMethod(ui, cMainPAFLGains::M_LEFT_GAIN + 24)[0].GetUWORD(0));
    EXPECT_EQ(0x8100 + i + 1, ReceivedWithMethod(ui, cMainPAFLGains::M_RIGHT_GAIN + 24)[0].GetUWORD(0));
}

TEST_F(MainPAFLGainsTest, ADamagedFileReadsAllOff)
{
    cMainPAFLGains* gains = MakeGains();
    Deliver(*gains, cMainPAFLGains::M_RIGHT_GAIN + 7, cPayload().Word(0x8000));
    mOwned.clear();
    // The end guard damaged.
    const qint64 end = static_cast<qint64>(mStorage->GetAllocationTrace()[2].mOffset);
    mStorage->GetStartAddress()[end] = 0;
    OpenStorage();
    gains = MakeGains();
    for (UBYTE m = 0; m < cMainPAFLGains::MAINS; ++m)
        for (UBYTE p = 0; p < cMainPAFLGains::PAFL_BUSES; ++p)
        {
            EXPECT_EQ(0, gains->GetLeftGain(m, p));
            EXPECT_EQ(0, gains->GetRightGain(m, p));
        }
}
