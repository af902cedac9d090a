#include "QtGUIComponents/JXNetDrivers/JXCCFormat.h"
#include "QtGUIComponents/JXNetDrivers/JXCCValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/JXCCTextHover.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
// The hover's animation and timer are driven by hand here; only one test lets them run.
class JXCCTextHoverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mParent.resize(200, 100);
        mBelow = new QWidget(&mParent);
        mBelow->setGeometry(0, 0, 200, 100);
        mHover = new cJXCCTextHover(sTextStyle(), sTextStyle(), &mFormat, &mParent);
        mAnimation = mHover->findChild<QPropertyAnimation*>();
        mTimer = mHover->findChild<QTimer*>();
        ASSERT_NE(nullptr, mAnimation);
        ASSERT_NE(nullptr, mTimer);
        QApplication::processEvents();
    }
    // Hands in a value and lets the queued interpretation and sizing run.
    void Show(UWORD value, int x, int y, bool above, bool show)
    {
        mHover->ShowValue(value, x, y, above, show);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    bool FadingIn() const
    {
        return mAnimation->state() == QAbstractAnimation::Running && mAnimation->endValue().toDouble() == 1.0;
    }
    // A first value to use up the fade-in skipped after construction.
    void Prime()
    {
        mHover->SetHoverEnabled(true);
        Show(32768, 100, 20, false, true);
        ASSERT_FALSE(FadingIn());
    }

    cJXCCFormat mFormat{cJXCCFormat::GAIN_OFFSET_DB, cJXCCFormat::ONE_DECIMAL_PLACE};
    QWidget mParent;
    QWidget* mBelow = nullptr;
    cJXCCTextHover* mHover = nullptr;
    QPropertyAnimation* mAnimation = nullptr;
    QTimer* mTimer = nullptr;
};

TEST_F(JXCCTextHoverTest, TheFirstValueOnlySizesAndPlacesTheHover)
{
    EXPECT_EQ(0.0, mHover->GetOpacity());
    mHover->SetHoverEnabled(true);
    Show(32768 - 3200, 100, 20, false, true);
    EXPECT_EQ(QStringLiteral("-12.5"), mHover->GetValueDisplay()->GetText());
    EXPECT_EQ(QStringLiteral(" dB"), mHover->GetUnitsDisplay()->GetText());
    const QSize value = mHover->GetValueDisplay()->sizeHint();
    const QSize units = mHover->GetUnitsDisplay()->sizeHint();
    EXPECT_EQ(QSize(value.width() + units.width(), qMax(value.height(), units.height())), mHover->size());
    EXPECT_EQ(QPoint(100 - mHover->width() / 2, 20), mHover->pos());
    EXPECT_FALSE(FadingIn());
    EXPECT_FALSE(mTimer->isActive());
    EXPECT_EQ(0.0, mHover->GetOpacity());
}

TEST_F(JXCCTextHoverTest, FadesInThenOutAfterTheDisplayTime)
{
    Prime();
    Show(32768 + 256, 100, 20, false, true);
    ASSERT_TRUE(FadingIn());
    EXPECT_EQ(500, mAnimation->duration());
    EXPECT_TRUE(mTimer->isActive());
    EXPECT_EQ(2000, mTimer->interval());
    mAnimation->setCurrentTime(500);
    EXPECT_DOUBLE_EQ(1.0, mHover->GetOpacity());

    // Another value while shown keeps it shown and starts the display time again.
    mTimer->start(100);
    Show(32768 + 512, 100, 20, false, true);
    EXPECT_GT(mTimer->remainingTime(), 1000);
    EXPECT_EQ(1.0, mAnimation->endValue().toDouble());

    // The timer's end: a fade from 1.0 over a second, whatever the opacity was.
    mAnimation->setCurrentTime(200);
    ASSERT_TRUE(QMetaObject::invokeMethod(mHover, "HideValue"));
    EXPECT_EQ(1000, mAnimation->duration());
    EXPECT_EQ(1.0, mAnimation->startValue().toDouble());
    EXPECT_EQ(0.0, mAnimation->endValue().toDouble());
    mAnimation->setCurrentTime(1000);
    EXPECT_DOUBLE_EQ(0.0, mHover->GetOpacity());
}

TEST_F(JXCCTextHoverTest, RunsThroughItsPhasesOnItsOwnTimers)
{
    mHover->SetDurations(20, 60, 20);
    Prime();
    Show(32768 + 256, 100, 20, false, true);
    ASSERT_TRUE(WaitFor([&] { return mHover->GetOpacity() == 1.0; }));
    ASSERT_TRUE(WaitFor([&] { return mHover->GetOpacity() == 0.0; }));
    EXPECT_FALSE(mTimer->isActive());
}

TEST_F(JXCCTextHoverTest, ShowFalseOnlyMovesAndHideImmediatelySkipsOneFadeIn)
{
    Prime();
    Show(32768 + 512, 30, 40, false, false);
    EXPECT_FALSE(FadingIn());
    EXPECT_EQ(QPoint(30 - mHover->width() / 2 < 0 ? 0 : 30 - mHover->width() / 2, 40), mHover->pos());

    mHover->HideValueImmediately(true);
    EXPECT_EQ(1, mAnimation->duration());
    EXPECT_EQ(0.0, mAnimation->endValue().toDouble());
    Show(32768 + 768, 100, 20, false, true);
    EXPECT_FALSE(FadingIn());
    Show(32768 + 1024, 100, 20, false, true);
    EXPECT_TRUE(FadingIn());
}

TEST_F(JXCCTextHoverTest, DisabledItStaysInvisible)
{
    Show(32768, 100, 20, false, true);
    for (UWORD v : {UWORD(32768 + 256), UWORD(32768 + 512)})
    {
        Show(v, 100, 20, false, true);
        EXPECT_FALSE(FadingIn());
        EXPECT_EQ(0.0, mHover->GetOpacity());
    }
    EXPECT_EQ(QStringLiteral("2.0"), mHover->GetValueDisplay()->GetText());

    mHover->SetHoverEnabled(true);
    Show(32768 + 768, 100, 20, false, true);
    ASSERT_TRUE(FadingIn());
    mHover->SetHoverEnabled(false);
    EXPECT_FALSE(mTimer->isActive());
    EXPECT_EQ(1, mAnimation->duration());
    EXPECT_EQ(0.0, mAnimation->endValue().toDouble());
}

TEST_F(JXCCTextHoverTest, StaysInsideItsParent)
{
    Show(32768, 100, 20, false, false);
    const int w = mHover->width();
    const int h = mHover->height();
    ASSERT_GT(w, 0);
    struct sCase
    {
        int mX, mY;
        bool mAbove;
        QPoint mAt;
    };
    const sCase cases[] = {
        {0, 10, false, {0, 10}},
        {100, 10, false, {100 - w / 2, 10}},
        {199, 10, false, {200 - w - 1, 10}},
        {100, 80, true, {100 - w / 2, 80 - h}},
        {100, h - 1, true, {100 - w / 2, 0}},
        {100, 99, false, {100 - w / 2, 100 - h - 1}},
    };
    for (const sCase& c : cases)
    {
        mHover->MoveToAnchor(c.mX, c.mY, c.mAbove);
        EXPECT_EQ(c.mAt, mHover->pos()) << c.mX << "," << c.mY << (c.mAbove ? " above" : "");
    }
}

TEST_F(JXCCTextHoverTest, PressesReachTheWidgetBelow)
{
    Show(32768, 100, 20, false, false);
    EXPECT_TRUE(mHover->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(mBelow, mParent.childAt(mHover->geometry().center()));
}

TEST_F(JXCCTextHoverTest, AnEqualValueIsNotInterpretedAgainButStillPlaced)
{
    cJXCCValueInterpreterQObject* interpreter = mHover->findChild<cJXCCValueInterpreterQObject*>();
    ASSERT_NE(nullptr, interpreter);
    QSignalSpy changes(interpreter, &cValueInterpreterQObject::ValueChanged);
    Show(32768, 100, 20, false, false);
    Show(32768, 150, 30, false, false);
    EXPECT_EQ(1, changes.count());
    EXPECT_EQ(30, mHover->pos().y());
}
} // namespace
