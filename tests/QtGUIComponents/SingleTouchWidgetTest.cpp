#include "QtGUIComponents/Widgets/SingleTouchWidget.h"
#include "support/QtPrinters.h"

#include <QMouseEvent>
#include <QTest>
#include <QTouchDevice>
#include <QTouchEvent>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Records the touch hooks it is given ("Begin 10,10") and the mouse presses that reach it.
class cTouchRecorder : public cSingleTouchWidget
{
public:
    cTouchRecorder() : cSingleTouchWidget(nullptr) {}
    void TouchBegin(QPoint p) override { Record("Begin", p); }
    void TouchUpdate(QPoint p) override { Record("Update", p); }
    void TouchEnd(QPoint p) override { Record("End", p); }
    void SetFilter(bool filter) { mFilterSynthesizedMouseEvents = filter; }
    // The calls since the last Take.
    QStringList Take()
    {
        QStringList calls = mCalls;
        mCalls.clear();
        return calls;
    }
    int mPresses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++mPresses; }

private:
    void Record(const char* hook, QPoint p) { mCalls << QStringLiteral("%1 %2,%3").arg(hook).arg(p.x()).arg(p.y()); }
    QStringList mCalls;
};

class SingleTouchWidgetTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { sDevice = QTest::createTouchDevice(); }
    void SetUp() override
    {
        mWidget = std::make_unique<cTouchRecorder>();
        mWidget->resize(200, 200);
        mWidget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWidget.get()));
    }
    QTest::QTouchEventSequence Touch() { return QTest::touchEvent(mWidget.get(), sDevice); }
    QWidget* W() const { return mWidget.get(); }

    static QTouchDevice* sDevice;
    std::unique_ptr<cTouchRecorder> mWidget;
};
QTouchDevice* SingleTouchWidgetTest::sDevice = nullptr;

TEST_F(SingleTouchWidgetTest, FollowsTheFirstFingerAndIgnoresTheSecond)
{
    Touch().press(0, QPoint(10, 10), W()).press(1, QPoint(50, 50), W());
    EXPECT_EQ(QStringList{"Begin 10,10"}, mWidget->Take());
    // Only the second finger moves: the followed one, listed where it is, is reported there.
    Touch().move(0, QPoint(10, 10), W()).move(1, QPoint(60, 60), W());
    EXPECT_EQ(QStringList{"Update 10,10"}, mWidget->Take());
    Touch().move(0, QPoint(15, 12), W()).stationary(1);
    EXPECT_EQ(QStringList{"Update 15,12"}, mWidget->Take());
    Touch().release(0, QPoint(15, 12), W()).release(1, QPoint(60, 60), W());
    EXPECT_EQ(QStringList{"End 15,12"}, mWidget->Take());

    // A new touch starts afresh.
    Touch().press(2, QPoint(30, 30), W());
    Touch().release(2, QPoint(31, 30), W());
    EXPECT_EQ((QStringList{"Begin 30,30", "End 31,30"}), mWidget->Take());
}

TEST_F(SingleTouchWidgetTest, FollowedFingerLiftingFirstIsEndedByTheLastLift)
{
    struct sCase
    {
        const char* mName;
        // A third finger lands and lifts after the followed one, and is followed in its turn.
        bool mThirdFinger;
        bool mCancelBeforeLastLift;
        QStringList mAfterFirstLift;
        QStringList mAtLastLift;
    };
    const sCase cases[] = {
        {"two fingers", false, false, {}, {"End 12,10"}},
        {"third finger", true, false, {"Update 30,30", "Update 32,30"}, {"End 32,30"}},
        {"cancelled", false, true, {}, {}},
    };
    for (const sCase& c : cases)
    {
        Touch().press(0, QPoint(10, 10), W()).press(1, QPoint(50, 50), W());
        Touch().release(0, QPoint(12, 10), W()).stationary(1);
        EXPECT_EQ((QStringList{"Begin 10,10", "Update 12,10"}), mWidget->Take()) << c.mName;
        // The followed finger is gone: tracking ends silently, the other finger stays ignored.
        Touch().move(1, QPoint(70, 70), W());
        if (c.mThirdFinger)
        {
            Touch().stationary(1).press(2, QPoint(30, 30), W());
            Touch().stationary(1).release(2, QPoint(32, 30), W());
        }
        if (c.mCancelBeforeLastLift)
        {
            QTouchEvent cancel(QEvent::TouchCancel, sDevice, Qt::NoModifier, Qt::TouchPointStates(), {});
            EXPECT_TRUE(QCoreApplication::sendEvent(mWidget.get(), &cancel));
        }
        EXPECT_EQ(c.mAfterFirstLift, mWidget->Take()) << c.mName;
        // The last lift ends the press, once, where the last followed finger was handed on.
        Touch().release(1, QPoint(70, 70), W());
        EXPECT_EQ(c.mAtLastLift, mWidget->Take()) << c.mName;

        Touch().press(3, QPoint(40, 40), W());
        Touch().release(3, QPoint(40, 40), W());
        EXPECT_EQ((QStringList{"Begin 40,40", "End 40,40"}), mWidget->Take()) << c.mName;
    }
}

TEST_F(SingleTouchWidgetTest, DisabledWidgetAndCancelWithoutPoints)
{
    QTouchEvent::TouchPoint point(0);
    point.setState(Qt::TouchPointPressed);
    point.setPos(QPointF(5, 5));
    QTouchEvent begin(QEvent::TouchBegin, sDevice, Qt::NoModifier, Qt::TouchPointPressed, {point});
    mWidget->setEnabled(false);
    EXPECT_FALSE(QCoreApplication::sendEvent(mWidget.get(), &begin));
    EXPECT_TRUE(mWidget->Take().isEmpty());
    mWidget->setEnabled(true);

    Touch().press(0, QPoint(5, 5), W());
    QTouchEvent cancel(QEvent::TouchCancel, sDevice, Qt::NoModifier, Qt::TouchPointStates(), {});
    EXPECT_TRUE(QCoreApplication::sendEvent(mWidget.get(), &cancel));
    EXPECT_EQ(QStringList{"Begin 5,5"}, mWidget->Take());
    // Tracking ended: the next touch is followed from its first point.
    QTouchEvent::TouchPoint other(7);
    other.setState(Qt::TouchPointPressed);
    other.setPos(QPointF(8, 9));
    QTouchEvent again(QEvent::TouchBegin, sDevice, Qt::NoModifier, Qt::TouchPointPressed, {other});
    EXPECT_TRUE(QCoreApplication::sendEvent(mWidget.get(), &again));
    EXPECT_EQ(QStringList{"Begin 8,9"}, mWidget->Take());
}

TEST_F(SingleTouchWidgetTest, MouseEventsMadeFromTouchesAreSwallowedWhileFiltering)
{
    auto press = [&](Qt::MouseEventSource source) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier, source);
        return QCoreApplication::sendEvent(mWidget.get(), &event);
    };
    EXPECT_TRUE(press(Qt::MouseEventSynthesizedBySystem));
    EXPECT_EQ(0, mWidget->mPresses);
    press(Qt::MouseEventNotSynthesized);
    EXPECT_EQ(1, mWidget->mPresses);
    mWidget->SetFilter(false);
    press(Qt::MouseEventSynthesizedBySystem);
    EXPECT_EQ(2, mWidget->mPresses);
}
} // namespace
