#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/FlickablePager.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "support/WaitFor.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace
{
class DragAndPagerGalleryTest : public ::testing::Test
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
    static std::unique_ptr<cGalleryPage> Show(cGalleryPage* (*make)())
    {
        std::unique_ptr<cGalleryPage> page(make());
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        return page;
    }
    static QColor At(cGalleryPage& page, const QString& state, QPoint p)
    {
        QWidget* widget = page.StateWidget(state);
        return widget->grab().toImage().pixelColor(p);
    }
};

TEST_F(DragAndPagerGalleryTest, TheDraggedTileLightsUpOverASlotOnly)
{
    std::unique_ptr<cGalleryPage> page = Show(&MakeDragAndDropGalleryPage);
    const QColor orange(235, 150, 40);
    ASSERT_TRUE(WaitFor([&] { return At(*page, QStringLiteral("Dragging over a slot"), QPoint(203, 145)) == orange; }));
    // The finger at (240, 150): the copy of the tile, 15 px left of and 10 up from its top-left.
    EXPECT_EQ(At(*page, QStringLiteral("Dragging over a slot"), QPoint(203, 145)), orange);
    EXPECT_NE(At(*page, QStringLiteral("Dragging over nothing"), QPoint(93, 165)), orange);
    // The hovered slot turns blue.
    const QColor blue(40, 110, 190);
    EXPECT_EQ(At(*page, QStringLiteral("Dragging over a slot"), QPoint(280, 170)), blue);
    EXPECT_NE(At(*page, QStringLiteral("Dragging over nothing"), QPoint(280, 170)), blue);
    EXPECT_NE(At(*page, QStringLiteral("Idle"), QPoint(280, 170)), blue);
}

TEST_F(DragAndPagerGalleryTest, ThePagerTurnsItsCubeAndShowsItsDots)
{
    std::unique_ptr<cGalleryPage> page = Show(&MakeFlickablePagerGalleryPage);
    auto* turning = qobject_cast<cFlickablePager*>(page->StateWidget(QStringLiteral("Turning to the next page")));
    ASSERT_NE(turning, nullptr);
    ASSERT_TRUE(WaitFor([&] { return turning->GetStateName() == QLatin1String("dragging"); }));
    EXPECT_NEAR(turning->GetPosition(), 0.4f, 1e-6);
    // The next page's green fills the right of the cube; the first pager shows its first page.
    const QColor right = At(*page, QStringLiteral("Turning to the next page"), QPoint(280, 100));
    EXPECT_EQ(right, QColor(60, 150, 80));
    EXPECT_EQ(At(*page, QStringLiteral("First of three pages"), QPoint(280, 100)), QColor(40, 110, 190));
    EXPECT_EQ(At(*page, QStringLiteral("First of three pages"), turning->GetPageDotRect(0).center()),
              QColor(209, 211, 212));
}
} // namespace
