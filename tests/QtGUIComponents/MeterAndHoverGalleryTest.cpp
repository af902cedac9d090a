#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UISettings.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// The gallery pages of the endless rotary, the histogram and the value hover, looked at as
// the user sees them.
class MeterAndHoverGalleryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetScreenScalingFactor(1.0);
        gUISettings = new cUISettings();
    }
    void TearDown() override
    {
        delete gUISettings;
        gUISettings = nullptr;
    }
    void Show(cGalleryPage* (*make)())
    {
        mPage.reset(make());
        mPage->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mPage.get()));
        mImage = mPage->grab().toImage();
    }
    QColor At(const char* state, int x, int y)
    {
        QWidget* widget = mPage->StateWidget(QString::fromLatin1(state));
        EXPECT_NE(nullptr, widget) << state;
        return widget == nullptr ? QColor() : mImage.pixelColor(widget->mapTo(mPage.get(), QPoint(x, y)));
    }
    // Pixels of a state, in a rectangle of it, that are nearly white.
    int WhitePixels(const char* state, QRect area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (At(state, x, y).lightness() > 200)
                    ++count;
        return count;
    }
    std::unique_ptr<cGalleryPage> mPage;
    QImage mImage;
};

TEST_F(MeterAndHoverGalleryTest, RotariesShowTheirPointerRingAndDisabledLook)
{
    Show(&MakeInfiniteRotaryGalleryPage);
    // The mark points up at 0 and right at 90 degrees.
    EXPECT_GT(WhitePixels("Angle 0", QRect(26, 10, 8, 12)), 10);
    EXPECT_EQ(0, WhitePixels("Angle 0", QRect(38, 26, 12, 8)));
    EXPECT_GT(WhitePixels("45 steps: 90 degrees", QRect(38, 26, 12, 8)), 10);
    const QColor ring = At("Connected", 30, 4);
    EXPECT_GT(ring.red(), 200);
    EXPECT_GT(ring.green(), 100);
    EXPECT_LT(ring.blue(), 80);
    // Disabled: the overlay and no pointer.
    EXPECT_EQ(0, WhitePixels("Disabled", QRect(26, 10, 8, 12)));
    EXPECT_GT(At("Disabled", 30, 30).lightness(), 120);
}

TEST_F(MeterAndHoverGalleryTest, HistogramsHangTheirCurveFromTheTop)
{
    Show(&MakeHistogramGalleryPage);
    // The newest of 500 readings is near the top of its swell: bright red down the right edge.
    const QColor active(235, 32, 39);
    const QColor inactive(70, 20, 22);
    EXPECT_EQ(active, At("Linked, 500 readings", 228, 12));
    EXPECT_EQ(inactive, At("Linked, 500 readings", 228, 40));
    // 200 readings fill only the right part.
    EXPECT_EQ(inactive, At("Linked, 200 readings", 30, 5));
    EXPECT_EQ(inactive, At("Unlinked", 228, 12));
    const QColor grey = At("Source disabled", 228, 12);
    EXPECT_EQ(grey.red(), grey.blue());
    // The silver frame round each.
    EXPECT_GT(At("Unlinked", 0, 0).lightness(), 150);
}

TEST_F(MeterAndHoverGalleryTest, BarMetersLightUpToTheirLevel)
{
    Show(&MakeBarMeterGalleryPage);
    auto lit = [](const QColor& c) { return c.lightness() > 60; };
    // -12 dB of -60..+6 dB on a 118-pixel bar: 85 pixels lit from the bottom, the peak line above.
    EXPECT_TRUE(lit(At("Mono, -12 dB, peak -3 dB", 7, 110)));
    EXPECT_TRUE(lit(At("Mono, -12 dB, peak -3 dB", 7, 34)));
    EXPECT_FALSE(lit(At("Mono, -12 dB, peak -3 dB", 7, 30)));
    EXPECT_FALSE(lit(At("Unlinked", 7, 110)));
    // Stereo halves: the left one (-6 dB) lit higher than the right one (-36 dB).
    EXPECT_TRUE(lit(At("Stereo, -6 dB and -36 dB", 4, 40)));
    EXPECT_FALSE(lit(At("Stereo, -6 dB and -36 dB", 16, 40)));
    EXPECT_TRUE(lit(At("Stereo, -6 dB and -36 dB", 16, 110)));
    // Horizontal: lit from the left.
    EXPECT_TRUE(lit(At("Horizontal, -12 dB", 10, 7)));
    EXPECT_FALSE(lit(At("Horizontal, -12 dB", 110, 7)));
    // The highlighted band is blue, the plain one is not.
    const QColor band = At("RTA band", 5, 75);
    const QColor peak = At("Peak band", 5, 75);
    EXPECT_GT(peak.blue(), peak.green());
    EXPECT_LT(band.blue(), band.green());
}

TEST_F(MeterAndHoverGalleryTest, HoversShowTheValueBesideTheHandleOrNothing)
{
    Show(&MakeValueHoverGalleryPage);
    EXPECT_GT(WhitePixels("Below the handle", QRect(60, 38, 80, 24)), 20);
    EXPECT_EQ(0, WhitePixels("Below the handle", QRect(60, 5, 80, 20)));
    EXPECT_GT(WhitePixels("Above the handle", QRect(60, 40, 80, 24)), 20);
    EXPECT_GT(WhitePixels("Held at the right edge", QRect(130, 48, 69, 24)), 20);
    EXPECT_GT(WhitePixels("Held at the top", QRect(0, 0, 60, 24)), 20);
    EXPECT_EQ(0, WhitePixels("Hidden", QRect(0, 0, 200, 100)));
}
} // namespace
