#include "QtGUIComponents/Widgets/CustomHeader.h"
#include "QtGUIComponents/Widgets/CustomScrollBar.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/ScrollArea.h"
#include "QtGUIComponents/Widgets/TextStyle.h"
#include "support/CountingGraphicsFactory.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTouchEvent>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Counts the mouse releases that travel up to it from its children.
class cReleaseCounter : public QWidget
{
public:
    int mReleases = 0;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        ++mReleases;
        event->accept();
    }
};

// Scroll bar pictures in a colour per part, so a grab shows what was drawn where.
class cBarColouredFactory : public cCountingGraphicsFactory
{
public:
    QPixmap GetScrollBarGroove(QSize size, QString style) override
    {
        return Filled(cCountingGraphicsFactory::GetScrollBarGroove(size, style), QColor(0, 160, 0));
    }
    QPixmap GetScrollBarHandle(QSize size, QString style) override
    {
        return Filled(cCountingGraphicsFactory::GetScrollBarHandle(size, style), QColor(0, 0, 200));
    }

private:
    static QPixmap Filled(QPixmap pixmap, QColor colour)
    {
        pixmap.fill(colour);
        return pixmap;
    }
};

class ScrollAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetScreenScalingFactor(1.0);
        gProjectGraphicsFactory = &mFactory;
        cGraphicsFactory::Instance()->ClearCache();
    }
    void TearDown() override
    {
        cGraphicsFactory::Instance()->ClearCache();
        gProjectGraphicsFactory = nullptr;
    }

    cBarColouredFactory mFactory;
};

// A 100 x 100 area over 400 x 400 content, scrolled to the middle, inside a parent that
// counts the releases reaching it.
class cScrollAreaFixture
{
public:
    cScrollAreaFixture()
    {
        mParent.resize(200, 200);
        mArea = new cScrollArea(&mParent);
        mArea->setGeometry(0, 0, 100, 100);
        QWidget* content = new QWidget();
        content->resize(400, 400);
        mArea->setWidget(content);
        mParent.show();
        mArea->verticalScrollBar()->setValue(100);
        mArea->horizontalScrollBar()->setValue(100);
    }
    void Mouse(QEvent::Type type, QPoint position, Qt::MouseButton button = Qt::LeftButton,
               Qt::MouseEventSource source = Qt::MouseEventNotSynthesized)
    {
        QMouseEvent event(type, position, position, mArea->mapToGlobal(position), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier,
                          source);
        // Mouse events reach a scroll area through its viewport; what is not accepted there
        // travels on through the area to its parent.
        QApplication::sendEvent(mArea->viewport(), &event);
    }
    QPoint Values() const { return {mArea->horizontalScrollBar()->value(), mArea->verticalScrollBar()->value()}; }

    cReleaseCounter mParent;
    cScrollArea* mArea;
};

QTouchEvent::TouchPoint Finger(int id, Qt::TouchPointState state, QPointF position)
{
    QTouchEvent::TouchPoint point(id);
    point.setState(state);
    point.setPos(position);
    return point;
}
} // namespace

TEST_F(ScrollAreaTest, TapReleaseReachesTheParentAndADragConsumesIt)
{
    cScrollAreaFixture f;
    f.Mouse(QEvent::MouseButtonPress, {50, 50});
    f.Mouse(QEvent::MouseButtonRelease, {50, 50});
    EXPECT_EQ(1, f.mParent.mReleases);
    EXPECT_EQ(QPoint(100, 100), f.Values());

    f.Mouse(QEvent::MouseButtonPress, {50, 50});
    f.Mouse(QEvent::MouseMove, {50, 49});
    f.Mouse(QEvent::MouseButtonRelease, {50, 49});
    EXPECT_EQ(1, f.mParent.mReleases);
    // The content follows the finger up one pixel.
    EXPECT_EQ(QPoint(100, 101), f.Values());

    // Other buttons and double clicks do nothing; nor do mouse events made from touches.
    f.Mouse(QEvent::MouseButtonPress, {50, 50}, Qt::RightButton);
    f.Mouse(QEvent::MouseButtonDblClick, {50, 50});
    EXPECT_FALSE(f.mArea->IsPressed());
    QMouseEvent synthesised(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50), QPointF(50, 50),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, Qt::MouseEventSynthesizedBySystem);
    EXPECT_TRUE(f.mArea->event(&synthesised));
    EXPECT_FALSE(f.mArea->IsPressed());
}

TEST_F(ScrollAreaTest, MoveWithoutPressStartsADragWithoutScrolling)
{
    cScrollAreaFixture f;
    f.Mouse(QEvent::MouseMove, {30, 70});
    EXPECT_TRUE(f.mArea->IsPressed());
    EXPECT_FALSE(f.mArea->HasMoved());
    EXPECT_EQ(QPoint(100, 100), f.Values());
    f.Mouse(QEvent::MouseMove, {20, 90});
    EXPECT_EQ(QPoint(110, 80), f.Values());
}

TEST_F(ScrollAreaTest, FollowsTheFirstFingerOnlyAndIgnoresOthersUntilTheyLift)
{
    cScrollAreaFixture f;
    // Registered with Qt, which deletes it at exit.
    static QTouchDevice* device = QTest::createTouchDevice();
    auto touch = [&](QEvent::Type type, QList<QTouchEvent::TouchPoint> points) {
        Qt::TouchPointStates states;
        for (const QTouchEvent::TouchPoint& p : points)
            states |= p.state();
        QTouchEvent event(type, device, Qt::NoModifier, states, points);
        return f.mArea->event(&event);
    };

    EXPECT_TRUE(touch(QEvent::TouchBegin, {Finger(1, Qt::TouchPointPressed, {50, 50})}));
    touch(QEvent::TouchUpdate, {Finger(1, Qt::TouchPointMoved, {50, 40}), Finger(2, Qt::TouchPointPressed, {80, 80})});
    EXPECT_EQ(QPoint(100, 110), f.Values());
    touch(QEvent::TouchUpdate, {Finger(1, Qt::TouchPointMoved, {50, 30}), Finger(2, Qt::TouchPointMoved, {10, 10})});
    EXPECT_EQ(QPoint(100, 120), f.Values());
    // The first finger lifts; the second, still down, stays ignored.
    touch(QEvent::TouchUpdate, {Finger(1, Qt::TouchPointReleased, {50, 30}), Finger(2, Qt::TouchPointMoved, {10, 60})});
    touch(QEvent::TouchUpdate, {Finger(2, Qt::TouchPointMoved, {60, 0})});
    EXPECT_EQ(QPoint(100, 120), f.Values());
    touch(QEvent::TouchEnd, {Finger(2, Qt::TouchPointReleased, {60, 0})});
    EXPECT_EQ(QPoint(100, 120), f.Values());

    // After both lifted a new finger is followed again.
    touch(QEvent::TouchBegin, {Finger(3, Qt::TouchPointPressed, {50, 50})});
    touch(QEvent::TouchUpdate, {Finger(3, Qt::TouchPointMoved, {45, 55})});
    EXPECT_EQ(QPoint(105, 115), f.Values());
    touch(QEvent::TouchEnd, {Finger(3, Qt::TouchPointReleased, {45, 55})});
    EXPECT_FALSE(f.mArea->IsPressed());

    // A disabled area leaves touches to its parent.
    f.mArea->setEnabled(false);
    EXPECT_FALSE(touch(QEvent::TouchBegin, {Finger(4, Qt::TouchPointPressed, {50, 50})}));
}

TEST_F(ScrollAreaTest, ScrollBarHandleSpansStartToEndAndTakesTheBarThickness)
{
    struct sCase
    {
        bool mHorizontal;
        QSize mBarSize;
        QString mHandleRequest;
        QString mGrooveRequest;
    };
    const sCase cases[] = {
        {false, {12, 100}, "GetScrollBarHandle 12x28 CustomScrollBar Vertical", "GetScrollBarGroove 12x100 DEFAULT"},
        {true, {100, 12}, "GetScrollBarHandle 28x12 CustomScrollBar Horizontal",
         "GetScrollBarGroove 100x12 DEFAULT Horizontal"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mHorizontal ? "horizontal" : "vertical");
        cCustomScrollBar bar(nullptr, c.mHorizontal, 28, 8, Qt::black);
        // Made before any resize: the handle is as thick as asked.
        EXPECT_EQ(c.mHorizontal ? QSize(28, 8) : QSize(8, 28), bar.GetHandleRect().size());
        const QSize hint = bar.sizeHint();
        EXPECT_EQ(8, c.mHorizontal ? hint.height() : hint.width());

        bar.resize(c.mBarSize);
        bar.show();
        EXPECT_TRUE(mFactory.Requests().contains(c.mHandleRequest));
        EXPECT_TRUE(mFactory.Requests().contains(c.mGrooveRequest));
        // Nothing to scroll: the handle rests at the start.
        bar.setRange(0, 0);
        EXPECT_EQ(QPoint(0, 0), bar.GetHandleRect().topLeft());

        bar.setRange(0, 50);
        bar.setValue(0);
        EXPECT_EQ(QRect(QPoint(0, 0), c.mHorizontal ? QSize(28, 12) : QSize(12, 28)), bar.GetHandleRect());
        bar.setValue(50);
        const QRect end = bar.GetHandleRect();
        EXPECT_EQ(99, c.mHorizontal ? end.right() : end.bottom());
        bar.setValue(25);
        EXPECT_EQ(36, c.mHorizontal ? bar.GetHandleRect().left() : bar.GetHandleRect().top());
    }
}

TEST_F(ScrollAreaTest, ScrollBarPaintsBackgroundGrooveAndHandle)
{
    cCustomScrollBar bar(nullptr, false, 28, 8, QColor(255, 0, 0));
    bar.resize(8, 100);
    bar.show();
    bar.setRange(0, 10);
    bar.setValue(10);
    const QImage image = bar.grab().toImage();
    ASSERT_EQ(QSize(8, 100), image.size());
    // The opaque groove covers the background; the handle sits at the end.
    EXPECT_EQ(QColor(0, 160, 0), image.pixelColor(4, 10));
    EXPECT_EQ(QColor(0, 0, 200), image.pixelColor(4, 80));
    EXPECT_EQ(QColor(0, 0, 200), image.pixelColor(4, 99));
}

TEST_F(ScrollAreaTest, HeaderSizesSectionsAtCountChangesAndReportsLeftPresses)
{
    QStandardItemModel model(2, 3);
    for (int i = 0; i < 3; ++i)
        model.setHeaderData(i, Qt::Horizontal, QStringList{QStringLiteral("Col %1").arg(i), QStringLiteral("0")});
    cCustomHeader header(QPixmap(), nullptr, Qt::Horizontal, nullptr);
    header.setModel(&model);
    header.resize(500, 40);
    header.show();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(110, header.sectionSize(i));

    header.SetSectionSize(80, 30);
    EXPECT_EQ(110, header.sectionSize(0));
    EXPECT_EQ(30, header.height());
    model.insertColumn(3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(80, header.sectionSize(i));

    QSignalSpy clicked(&header, &cCustomHeader::HeaderClicked);
    QTest::mousePress(header.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(90, 10));
    QTest::mousePress(header.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4 * 80 + 5, 10));
    EXPECT_EQ(0, clicked.count());
    QTest::mousePress(header.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 10));
    ASSERT_EQ(1, clicked.count());
    EXPECT_EQ(1, clicked.at(0).at(0).toInt());

    QStandardItemModel rows(3, 1);
    cCustomHeader vertical(QPixmap(), nullptr, Qt::Vertical, nullptr);
    vertical.setModel(&rows);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(40, vertical.sectionSize(i));
}

TEST_F(ScrollAreaTest, HeaderDrawsMissingEntriesAsEmptyTitleWithoutPicture)
{
    QStandardItemModel model(1, 3);
    model.setHeaderData(0, Qt::Horizontal, QStringList{QStringLiteral("Title"), QStringLiteral("1")});
    model.setHeaderData(1, Qt::Horizontal, QStringList{QStringLiteral("Only a title")});
    model.setHeaderData(2, Qt::Horizontal, QStringList());
    QPixmap indicator(10, 10);
    indicator.fill(QColor(0, 0, 255));
    QFont font;
    sFontRecord record{font};
    const QColor colour(255, 255, 255);
    const sTextStyle style{&record, &colour};
    cCustomHeader header(indicator, &style, Qt::Horizontal, nullptr);
    header.setModel(&model);
    header.resize(330, 40);
    const QImage image = header.grab().toImage();
    // The flagged section shows the picture 4 px in, centred on the section's height.
    EXPECT_EQ(QColor(0, 0, 255), image.pixelColor(6, 19));
    EXPECT_NE(QColor(0, 0, 255), image.pixelColor(110 + 6, 19));
    EXPECT_NE(QColor(0, 0, 255), image.pixelColor(220 + 6, 19));
    EXPECT_GE(mFactory.Requests().filter(QStringLiteral("GetButtonPixmap 106x38 TABLE_HEADER_BUTTON")).size(), 1);
}
