#include "QtGUIComponents/Widgets/FaderImageData.h"
#include "QtGUIComponents/Widgets/FaderWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "support/RepaintCounter.h"
#include "support/WaitFor.h"

#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QTouchDevice>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <thread>

namespace
{
// At scale 1 the cap is 40 pixels high, so a fader 240 high has a travel of 200.
class FaderWidgetTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { sDevice = QTest::createTouchDevice(); }
    void SetUp() override
    {
        SetScreenScalingFactor(1.0);
        gUISettings = new cUISettings();
    }
    void TearDown() override
    {
        mFader.reset();
        delete gUISettings;
        gUISettings = nullptr;
    }
    cFaderWidget* Show(int flags = 0, int height = 240)
    {
        mFader = std::make_unique<cFaderWidget>(flags, nullptr);
        mFader->resize(60, height);
        mFader->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(mFader.get()));
        return mFader.get();
    }
    QWindow* Window() const { return mFader->windowHandle(); }
    void Press(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(Window(), Qt::LeftButton, modifiers, p);
    }
    void Move(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseEvent(QTest::MouseMove, Window(), Qt::NoButton, modifiers, p);
    }
    void Release(QPoint p) { QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, p); }
    QTest::QTouchEventSequence Touch() { return QTest::touchEvent(mFader.get(), sDevice); }

    static QTouchDevice* sDevice;
    std::unique_ptr<cFaderWidget> mFader;
};
QTouchDevice* FaderWidgetTest::sDevice = nullptr;

TEST_F(FaderWidgetTest, NewFaderStandsAtTheTop)
{
    cFaderWidget fader(0, nullptr);
    EXPECT_EQ(255, fader.property("Position").toInt());
    EXPECT_TRUE(fader.property("MousePressRedirect").toBool());
    EXPECT_TRUE(fader.property("MouseReleaseRedirect").toBool());
    EXPECT_EQ(40, fader.GetCapHeight());
    Show();
    EXPECT_EQ(QRect(0, 0, 60, 40), mFader->GetCapRect());
    EXPECT_EQ(200, mFader->GetTravel());
}

TEST_F(FaderWidgetTest, OnlyAPressOnTheCapDrags)
{
    // At 0.5 the cap covers rows 100 to 139.
    struct sCase
    {
        int mY;
        bool mDrags;
    };
    for (const sCase& c : {sCase{99, false}, sCase{100, true}, sCase{139, true}, sCase{140, false}})
    {
        Show();
        mFader->SetPositionNoSignal(0.5f);
        QSignalSpy dragging(mFader.get(), &cUserControl::DraggingChanged);
        QSignalSpy moved(mFader.get(), &cUserControl::PositionChanged);
        Press(QPoint(30, c.mY));
        EXPECT_EQ(c.mDrags, mFader->IsDragging()) << c.mY;
        EXPECT_EQ(c.mDrags ? 1 : 0, dragging.count()) << c.mY;
        EXPECT_TRUE(mFader->IsPressed());
        Move(QPoint(30, c.mY - 20));
        // The fader never jumps to the touched point, and only a cap drag follows the mouse.
        EXPECT_EQ(c.mDrags ? 1 : 0, moved.count()) << c.mY;
        EXPECT_FLOAT_EQ(c.mDrags ? 0.6f : 0.5f, mFader->GetPosition()) << c.mY;
        Release(QPoint(30, c.mY - 20));
        EXPECT_FALSE(mFader->IsPressed());
    }
}

TEST_F(FaderWidgetTest, DragIsRelativeWithFineAdjustmentUnderCtrl)
{
    struct sCase
    {
        Qt::KeyboardModifiers mModifiers;
        float mExpected;
    };
    for (const sCase& c : {sCase{Qt::NoModifier, 0.75f}, sCase{Qt::ControlModifier, 0.53125f}})
    {
        Show();
        mFader->SetPositionNoSignal(0.5f);
        Press(QPoint(30, 120), c.mModifiers);
        Move(QPoint(30, 70), c.mModifiers);
        EXPECT_FLOAT_EQ(c.mExpected, mFader->GetPosition());
        EXPECT_EQ(qRound(c.mExpected * 200), 200 - mFader->GetCapRect().top());
        Release(QPoint(30, 70));
    }
}

TEST_F(FaderWidgetTest, DragStopsAtTheTopAndSignalsOnlyChanges)
{
    Show();
    mFader->SetPositionNoSignal(0.9f);
    QSignalSpy moved(mFader.get(), &cUserControl::PositionChanged);
    Press(QPoint(30, 50));
    Move(QPoint(30, 10));
    Move(QPoint(30, 5));
    Move(QPoint(30, 0));
    ASSERT_EQ(1, moved.count());
    EXPECT_FLOAT_EQ(1.0f, moved.at(0).at(0).toFloat());
    EXPECT_EQ(0, mFader->GetCapRect().top());
    Release(QPoint(30, 0));
}

TEST_F(FaderWidgetTest, SetPositionSignalsOnlyAChange)
{
    Show();
    QSignalSpy moved(mFader.get(), &cUserControl::PositionChanged);
    mFader->SetPosition(0.5f);
    mFader->SetPosition(0.5f);
    ASSERT_EQ(1, moved.count());
    mFader->SetPositionNoSignal(0.25f);
    mFader->SetPositionNoSignal(1.7f);
    EXPECT_EQ(1, moved.count());
    // Kept as given; only the cap stays in its travel.
    EXPECT_FLOAT_EQ(1.7f, mFader->GetPosition());
    EXPECT_EQ(0, mFader->GetCapRect().top());
    mFader->SetPositionNoSignal(-3.0f);
    EXPECT_EQ(200, mFader->GetCapRect().top());
    mFader->SetPositionNoSignal(std::numeric_limits<float>::infinity());
    EXPECT_EQ(0, mFader->GetCapRect().top());

    // Not-a-number is no position: nothing is stored, nothing is said.
    mFader->SetPosition(0.5f);
    moved.clear();
    mFader->SetPositionNoSignal(std::nanf(""));
    mFader->SetPosition(std::nanf(""));
    EXPECT_FLOAT_EQ(0.5f, mFader->GetPosition());
    EXPECT_EQ(100, mFader->GetCapRect().top());
    EXPECT_EQ(0, moved.count());
}

TEST_F(FaderWidgetTest, ReleasePutsThePointerBackOnTheCap)
{
    Show();
    mFader->SetPositionNoSignal(0.5f);
    const QPoint start = mFader->mapToGlobal(QPoint(45, 130));
    QCursor::setPos(start);
    QSignalSpy dragging(mFader.get(), &cUserControl::DraggingChanged);
    // 30 pixels below the cap's top edge, which is at 100.
    Press(QPoint(30, 130));
    EXPECT_EQ(Qt::BlankCursor, mFader->cursor().shape());
    Move(QPoint(30, 80));
    ASSERT_EQ(50, mFader->GetCapRect().top());
    Release(QPoint(30, 80));
    // Back at the starting x, at the grab point of the cap where it now stands.
    EXPECT_EQ(QPoint(start.x(), mFader->mapToGlobal(QPoint(0, 80)).y()), QCursor::pos());
    EXPECT_NE(Qt::BlankCursor, mFader->cursor().shape());
    Release(QPoint(30, 80));
    ASSERT_EQ(2, dragging.count());
    EXPECT_TRUE(dragging.at(0).at(0).toBool());
    EXPECT_FALSE(dragging.at(1).at(0).toBool());
    EXPECT_FALSE(mFader->IsDragging());
}

TEST_F(FaderWidgetTest, TouchDragFollowsOneFinger)
{
    Show();
    mFader->SetPositionNoSignal(0.5f);
    QSignalSpy dragging(mFader.get(), &cUserControl::DraggingChanged);
    QWidget* w = mFader.get();
    // One sequence throughout, so that a stationary finger stays where it was.
    QTest::QTouchEventSequence touch = Touch();

    // The finger that touched alone is followed; a second one is ignored while it stays.
    touch.press(0, QPoint(30, 120), w).commit();
    EXPECT_TRUE(mFader->IsDragging());
    touch.stationary(0).press(1, QPoint(30, 200), w).commit();
    touch.stationary(0).move(1, QPoint(30, 10), w).commit();
    EXPECT_FLOAT_EQ(0.5f, mFader->GetPosition());
    touch.move(0, QPoint(30, 100), w).stationary(1).commit();
    EXPECT_FLOAT_EQ(0.6f, mFader->GetPosition());
    touch.release(0, QPoint(30, 100), w).release(1, QPoint(30, 10), w).commit();
    ASSERT_EQ(2, dragging.count());
    EXPECT_FALSE(dragging.at(1).at(0).toBool());
    EXPECT_FALSE(mFader->IsPressed());

    // Two fingers arriving together: the last of the list is followed, beside the cap too.
    touch.press(2, QPoint(30, 10), w).press(3, QPoint(30, 220), w).commit();
    EXPECT_FALSE(mFader->IsDragging());
    touch.move(2, QPoint(30, 0), w).move(3, QPoint(30, 200), w).commit();
    EXPECT_FLOAT_EQ(0.7f, mFader->GetPosition());
    touch.release(2, QPoint(30, 0), w).release(3, QPoint(30, 200), w).commit();

    // After the end a new touch begin picks its own point.
    touch.press(4, QPoint(30, 200), w).commit();
    touch.move(4, QPoint(30, 220), w).commit();
    EXPECT_FLOAT_EQ(0.6f, mFader->GetPosition());
    touch.release(4, QPoint(30, 220), w).commit();
    EXPECT_EQ(2, dragging.count());

    // The followed finger lifts first and the other lifts without moving: the press ends.
    // At 0.6 the cap covers rows 80 to 119.
    touch.press(5, QPoint(30, 100), w).commit();
    touch.stationary(5).press(6, QPoint(30, 200), w).commit();
    touch.release(5, QPoint(30, 100), w).stationary(6).commit();
    EXPECT_TRUE(mFader->IsDragging());
    touch.release(6, QPoint(30, 200), w).commit();
    EXPECT_FALSE(mFader->IsPressed());
    ASSERT_EQ(4, dragging.count());
    EXPECT_FALSE(dragging.at(3).at(0).toBool());
}

TEST_F(FaderWidgetTest, EveryPressAsksForTheConnectionOnce)
{
    Show(1);
    QSignalSpy toggles(mFader.get(), &cUserControl::ToggleConnection);
    Press(QPoint(30, 20));
    Release(QPoint(30, 20));
    Press(QPoint(30, 150));
    Release(QPoint(30, 150));
    Touch().press(0, QPoint(30, 20), mFader.get());
    Touch().release(0, QPoint(30, 20), mFader.get());
    EXPECT_EQ(3, toggles.count());
    // Once connected a press asks for nothing.
    mFader->ConnectedToExternalControl();
    Press(QPoint(30, 20));
    Release(QPoint(30, 20));
    EXPECT_EQ(3, toggles.count());
}

TEST_F(FaderWidgetTest, ConnectedLookWhileTouched)
{
    Show(2);
    mFader->SetPositionNoSignal(0.0f);
    Press(QPoint(30, 220));
    EXPECT_TRUE(mFader->IsDisplayedAsConnected());
    // The slot turns orange above the cap.
    EXPECT_GT(mFader->grab().toImage().pixelColor(30, 100).red(), 150);
    Release(QPoint(30, 220));
    EXPECT_FALSE(mFader->IsDisplayedAsConnected());
    EXPECT_EQ(QColor(0, 0, 0), mFader->grab().toImage().pixelColor(30, 100));
}

TEST_F(FaderWidgetTest, DisabledFaderShowsNoCapAndIgnoresTouches)
{
    Show();
    mFader->SetPositionNoSignal(1.0f);
    // The white index line of the cap is at row 20.
    auto indexLineShown = [this]() { return mFader->grab().toImage().pixelColor(5, 20) == QColor(Qt::white); };
    ASSERT_TRUE(indexLineShown());
    mFader->setEnabled(false);
    EXPECT_FALSE(indexLineShown());
    mFader->SetShowCapWhenDisabled(true);
    EXPECT_TRUE(indexLineShown());

    QSignalSpy dragging(mFader.get(), &cUserControl::DraggingChanged);
    Touch().press(0, QPoint(30, 20), mFader.get());
    Touch().release(0, QPoint(30, 20), mFader.get());
    EXPECT_EQ(0, dragging.count());
}

TEST_F(FaderWidgetTest, BigCapsAndShortFaders)
{
    // A cap taller than 255 pixels keeps its height.
    SetScreenScalingFactor(7.0);
    cFaderWidget big(0, nullptr);
    EXPECT_EQ(280, big.GetCapHeight());
    SetScreenScalingFactor(1.0);

    // No taller than its cap: a drag moves nothing and the position stays a number.
    Show(0, 30);
    mFader->SetPositionNoSignal(0.5f);
    QSignalSpy moved(mFader.get(), &cUserControl::PositionChanged);
    mFader->TouchBegin(QPoint(30, 5));
    mFader->TouchUpdate(QPoint(30, -50));
    EXPECT_EQ(0, moved.count());
    EXPECT_FLOAT_EQ(0.5f, mFader->GetPosition());
    EXPECT_EQ(-10, mFader->GetCapRect().top());
}

TEST_F(FaderWidgetTest, PositionFromAnotherThreadMovesTheCapOnTheGuiThread)
{
    Show();
    mFader->SetPositionNoSignal(1.0f);
    cRepaintCounter counter(mFader.get());
    QSignalSpy moved(mFader.get(), &cUserControl::PositionChanged);
    std::thread driver([this]() { mFader->SetPositionNoSignal(0.25f); });
    driver.join();
    // Stored at once; the cap waits for the GUI thread.
    EXPECT_FLOAT_EQ(0.25f, mFader->GetPosition());
    EXPECT_EQ(0, mFader->GetCapRect().top());
    EXPECT_TRUE(WaitFor([this]() { return mFader->GetCapRect().top() == 150; }));
    EXPECT_TRUE(WaitFor([&counter]() { return counter.mPaints > 0; }));
    EXPECT_FALSE(counter.mOffThread);
    EXPECT_EQ(0, moved.count());
}

TEST_F(FaderWidgetTest, NewSkinIsAdoptedAndOwned)
{
    Show();
    cFaderImageData* skin = new cFaderImageData();
    mFader->SetFaderImageData(skin);
    EXPECT_EQ(mFader.get(), skin->GetOwner());
    EXPECT_TRUE(skin->GetCapPixmap().isNull());
    emit mFader->RequestPixmapUpdate();
    EXPECT_EQ(QSize(60, 40), skin->GetCapPixmap().size());
    EXPECT_EQ(QSize(60, 240), skin->GetBackgroundPixmap().size());
    EXPECT_TRUE(skin->GetUnderlayPixmap().isNull());
}
} // namespace
