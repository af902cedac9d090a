#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "support/RepaintCounter.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace
{
// Bounding box of the pixels that show the colour (empty when none do).
QRect Extent(const QImage& image, const QColor& colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

class cRenderingDisplay : public cTextDisplay
{
public:
    using cTextDisplay::cTextDisplay;
    using cTextDisplay::RenderPixmap;
};

// Counts layout requests reaching the watched widget.
class cLayoutRequestCounter : public QObject
{
public:
    explicit cLayoutRequestCounter(QObject* watched) { watched->installEventFilter(this); }
    int mRequests = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++mRequests;
        return false;
    }
};

class TextDisplayLookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cFontManager::Init(1.0f);
        mStyle = *cFontManager::Instance()->GetTextStyle(7);
        mStyle.mColour = &mRed;
    }
    const QColor mRed{250, 10, 10};
    const QColor mBlue{10, 10, 250};
    sTextStyle mStyle;
};

TEST_F(TextDisplayLookTest, ZeroWidthRendersNothing)
{
    cRenderingDisplay display(QStringLiteral("Mix"), mStyle, nullptr);
    display.resize(0, 20);
    EXPECT_TRUE(display.RenderPixmap().isNull());
    display.resize(40, 20);
    EXPECT_FALSE(display.RenderPixmap().isNull());
}

TEST_F(TextDisplayLookTest, ColourOnlyChangeRepaintsWithoutAGeometryUpdate)
{
    QWidget parent;
    parent.resize(200, 100);
    cTextDisplay display(QStringLiteral("MMM"), mStyle, &parent);
    display.setGeometry(0, 0, 120, 30);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QCoreApplication::processEvents();
    cLayoutRequestCounter requests(&parent);

    sTextStyle blue = mStyle;
    blue.mColour = &mBlue;
    display.SetTextStyle(blue);
    QCoreApplication::processEvents();
    EXPECT_EQ(0, requests.mRequests);
    const QImage image = display.grab().toImage();
    EXPECT_FALSE(Extent(image, mBlue).isEmpty());
    EXPECT_TRUE(Extent(image, mRed).isEmpty());

    // A text change does ask for a new geometry.
    display.SetText(QStringLiteral("MMMMMM"));
    QCoreApplication::processEvents();
    EXPECT_GT(requests.mRequests, 0);
}

TEST_F(TextDisplayLookTest, ActiveTextIsOrangeUnlessAnotherColourIsSet)
{
    cTextDisplay display(QStringLiteral("MMM"), mStyle, nullptr);
    display.resize(120, 30);
    display.SetActive(true);
    EXPECT_FALSE(Extent(display.grab().toImage(), QColor(255, 165, 0)).isEmpty());
    display.SetActiveTextColour(mBlue);
    EXPECT_FALSE(Extent(display.grab().toImage(), mBlue).isEmpty());
    display.SetActive(false);
    EXPECT_FALSE(Extent(display.grab().toImage(), mRed).isEmpty());
}

TEST_F(TextDisplayLookTest, OpaqueSquareWithBlueMarkerBorderPaintsOpaque)
{
    cTextDisplay display(QStringLiteral("MMM"), mStyle, nullptr);
    EXPECT_FALSE(display.testAttribute(Qt::WA_OpaquePaintEvent));
    display.SetBackgroundColour(QColor(0, 0, 0, 255));
    display.SetBorderColour(QColor(0, 0, 255));
    display.SetCornerRadius(0);
    EXPECT_EQ(QStringLiteral("background-color: rgb(50, 250, 50);"), display.styleSheet());
    EXPECT_TRUE(display.testAttribute(Qt::WA_OpaquePaintEvent));
    display.SetBorderColour(QColor(0, 0, 254));
    EXPECT_FALSE(display.testAttribute(Qt::WA_OpaquePaintEvent));
    display.SetBorderColour(QColor(0, 0, 255));
    display.SetCornerRadius(3);
    EXPECT_FALSE(display.testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST_F(TextDisplayLookTest, BorderAndBackgroundAreDrawn)
{
    cTextDisplay display(QString(), mStyle, nullptr);
    display.resize(40, 20);
    display.SetBorderColour(mBlue);
    display.SetBackgroundColour(mRed);
    display.SetBorderWidth(2);
    const QImage image = display.grab().toImage();
    EXPECT_EQ(mBlue, image.pixelColor(0, 10));
    EXPECT_EQ(mBlue, image.pixelColor(1, 10));
    EXPECT_EQ(mRed, image.pixelColor(2, 10));
    EXPECT_EQ(mRed, image.pixelColor(20, 10));
}

TEST_F(TextDisplayLookTest, VerticalDisplayWritesAlongItsLongSide)
{
    cTextDisplay display(QStringLiteral("MMMMMMMM"), mStyle, nullptr);
    display.resize(20, 100);
    const QRect horizontal = Extent(display.grab().toImage(), mRed);
    display.SetOrientation(Qt::Vertical);
    const QRect vertical = Extent(display.grab().toImage(), mRed);
    ASSERT_FALSE(vertical.isEmpty());
    EXPECT_GT(vertical.height(), 50);
    EXPECT_LE(vertical.width(), 20);
    EXPECT_LT(horizontal.height(), 30);
}

TEST_F(TextDisplayLookTest, AlignmentKeepsTheTabFlagAndHintsFollowTheText)
{
    cTextDisplay display(QString(), mStyle, nullptr);
    EXPECT_EQ(int(Qt::AlignCenter), display.GetAlignment());
    display.SetMargin(3);
    const QSize empty = display.sizeHint();
    display.SetText(QStringLiteral("A\tB"));
    const QSize withText = display.sizeHint();
    EXPECT_GT(withText.width(), empty.width());
    display.SetAlignment(Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(int(Qt::AlignLeft | Qt::AlignTop), display.GetAlignment());
    // Tabs still expand: the hint of a tabbed text stays the same after re-aligning.
    EXPECT_EQ(withText, display.sizeHint());
    display.setMinimumSize(300, 50);
    display.SetText(QString());
    EXPECT_EQ(QSize(300, 50), display.sizeHint());
    display.resize(300, 50);
    display.SetIndent(5);
    EXPECT_EQ(QRect(8, 8, 289, 39), display.GetDocumentRect());
}

TEST_F(TextDisplayLookTest, TextFromAnotherThreadPaintsOnTheGuiThread)
{
    cTextDisplay display(QString(), mStyle, nullptr);
    display.resize(120, 30);
    display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
    cRepaintCounter counter(&display);
    std::thread driver([&display] {
        QMetaObject::invokeMethod(&display, "SetText", Qt::QueuedConnection, Q_ARG(QString, QStringLiteral("MMM")));
        QMetaObject::invokeMethod(&display, "SetActive", Qt::QueuedConnection, Q_ARG(bool, true));
    });
    driver.join();
    ASSERT_TRUE(WaitFor([&] { return display.IsActive() && counter.mPaints.load() > 0; }));
    EXPECT_FALSE(counter.mOffThread.load());
    EXPECT_FALSE(Extent(display.grab().toImage(), QColor(255, 165, 0)).isEmpty());
}
} // namespace
