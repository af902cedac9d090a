#include "GalleryPage.h"

#include "KQXQtGUIComponents/FormFramework/PopupMessage.h"

#include "QtGUIComponents/Widgets/CalendarCellWidget.h"
#include "QtGUIComponents/Widgets/CalendarWidget.h"
#include "QtGUIComponents/Widgets/ListSelectionPopup.h"
#include "QtGUIComponents/Widgets/ListSelectionWidget.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "support/QtPrinters.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace
{
class WidgetGalleryTest : public ::testing::Test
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
    // Makes and shows the page, and grabs it as the user would see it.
    std::unique_ptr<cGalleryPage> Grab(cGalleryPage* (*make)(), QImage& image)
    {
        std::unique_ptr<cGalleryPage> page(make());
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        image = page->grab().toImage();
        return page;
    }
    // The colour at (x, y) of a state widget, in the page's picture.
    static QColor At(const cGalleryPage& page, const QImage& image, const QString& state, int x, int y)
    {
        QWidget* widget = page.StateWidget(state);
        EXPECT_NE(nullptr, widget) << state.toStdString();
        if (widget == nullptr)
            return QColor();
        const QPoint p = widget->mapTo(&page, QPoint(x, y));
        return image.pixelColor(p);
    }
};

TEST_F(WidgetGalleryTest, NoPageShowsUnpaintedGround)
{
    // Opaque widgets carry a bright green style for where they fail to paint. Here the grab
    // paints that style under each of them first, so a gap shows green rather than whatever
    // the picture held.
    const QColor unpainted(50, 250, 50);
    for (const sGalleryPageMaker& maker : GalleryPages())
    {
        std::unique_ptr<cGalleryPage> page(maker.mMake());
        int opaque = 0;
        for (QWidget* widget : page->findChildren<QWidget*>())
        {
            if (widget->testAttribute(Qt::WA_OpaquePaintEvent))
            {
                widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
                widget->setAttribute(Qt::WA_StyledBackground, true);
                ++opaque;
            }
        }
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        const QImage image = page->grab().toImage();
        ASSERT_FALSE(image.isNull()) << maker.mName.toStdString();
        EXPECT_FALSE(page->StateNames().isEmpty());
        int found = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == unpainted)
                    ++found;
        EXPECT_EQ(0, found) << maker.mName.toStdString() << ", with " << opaque << " opaque widgets";
    }
}

TEST_F(WidgetGalleryTest, BaseSkinFader)
{
    QImage image;
    std::unique_ptr<cGalleryPage> page = Grab(&MakeFaderGalleryPage, image);
    ASSERT_EQ(QSize(60, 300), page->StateWidget("Top")->size());
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // At the top the cap's index line runs across at row 20.
    for (int x : {3, 30, 56})
        EXPECT_EQ(white, At(*page, image, "Top", x, 20)) << x;
    EXPECT_NE(white, At(*page, image, "Top", 30, 10));
    // The slot: six black columns in the middle, the ground beside them.
    for (int x = 27; x <= 32; ++x)
        EXPECT_EQ(black, At(*page, image, "Top", x, 150)) << x;
    EXPECT_NE(black, At(*page, image, "Top", 26, 150));
    EXPECT_NE(black, At(*page, image, "Top", 33, 150));
    // At position 0 the cap fills rows 260 to 299.
    EXPECT_EQ(white, At(*page, image, "Bottom", 5, 280));
    EXPECT_EQ(At(*page, image, "Bottom", 5, 150), At(*page, image, "Bottom", 5, 259));
    EXPECT_NE(At(*page, image, "Bottom", 5, 150), At(*page, image, "Bottom", 5, 262));
    const QColor capBody = At(*page, image, "Bottom", 30, 270);
    EXPECT_LT(capBody.lightness(), 40);
    EXPECT_LT(At(*page, image, "Bottom", 30, 297).lightness(), 140);
    // Disabled, the cap is gone unless the fader keeps it.
    EXPECT_EQ(black, At(*page, image, "Disabled", 30, 220));
    EXPECT_EQ(white, At(*page, image, "Disabled, cap kept", 5, 215));
}

TEST_F(WidgetGalleryTest, ListBoxesShowTheirSelectionAndScrollByTheHandle)
{
    QImage image;
    std::unique_ptr<cGalleryPage> page = Grab(&MakeListboxGalleryPage, image);
    const QColor selected(40, 110, 190);
    const QColor normal(44, 46, 50);
    const QColor handle(185, 185, 190);
    const QColor groove(30, 30, 32);
    const cListboxWidget* list = qobject_cast<cListboxWidget*>(page->StateWidget("Selected row"));
    ASSERT_NE(nullptr, list);
    const int row = list->GetItemHeight();
    // Rows lie inside a 4-pixel frame; the third is selected. Looked at beside their text.
    EXPECT_EQ(normal, At(*page, image, "Selected row", 10, 4 + row + 10));
    EXPECT_EQ(selected, At(*page, image, "Selected row", 10, 4 + 2 * row + 10));
    EXPECT_EQ(normal, At(*page, image, "Selected row", 10, 4 + 3 * row + 10));
    // Unscrolled, the handle sits at the top of the groove.
    EXPECT_EQ(handle, At(*page, image, "Selected row", 211, 4 + 10));
    EXPECT_EQ(groove, At(*page, image, "Selected row", 211, 4 + 100));

    // Dragged down 80 pixels, the handle's top lies 80 below the groove's.
    EXPECT_EQ(groove, At(*page, image, "Scrolled by its handle", 211, 4 + 70));
    EXPECT_EQ(handle, At(*page, image, "Scrolled by its handle", 211, 4 + 80 + 14));
    EXPECT_EQ(groove, At(*page, image, "Scrolled by its handle", 211, 4 + 80 + 40));
    // The selected first row has gone up out of sight.
    for (int y = 4; y < 236; y += 10)
        EXPECT_NE(selected, At(*page, image, "Scrolled by its handle", 10, y)) << y;
}

TEST_F(WidgetGalleryTest, OpenListSelectionPopupLiesOverItsBackdrop)
{
    QImage image;
    std::unique_ptr<cGalleryPage> page = Grab(&MakeListSelectionGalleryPage, image);
    const QString open = QStringLiteral("Open popup over its backdrop");
    const cListSelectionWidget* widget = page->StateWidget(open)->findChild<cListSelectionWidget*>();
    ASSERT_NE(nullptr, widget);
    ASSERT_TRUE(widget->GetPopup()->IsOpen());
    const QRect popup = widget->GetPopup()->GetRect();
    const int row = widget->GetListbox()->GetItemHeight();
    // Four items on a 480 x 360 form: the popup is centred and four rows high.
    EXPECT_EQ(QRect(110, (360 - popup.height()) / 2, 260, 4 * row + 14 + (4 * row) % 2), popup);
    const QColor panel(128, 128, 128);
    const QColor listFrame(70, 72, 76);
    const QColor selected(40, 110, 190);
    // The white form and the closed widget are dimmed by the backdrop; the popup is not.
    const QColor dimmed = At(*page, image, open, 5, 5);
    EXPECT_NEAR(102, dimmed.red(), 2);
    EXPECT_EQ(QColor(Qt::white), At(*page, image, QStringLiteral("Closed"), 5, 5));
    EXPECT_EQ(panel, At(*page, image, QStringLiteral("Closed"), 25, 40));
    EXPECT_NE(panel, At(*page, image, open, 25, 40));
    EXPECT_EQ(panel, At(*page, image, open, popup.left() + 2, popup.center().y()));
    EXPECT_EQ(listFrame, At(*page, image, open, popup.left() + 7, popup.center().y()));
    // The second item is the selected one, beside its text.
    const int rowsTop = popup.top() + 5 + 4;
    EXPECT_EQ(selected, At(*page, image, open, popup.left() + 15, rowsTop + row + 10));
    EXPECT_NE(selected, At(*page, image, open, popup.left() + 15, rowsTop + 10));
}

TEST_F(WidgetGalleryTest, ScrollAreasShowTheirContentBarsAndRefusalPopup)
{
    QImage image;
    std::unique_ptr<cGalleryPage> page = Grab(&MakeScrollAreaGalleryPage, image);
    const QString dragged = QStringLiteral("Dragged 20 px left");
    // 40-px bands, blue first, moved 20 px to the left.
    EXPECT_EQ(QColor(60, 120, 200), At(*page, image, dragged, 10, 60));
    EXPECT_EQ(QColor(230, 230, 230), At(*page, image, dragged, 25, 60));
    EXPECT_EQ(QColor(60, 120, 200), At(*page, image, dragged, 65, 60));
    const QString bars = QStringLiteral("Bars at the end and at the start");
    const QColor handle(185, 185, 190);
    const QColor groove(30, 30, 32);
    EXPECT_EQ(handle, At(*page, image, bars, 4, 105));
    EXPECT_EQ(groove, At(*page, image, bars, 4, 50));
    EXPECT_EQ(handle, At(*page, image, bars, 20 + 14, 4));
    EXPECT_EQ(groove, At(*page, image, bars, 20 + 100, 4));

    std::unique_ptr<cGalleryPage> flickable = Grab(&MakeFlickableScrollAreaGalleryPage, image);
    const QString refused = QStringLiteral("Refused tap");
    const cPopupMessage* popup = flickable->StateWidget(refused)->findChild<cPopupMessage*>();
    ASSERT_NE(nullptr, popup);
    ASSERT_TRUE(popup->IsDisplayed());
    const QRect rect = popup->GetGeometry();
    EXPECT_EQ(QPoint((790 - rect.width()) / 2, (600 - rect.height()) / 2), rect.topLeft());
    // The panel stands undimmed on the backdrop that dims the white form.
    EXPECT_EQ(QColor(128, 128, 128), At(*flickable, image, refused, rect.left() + 3, rect.center().y()));
    EXPECT_NEAR(102, At(*flickable, image, refused, 700, 50).red(), 2);
}

TEST_F(WidgetGalleryTest, BlockingBackdropDimsWhatLiesBelow)
{
    QImage image;
    std::unique_ptr<cGalleryPage> page = Grab(&MakeLayeredWidgetLayoutGalleryPage, image);
    // Over the white form: 25 at alpha 170 over 255.
    const QColor dimmed = At(*page, image, "Blocking popup on layer 13", 300, 200);
    for (int channel : {dimmed.red(), dimmed.green(), dimmed.blue()})
        EXPECT_NEAR(102, channel, 2);
    EXPECT_EQ(QColor(Qt::white), At(*page, image, "Form and panel on layer 2", 300, 200));
    // The popup itself lies above its backdrop.
    EXPECT_EQ(QColor(235, 235, 235), At(*page, image, "Blocking popup on layer 13", 190, 120));
}

TEST_F(WidgetGalleryTest, CalendarCellsShowTheirStates)
{
    QImage image;
    std::unique_ptr<cGalleryPage> page = Grab(&MakeCalendarGalleryPage, image);
    const QColor ground(236, 236, 236);
    struct sCase
    {
        QString mState;
        int mDay;
        QColor mFill;
    };
    const QString look1 = QStringLiteral("Look 1, March 2020, days before the 5th out of range");
    const QString look0 = QStringLiteral("Look 0, Sunday first, February 2021");
    const sCase cases[] = {
        {look1, 15, QColor(0, 174, 239)}, {look1, 16, QColor(82, 84, 83)}, {look1, 2, ground},
        {look0, 10, QColor(255, 0, 0)},   {look0, 11, QColor(0, 0, 0)},
    };
    for (const sCase& c : cases)
    {
        const cCalendarWidget* calendar = qobject_cast<cCalendarWidget*>(page->StateWidget(c.mState));
        ASSERT_NE(nullptr, calendar);
        const QRect cell = calendar->GetCell(calendar->GetFirstDayOffset() + c.mDay - 1)->geometry();
        // Beside the day number, inside the outline.
        EXPECT_EQ(c.mFill, At(*page, image, c.mState, cell.x() + 8, cell.y() + 8)) << c.mDay;
    }
    // An empty cell shows nothing of its own.
    const cCalendarWidget* calendar = qobject_cast<cCalendarWidget*>(page->StateWidget(look1));
    const QRect empty = calendar->GetCell(0)->geometry();
    EXPECT_EQ(ground, At(*page, image, look1, empty.center().x(), empty.center().y()));
}

TEST_F(WidgetGalleryTest, LitLampsAreBrighterThanDarkOnes)
{
    QImage image;
    std::unique_ptr<cGalleryPage> page = Grab(&MakeLEDGalleryPage, image);
    const QColor on = At(*page, image, "Green, on", 9, 9);
    const QColor off = At(*page, image, "Green, off", 9, 9);
    EXPECT_GT(on.green(), 200);
    EXPECT_LT(off.green(), on.green() - 40);
    EXPECT_EQ(QColor(236, 236, 236), At(*page, image, "Green, on", 0, 0));
    EXPECT_EQ(QColor(40, 110, 200), At(*page, image, "Image pair, inverted, given false", 8, 8));
    EXPECT_EQ(QColor(200, 30, 30), At(*page, image, "Text, on", 2, 2));
    EXPECT_EQ(QColor(236, 236, 236), At(*page, image, "Text, off", 2, 2));
}

TEST_F(WidgetGalleryTest, StyledSwitchesAndRadioButtonsShowTheirStates)
{
    QImage image;
    std::unique_ptr<cGalleryPage> page = Grab(&MakeSwitchGalleryPage, image);
    const QColor on = At(*page, image, "GREEN_RECT_BUTTON, on", 10, 20);
    EXPECT_GT(on.green(), 150);
    EXPECT_LT(on.red(), 100);
    const QColor off = At(*page, image, "LATCHING_GREY_GREEN, off", 10, 20);
    EXPECT_LT(off.green(), 80);
    const QColor disabled = At(*page, image, "RED_OVAL_BUTTON, disabled, on", 50, 5);
    EXPECT_LT(disabled.red(), 150);

    // Only the second of the three buttons is lit.
    QWidget* group = page->StateWidget(QStringLiteral("Radio buttons, second selected"));
    ASSERT_NE(nullptr, group);
    const QList<cSwitchWidget*> buttons = group->findChildren<cSwitchWidget*>();
    ASSERT_EQ(3, buttons.size());
    EXPECT_EQ(0, buttons[0]->GetState());
    EXPECT_EQ(1, buttons[1]->GetState());
    EXPECT_EQ(0, buttons[2]->GetState());
}

TEST_F(WidgetGalleryTest, TextAndValuePagesShowTheirLooks)
{
    QImage image;
    auto values = Grab(&MakeValueWidgetGalleryPage, image);
    EXPECT_EQ(QColor(0, 174, 239), At(*values, image, "Bar at 0.5", 0, 20));
    EXPECT_EQ(QColor(189, 189, 189), At(*values, image, "Bar at 0.5", 20, 35));
    EXPECT_EQ(QColor(0, 0, 0), At(*values, image, "Bar at 0.5", 70, 35));
    EXPECT_EQ(QColor(247, 173, 52), At(*values, image, "Bar at 0.8, connected", 70, 35));

    auto texts = Grab(&MakeTextDisplayGalleryPage, image);
    EXPECT_EQ(QColor(0, 120, 200), At(*texts, image, "Border, background, radius 6", 45, 0));
    EXPECT_EQ(QColor(230, 240, 250), At(*texts, image, "Border, background, radius 6", 45, 3));
}
} // namespace
