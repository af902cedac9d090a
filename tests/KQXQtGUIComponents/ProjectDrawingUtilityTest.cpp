#include "KQXQtGUIComponents/ProjectDrawingUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace
{
const QRgb kActive = qRgba(247, 173, 52, 255);
const QRgb kInactive = qRgba(189, 189, 189, 255);

class ProjectDrawingUtilityTest : public ::testing::Test
{
protected:
    void TearDown() override { SetScreenScalingFactor(1.0); }

    QImage Draw(int width, int height, float fraction, bool active, bool centred)
    {
        QPixmap pixmap(width, height);
        pixmap.fill(Qt::blue);
        mUtility.DrawSliderPixmap(pixmap, width, height, fraction, active, centred);
        return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    }

    cProjectDrawingUtility mUtility;
};

TEST_F(ProjectDrawingUtilityTest, PathIsAStripWithAnInsetRightEnd)
{
    // 200 x 40 at scale 1: depth 9, inset 2.5, arc radius 6.5, so the strip runs from
    // x = 9 - 6 to 200 - 2.5 between y = 32.5 and 36.5.
    const QRectF bounds = mUtility.GetSliderPath(200, 40).boundingRect();
    EXPECT_NEAR(3.0, bounds.left(), 0.01); // the arc is a Bezier approximation
    EXPECT_NEAR(197.5, bounds.right(), 1e-9);
    EXPECT_NEAR(32.5, bounds.top(), 1e-9);
    EXPECT_NEAR(36.5, bounds.bottom(), 1e-9);
}

TEST_F(ProjectDrawingUtilityTest, ShallowStripsLoseTheirInset)
{
    struct sCase
    {
        double mScale;
        int mHeight;
        double mRightInset;
        double mBottom;
    };
    // The inset stays while 2.5 s <= 0.225 h - 2.5 s.
    const sCase cases[] = {
        {1.0, 40, 2.5, 36.5}, {1.0, 23, 2.5, 19.5}, {1.0, 22, 0.0, 21.0},
        {1.0, 20, 0.0, 19.0}, {2.0, 40, 0.0, 39.0}, {2.0, 60, 5.0, 54.0},
    };
    for (const sCase& c : cases)
    {
        SetScreenScalingFactor(c.mScale);
        const QPainterPath path = mUtility.GetSliderPath(100, c.mHeight);
        const QRectF bounds = path.boundingRect();
        EXPECT_NEAR(100 - c.mRightInset, bounds.right(), 1e-9) << c.mScale << " " << c.mHeight;
        EXPECT_NEAR(c.mBottom, bounds.bottom(), 1e-9) << c.mScale << " " << c.mHeight;
        EXPECT_FALSE(path.isEmpty());
    }
}

TEST_F(ProjectDrawingUtilityTest, BarFollowsThePosition)
{
    // Row 34 lies inside the strip of a 200 x 40 widget.
    struct sCase
    {
        float mFraction;
        bool mActive;
        bool mCentred;
        int mX;
        QRgb mExpected;
    };
    const sCase cases[] = {
        {1.0f, true, false, 10, kActive},     {1.0f, true, false, 196, kActive},
        {1.0f, true, false, 198, 0},          {1.0f, false, false, 100, kInactive},
        {0.5f, true, false, 90, kActive},     {0.5f, true, false, 110, 0},
        // Centred: half of the 194.5 pixel strip, from 51.4 to 148.6.
        {0.5f, true, true, 53, kActive},      {0.5f, true, true, 147, kActive},
        {0.5f, true, true, 50, 0},            {0.5f, true, true, 150, 0},
        {0.5f, false, true, 100, kInactive},
    };
    for (const sCase& c : cases)
    {
        const QImage image = Draw(200, 40, c.mFraction, c.mActive, c.mCentred);
        EXPECT_EQ(c.mExpected, image.pixel(c.mX, 34))
            << c.mFraction << " " << c.mActive << " " << c.mCentred << " x " << c.mX;
        // Outside the strip nothing is drawn and the old content is gone.
        EXPECT_EQ(0u, image.pixel(c.mX, 10));
    }
}

TEST_F(ProjectDrawingUtilityTest, PositionZeroLeavesThePixmapTransparent)
{
    for (bool centred : {false, true})
    {
        const QImage image = Draw(200, 40, 0.0f, true, centred);
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) != 0;
        EXPECT_EQ(0, painted) << centred;
    }
}

TEST_F(ProjectDrawingUtilityTest, DrawsAtDoubleScale)
{
    SetScreenScalingFactor(2.0);
    // 200 x 80 at scale 2: depth 18, inset 5, so the strip ends at x = 195.
    const QImage image = Draw(200, 80, 1.0f, false, false);
    EXPECT_EQ(kInactive, image.pixel(193, 70));
    EXPECT_EQ(0u, image.pixel(197, 70));
}

TEST_F(ProjectDrawingUtilityTest, ANullPixmapIsLeftAlone)
{
    QPixmap pixmap;
    mUtility.DrawSliderPixmap(pixmap, 0, 0, 0.5f, true, false);
    EXPECT_TRUE(pixmap.isNull());
}
} // namespace
