#include "Surface/Core/DisplayADriver.h"

#include "KQXCommon/USBManager.h"
#include "Platform/RecordingUSBDevice.h"
#include "support/LogCapture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace
{
typedef cRecordingUSBDevice::sBusTransfer tTransfer;

constexpr UBYTE kBoard = 5;

class DisplayADriverTest : public ::testing::Test
{
protected:
    DisplayADriverTest() : mManager("/dev/jx_test", "Version", &mDevice), mDriver(&mManager, kBoard) {}

    // The packets one service pass sends.
    std::vector<tTransfer> Service()
    {
        mDevice.Clear();
        mManager.ServiceDrivers();
        return mDevice.BusTransfers(kBoard);
    }

    // Page-write packets to one display, by page.
    static std::vector<tTransfer> PageWrites(const std::vector<tTransfer>& sent, UBYTE display)
    {
        std::vector<tTransfer> result;
        for (const tTransfer& t : sent)
            if (t.mPayload.size() >= 5 && t.mPayload[0] == display && t.mPayload[1] == 3)
                result.push_back(t);
        return result;
    }

    // The rows of one column of a glyph as drawn, read back from the frame buffer.
    UBYTE ColumnBits(UBYTE display, int column, int topRow)
    {
        UBYTE bits = 0;
        for (int row = 0; row < 8; ++row)
            if (mDriver.GetPixel(display, column, topRow + row))
                bits = static_cast<UBYTE>(bits | (1u << row));
        return bits;
    }

    cLogCapture mLog;
    cRecordingUSBDevice mDevice;
    cUSBManager mManager;
    cDisplayADriver mDriver;
};

TEST_F(DisplayADriverTest, StartsWithTheInitialisationAndAWholeBlankFrame)
{
    // The constructor sent the init sequence to both controllers and all five pages of all four displays.
    const std::vector<tTransfer> sent = mDevice.BusTransfers(kBoard);
    ASSERT_EQ(2u + 4u * 5u, sent.size());
    const std::vector<UBYTE> init = {0, 14, 0x24, 0x2F, 0xC4, 0xEA, 0x81, 173, 0xAF, 0x85, 0xF1, 0x3F, 0xF2, 0x12, 0xF3, 0x37};
    EXPECT_EQ(init, sent[0].mPayload);
    EXPECT_EQ(2, sent[1].mPayload[0]);
    EXPECT_EQ(0xC9, sent[0].mDirection);
    // Display 1, page 1: controller column 47 = low nibble 0x0F, high 0x12.
    const tTransfer& d1 = sent[2 + 5 + 0];
    EXPECT_EQ(std::vector<UBYTE>({1, 3, 0xB1, 0x0F, 0x12}), std::vector<UBYTE>(d1.mPayload.begin(), d1.mPayload.begin() + 5));
    EXPECT_EQ(5u + 48u, d1.mPayload.size());
    EXPECT_TRUE(mDriver.IsDisplayOn());
    EXPECT_EQ(173, mDriver.GetContrast());
    EXPECT_TRUE(Service().empty());
}

TEST_F(DisplayADriverTest, TextIsClippedToItsRectangleAndDrawnWithTheFont)
{
    mDriver.SetText(0, cDisplayADriver::LCD_RECT_0, "ABCDEFGH");
    mDriver.SetText(1, cDisplayADriver::LCD_RECT_2, "ABCDEFGH");
    // Rectangle 0 holds five characters from column 5, six columns apart.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(cDisplayADriver::GetGlyph('E')[k], mDriver.GetColumnByte(0, 1, static_cast<UBYTE>(5 + 24 + k)));
    EXPECT_EQ(0, mDriver.GetColumnByte(0, 1, 35)); // no sixth character
    // Rectangle 2 starts on bit 4 of page 3 and spills into page 4: seven characters fit.
    EXPECT_EQ(cDisplayADriver::GetGlyph('G')[0], ColumnBits(1, 36, 3 * 8 + 4) & 0x7F);
    EXPECT_EQ(0, ColumnBits(1, 42, 3 * 8 + 4));

    // Writing display 1's rectangle 0 addresses controller columns 52 to 84.
    mDriver.SetText(1, cDisplayADriver::LCD_RECT_0, "x");
    const std::vector<tTransfer> sent = PageWrites(Service(), 1);
    bool found = false;
    for (const tTransfer& t : sent)
        if (t.mPayload[2] == 0xB1)
        {
            found = true;
            EXPECT_EQ(52 & 0x0F, t.mPayload[3]);
            EXPECT_EQ(0x10 + (52 >> 4), t.mPayload[4]);
            EXPECT_EQ(5u + (84u - 52u + 1u), t.mPayload.size());
        }
    EXPECT_TRUE(found);
}

TEST_F(DisplayADriverTest, OffsetsShiftTheTextOrReportItOutOfBounds)
{
    const struct
    {
        const char* mName;
        UBYTE mYOffset;
        bool mReported;
        UBYTE mFirstColumn; // page 1, column 5, after drawing 'A'
    } cases[] = {
        {"on its line", 0, false, cDisplayADriver::GetGlyph('A')[0]},
        {"four rows down, bottom cut", 4, false, static_cast<UBYTE>(cDisplayADriver::GetGlyph('A')[0] << 4)},
        {"a page down on a one-page rectangle", 8, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mLog.Clear();
        mDriver.SetText(0, cDisplayADriver::LCD_RECT_0, "A", 0, c.mYOffset);
        EXPECT_EQ(c.mFirstColumn, mDriver.GetColumnByte(0, 1, 5));
        EXPECT_EQ(c.mReported, mLog.Contains("YOffset too large. Text out of LCD Rect bounds."));
        // Reported or not, the rectangle is written.
        EXPECT_NE(0, mDriver.GetPendingDataActions(0) & 1);
    }
    // An empty text clears the rectangle and still queues its write.
    mDriver.SetText(0, cDisplayADriver::LCD_RECT_0, "WWWWW");
    Service();
    mDriver.SetText(0, cDisplayADriver::LCD_RECT_0, "");
    for (int c = 5; c <= 37; ++c)
        EXPECT_EQ(0, mDriver.GetColumnByte(0, 1, static_cast<UBYTE>(c)));
    EXPECT_EQ(1, mDriver.GetPendingDataActions(0));
}

TEST_F(DisplayADriverTest, RepeatedMarksCollapseAndEachPassSendsOneRegionPerDisplay)
{
    mDriver.SetText(2, cDisplayADriver::LCD_RECT_1, "One");
    mDriver.SetText(2, cDisplayADriver::LCD_RECT_1, "Two");
    EXPECT_EQ(1u << 2, mDriver.GetPendingDisplays());
    EXPECT_EQ(1u << cDisplayADriver::LCD_DATA_RECT_1, mDriver.GetPendingDataActions(2));
    EXPECT_EQ(1u, PageWrites(Service(), 2).size());

    // Each USBSetup writes one region per display: a bar and an indicator on display 0 and a
    // text on display 3 take two calls.
    mDriver.DrawFilledBar(0, 3);
    mDriver.SetIndicator(0, 4, true);
    mDriver.SetText(3, cDisplayADriver::LCD_RECT_3, "IEM");
    mDevice.Clear();
    ASSERT_TRUE(mDriver.USBSetup());
    const std::vector<tTransfer> first = mDevice.BusTransfers(kBoard);
    ASSERT_EQ(3u, first.size()); // indicator of display 0; rectangle 3 spans pages 4 and 5 of display 3
    EXPECT_EQ(std::vector<UBYTE>({0, 3, 0xB3, 37 & 0x0F, 0x10 + (37 >> 4)}),
              std::vector<UBYTE>(first[0].mPayload.begin(), first[0].mPayload.begin() + 5));
    mDevice.Clear();
    ASSERT_TRUE(mDriver.USBSetup());
    const std::vector<tTransfer> second = mDevice.BusTransfers(kBoard);
    ASSERT_EQ(1u, second.size());
    EXPECT_EQ(5u + 33u, second[0].mPayload.size()); // the bar, columns 8 to 40
    EXPECT_FALSE(mDriver.USBSetup());

    // Switching off is sent at once; while the displays are off data waits.
    mDevice.Clear();
    mDriver.SetDisplayOn(false);
    mDriver.SetText(0, cDisplayADriver::LCD_RECT_0, "Off");
    mManager.ServiceDrivers();
    const std::vector<tTransfer> off = mDevice.BusTransfers(kBoard);
    ASSERT_EQ(2u, off.size());
    EXPECT_EQ(std::vector<UBYTE>({0, 1, 0xAE}), off[0].mPayload);
    EXPECT_EQ(std::vector<UBYTE>({2, 1, 0xAE}), off[1].mPayload);
    EXPECT_EQ(1, mDriver.GetPendingDataActions(0));
    mDevice.Clear();
    mDriver.SetDisplayOn(true);
    const std::vector<tTransfer> on = mDevice.BusTransfers(kBoard);
    EXPECT_EQ(std::vector<UBYTE>({0, 1, 0xAF}), on[0].mPayload);
    EXPECT_EQ(0, mDriver.GetPendingDataActions(0));
}

TEST_F(DisplayADriverTest, BarLooksAndTheirGapPixels)
{
    auto segment = [this](int column) { return (mDriver.GetColumnByte(0, 3, static_cast<UBYTE>(column)) >> 2) & 1; };
    auto scale = [this](int column) { return (mDriver.GetColumnByte(0, 3, static_cast<UBYTE>(column)) >> 3) & 1; };
    // Step 15 sits at column 23, step 16 at 25; step 24 at 33, step 25 at 35.
    mDriver.DrawCentredDotBar(0, 15);
    EXPECT_EQ(1, segment(23));
    EXPECT_EQ(0, segment(22));
    EXPECT_EQ(0, segment(24));
    EXPECT_EQ(1, scale(8));
    EXPECT_EQ(1, scale(40));
    mDriver.DrawDotBar(0, 15);
    EXPECT_EQ(1, segment(23));
    EXPECT_EQ(1, segment(24));
    EXPECT_EQ(0, segment(34));
    mDriver.DrawFilledBar(0, 24);
    EXPECT_EQ(1, segment(8));
    EXPECT_EQ(1, segment(33));
    EXPECT_EQ(0, segment(35));
    EXPECT_EQ(1, segment(24));
    EXPECT_EQ(1, segment(34));
    mDriver.DrawLevelBar(0, 2);
    EXPECT_EQ(1, segment(10));
    EXPECT_EQ(0, segment(11));
    EXPECT_EQ(0, segment(24));
    EXPECT_EQ(1, segment(34));
    mDriver.DrawFilledBar(0, 40);
    EXPECT_EQ(1, segment(40));
    mDriver.DrawDotBar(0, 40);
    for (int c = 8; c <= 40; ++c)
        EXPECT_EQ(0, segment(c)) << c;
    mDriver.ClearBar(0);
    for (int c = 8; c <= 40; ++c)
        EXPECT_EQ(0, mDriver.GetColumnByte(0, 3, static_cast<UBYTE>(c)) & 0x0C) << c;
}

TEST_F(DisplayADriverTest, ContrastResetAndBadActions)
{
    const struct
    {
        UBYTE mAsked;
        UBYTE mStored;
    } cases[] = {{100, 148}, {250, 198}, {160, 160}};
    for (const auto& c : cases)
    {
        mDriver.SetContrast(c.mAsked);
        EXPECT_EQ(c.mStored, mDriver.GetContrast());
        const std::vector<tTransfer> sent = Service();
        ASSERT_EQ(2u, sent.size());
        EXPECT_EQ(std::vector<UBYTE>({0, 2, 0x81, c.mStored}), sent[0].mPayload);
    }
    mDriver.SetContrast(160);
    EXPECT_EQ(0, mDriver.GetPendingConfigActions());

    mDriver.ResetDisplays(); // serviced at once: pin 11 low, then high
    EXPECT_EQ(1, mDevice.PortPinState(cDisplayADriver::RESET_PIN));
    EXPECT_EQ(0, mDriver.GetPendingConfigActions());

    mDriver.SetWriteConfigAction(4);
    mDriver.SetWriteDataAction(0, 12);
    EXPECT_TRUE(mLog.Contains("Invalid LCD Config Action"));
    EXPECT_TRUE(mLog.Contains("Invalid LCD Data Action"));
    EXPECT_EQ(0, mDriver.GetPendingConfigActions());
    EXPECT_EQ(0, mDriver.GetPendingDisplays());

    mDriver.SetLatchedIndicator(3, true);
    EXPECT_EQ(1, mDriver.GetLatchedIndicator(3));
    EXPECT_EQ(1, mDriver.GetColumnByte(3, 3, 42) & 1);
}

TEST_F(DisplayADriverTest, DrawingWhileTheServiceSendsNeverSendsAHalfDrawnRegion)
{
    // The dispatch thread draws while the USB service sends: every packet of rectangle 1 holds
    // one whole text or the other.
    std::atomic<bool> stop{false};
    std::thread service([this, &stop] {
        while (!stop)
            mManager.ServiceDrivers();
    });
    for (int i = 0; i < 2000; ++i)
        mDriver.SetText(0, cDisplayADriver::LCD_RECT_1, (i & 1) != 0 ? "MMMMMM" : "......");
    stop = true;
    service.join();
    for (const tTransfer& t : PageWrites(mDevice.BusTransfers(kBoard), 0))
    {
        if (t.mPayload[2] != 0xB2)
            continue;
        // Column 5 + 6k is a glyph's first column: all six characters agree.
        const UBYTE first = t.mPayload[5];
        for (int k = 1; k < 6; ++k)
            EXPECT_EQ(first, t.mPayload[5 + 6 * k]);
    }
}
} // namespace
