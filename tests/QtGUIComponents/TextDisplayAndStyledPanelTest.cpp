#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/StyledPanel.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "support/CountingGraphicsFactory.h"
#include "support/RepaintCounter.h"
#include "support/WaitFor.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
// Whether any pixel of the image has the colour.
bool Shows(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

TEST(TextDisplayTest, DrawsItsTextInTheStyleColourOncePerChange)
{
    cFontManager::Init(1.0f);
    const QColor colour(250, 10, 10);
    sTextStyle style = *cFontManager::Instance()->GetTextStyle(7);
    style.mColour = &colour;
    cTextDisplay display(QStringLiteral("Mix 1"), style, nullptr);
    display.resize(120, 30);
    display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
    EXPECT_TRUE(Shows(display.grab().toImage(), colour));

    // A text from a driver's thread arrives through a queued call and is drawn on this one.
    cRepaintCounter counter(&display);
    std::thread driver([&display] {
        QMetaObject::invokeMethod(&display, "SetText", Qt::QueuedConnection, Q_ARG(QString, QString()));
    });
    driver.join();
    ASSERT_TRUE(WaitFor([&] { return display.GetText().isEmpty() && counter.mPaints.load() > 0; }));
    EXPECT_FALSE(counter.mOffThread.load());
    EXPECT_FALSE(Shows(display.grab().toImage(), colour));
}

class StyledPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gProjectGraphicsFactory = &mFactory;
        cGraphicsFactory::Instance()->ClearCache();
    }
    void TearDown() override
    {
        cGraphicsFactory::Instance()->ClearCache();
        gProjectGraphicsFactory = nullptr;
    }
    cCountingGraphicsFactory mFactory;
};

TEST_F(StyledPanelTest, AsksTheFactoryForItsStyleAtItsSize)
{
    cStyledPanel panel(nullptr);
    panel.resize(80, 60);
    panel.grab();
    panel.SetStyle(QStringLiteral("LIST_POPUP_PANEL"), true);
    panel.grab();
    panel.resize(90, 60);
    panel.grab();
    // Repainting an unchanged panel draws nothing new.
    panel.grab();
    EXPECT_EQ((QStringList{QStringLiteral("GetPanelBackground 80x60 DEFAULT"),
                           QStringLiteral("GetPanelBackground 80x60 LIST_POPUP_PANEL"),
                           QStringLiteral("GetPanelBackground 90x60 LIST_POPUP_PANEL")}),
              mFactory.Requests());
    // Its look comes from the style alone.
    panel.setStyleSheet(QStringLiteral("background-color: green;"));
    EXPECT_TRUE(panel.styleSheet().isEmpty());
}
} // namespace
