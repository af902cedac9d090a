#include "QtGUIComponents/Widgets/DeltaChangeListener.h"
#include "QtGUIComponents/Widgets/InfiniteRotaryWidget.h"
#include "QtGUIComponents/Widgets/RotaryImages.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
QImage Filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Knob pictures in plain colours: base grey, connected base blue, overlay red, a 20 x 20
// pointer with a white bar along its top.
sRotaryImages MakeImages(QSize baseSize = QSize(40, 40), UWORD degreesPerStep = 2)
{
    QImage pointer = Filled(QSize(20, 20), QColor(0, 0, 0, 0));
    {
        QPainter painter(&pointer);
        painter.fillRect(QRect(8, 0, 4, 10), Qt::white);
    }
    return sRotaryImages(Filled(baseSize, QColor(120, 120, 120)), Filled(baseSize, QColor(20, 40, 200)),
                         Filled(baseSize, QColor(200, 0, 0)), pointer, 0, 45, 10, 10, degreesPerStep);
}

class cRecordingListener : public cDeltaChangeListener
{
public:
    void DeltaChanged(cInfiniteRotaryWidget*, SWORD delta) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mDeltas.push_back(delta);
    }
    std::vector<SWORD> Deltas()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mDeltas;
    }

private:
    std::mutex mMutex;
    std::vector<SWORD> mDeltas;
};

void Mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void Drag(QWidget& widget, QPoint from, QPoint to)
{
    Mouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Mouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

class InfiniteRotaryTest : public ::testing::Test
{
protected:
    sRotaryImages mImages = MakeImages();
};

TEST_F(InfiniteRotaryTest, DragTurnsOneStepAPixelRightAndUpClockwise)
{
    struct sCase
    {
        QPoint mTo;
        int mAngle;
        int mPositionSignals;
        SWORD mDelta;
    };
    const sCase cases[] = {
        {{30, 20}, 20, 1, 10},   // 10 right
        {{20, 10}, 20, 1, 10},   // 10 up
        {{30, 30}, 0, 0, 0},     // 10 right and 10 down
        {{10, 20}, 340, 1, -10}, // 10 left
    };
    for (const sCase& c : cases)
    {
        cInfiniteRotaryWidget rotary(&mImages, 0, true, nullptr);
        cRecordingListener listener;
        rotary.AddDeltaChangeListener(&listener);
        QSignalSpy positions(&rotary, &cInfiniteRotaryWidget::PositionChanged);
        Drag(rotary, QPoint(20, 20), c.mTo);
        EXPECT_EQ(c.mAngle, rotary.GetAngle()) << c.mTo.x() << "," << c.mTo.y();
        ASSERT_EQ(c.mPositionSignals, positions.count());
        if (c.mPositionSignals > 0)
        {
            EXPECT_EQ(float(c.mAngle), positions.at(0).at(0).toFloat());
        }
        EXPECT_EQ(std::vector<SWORD>{c.mDelta}, listener.Deltas());
        EXPECT_EQ(UWORD(c.mDelta), rotary.TakeLastDelta());
        EXPECT_EQ(0, rotary.TakeLastDelta());
        EXPECT_FALSE(rotary.IsDragging());
    }
}

TEST_F(InfiniteRotaryTest, TurnWrapsRoundAndAWholeTurnOnlyTellsTheListeners)
{
    cInfiniteRotaryWidget rotary(&mImages, 0, true, nullptr);
    cRecordingListener listener;
    rotary.AddDeltaChangeListener(&listener);
    rotary.AddDeltaChangeListener(&listener);
    rotary.AddDeltaChangeListener(nullptr);
    QSignalSpy positions(&rotary, &cInfiniteRotaryWidget::PositionChanged);

    rotary.Turn(-1);
    EXPECT_EQ(358, rotary.GetAngle());
    rotary.Turn(-4);
    EXPECT_EQ(350, rotary.GetAngle());
    rotary.Turn(6);
    EXPECT_EQ(2, rotary.GetAngle());
    EXPECT_EQ(3, positions.count());
    rotary.Turn(180);
    rotary.Turn(-360);
    EXPECT_EQ(2, rotary.GetAngle());
    EXPECT_EQ(3, positions.count());
    // One entry for the listener added twice.
    EXPECT_EQ((std::vector<SWORD>{-1, -4, 6, 180, -360}), listener.Deltas());

    cRecordingListener stranger;
    rotary.RemoveDeltaChangeListener(&stranger);
    rotary.RemoveDeltaChangeListener(nullptr);
    rotary.RemoveDeltaChangeListener(&listener);
    rotary.Turn(1);
    EXPECT_EQ(5u, listener.Deltas().size());
}

TEST_F(InfiniteRotaryTest, WithoutImagesATurnKeepsTheAngleAndStillTellsTheListeners)
{
    cInfiniteRotaryWidget rotary(1, nullptr);
    cRecordingListener listener;
    rotary.AddDeltaChangeListener(&listener);
    QSignalSpy positions(&rotary, &cInfiniteRotaryWidget::PositionChanged);
    rotary.Turn(7);
    EXPECT_EQ(0, rotary.GetAngle());
    EXPECT_EQ(0, positions.count());
    EXPECT_EQ(std::vector<SWORD>{7}, listener.Deltas());
    // It paints nothing and still takes a paint.
    rotary.resize(40, 40);
    EXPECT_FALSE(rotary.grab().isNull());
}

TEST_F(InfiniteRotaryTest, PressAsksForTheExternalControlUnlessBlocked)
{
    cInfiniteRotaryWidget rotary(&mImages, 1, true, nullptr);
    QSignalSpy toggles(&rotary, &cInfiniteRotaryWidget::ToggleConnection);
    QSignalSpy requests(&rotary, &cInfiniteRotaryWidget::ConnectionRequested);
    QSignalSpy disconnections(&rotary, &cInfiniteRotaryWidget::DisconnectionRequested);
    QSignalSpy changes(&rotary, &cInfiniteRotaryWidget::ConnectionChanged);

    Mouse(rotary, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    Mouse(rotary, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(1, toggles.count());
    // A right press is no drag and asks for nothing.
    Mouse(rotary, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(1, toggles.count());
    EXPECT_FALSE(rotary.IsDragging());

    rotary.SetConnectionBlocked(true);
    EXPECT_EQ(0, disconnections.count());
    Mouse(rotary, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    Mouse(rotary, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    rotary.PublicToggleConnection();
    rotary.PublicRequestConnection();
    EXPECT_EQ(1, toggles.count());
    EXPECT_EQ(0, requests.count());
    rotary.SetConnectionBlocked(false);
    rotary.PublicRequestConnection();
    EXPECT_EQ(1, requests.count());

    rotary.ConnectedToExternalControl();
    rotary.ConnectedToExternalControl();
    EXPECT_TRUE(rotary.IsConnected());
    rotary.SetConnectionBlocked(true);
    EXPECT_EQ(1, disconnections.count());
    rotary.DisconnectedFromExternalControl();
    rotary.DisconnectedFromExternalControl();
    ASSERT_EQ(2, changes.count());
    EXPECT_TRUE(changes.at(0).at(0).toBool());
    EXPECT_FALSE(changes.at(1).at(0).toBool());

    // Without the external-control flag a press asks for nothing.
    cInfiniteRotaryWidget local(&mImages, 0, true, nullptr);
    QSignalSpy localToggles(&local, &cInfiniteRotaryWidget::ToggleConnection);
    Mouse(local, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    local.PublicToggleConnection();
    EXPECT_EQ(0, localToggles.count());
}

TEST_F(InfiniteRotaryTest, DragDisabledHidesThePointerButTurnsNothing)
{
    cInfiniteRotaryWidget rotary(&mImages, 0, true, nullptr);
    rotary.SetDragDisabled(true);
    Mouse(rotary, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(Qt::BlankCursor, rotary.cursor().shape());
    Mouse(rotary, QEvent::MouseMove, QPoint(35, 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(0, rotary.GetAngle());
    Mouse(rotary, QEvent::MouseButtonRelease, QPoint(35, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_NE(Qt::BlankCursor, rotary.cursor().shape());
}

TEST_F(InfiniteRotaryTest, PaintsTheBaseForItsStateAndThePointerOnlyWhenEnabled)
{
    cInfiniteRotaryWidget rotary(&mImages, 1, true, nullptr);
    EXPECT_EQ(QSize(40, 40), rotary.minimumSize());
    EXPECT_EQ(QSize(40, 40), rotary.maximumSize());
    EXPECT_EQ(QSize(15, 15), rotary.sizeHint());
    EXPECT_EQ(QSize(15, 15), rotary.minimumSizeHint());

    // Pointer square at (10, 10), 20 wide, its bar turned by the rest angle 45 - 45 = 0: the
    // bar runs down from the square's top in the middle.
    QImage image = rotary.grab().toImage();
    EXPECT_EQ(QColor(120, 120, 120), image.pixelColor(2, 2));
    EXPECT_EQ(QColor(Qt::white), image.pixelColor(20, 13));
    rotary.Turn(90); // 180 degrees: the bar now hangs from the bottom.
    image = rotary.grab().toImage();
    EXPECT_EQ(QColor(120, 120, 120), image.pixelColor(20, 13));
    EXPECT_EQ(QColor(Qt::white), image.pixelColor(20, 26));

    rotary.ConnectedToExternalControl();
    image = rotary.grab().toImage();
    EXPECT_EQ(QColor(20, 40, 200), image.pixelColor(2, 2));
    EXPECT_EQ(QColor(Qt::white), image.pixelColor(20, 26));

    rotary.setEnabled(false);
    image = rotary.grab().toImage();
    EXPECT_EQ(QColor(200, 0, 0), image.pixelColor(2, 2));
    EXPECT_EQ(QColor(200, 0, 0), image.pixelColor(20, 26));
}

TEST_F(InfiniteRotaryTest, ANarrowImageIsCentredAWideOneStartsAtTheLeft)
{
    sRotaryImages narrow = MakeImages(QSize(20, 20));
    cInfiniteRotaryWidget rotary(&narrow, 0, false, nullptr);
    rotary.resize(60, 40);
    QImage image = rotary.grab().toImage();
    const QColor grey(120, 120, 120);
    EXPECT_NE(grey, image.pixelColor(19, 28));
    EXPECT_EQ(QColor(120, 120, 120), image.pixelColor(20, 28));
    EXPECT_EQ(QColor(120, 120, 120), image.pixelColor(39, 29));
    EXPECT_NE(grey, image.pixelColor(40, 29));

    sRotaryImages wide = MakeImages(QSize(80, 20));
    cInfiniteRotaryWidget wideRotary(&wide, 0, false, nullptr);
    wideRotary.resize(60, 40);
    image = wideRotary.grab().toImage();
    EXPECT_EQ(QColor(120, 120, 120), image.pixelColor(0, 10));
    EXPECT_NE(grey, image.pixelColor(0, 9));
}

TEST_F(InfiniteRotaryTest, TheEncoderThreadTurnsWhileTheGuiDragsAndPaints)
{
    cInfiniteRotaryWidget rotary(&mImages, 0, true, nullptr);
    rotary.show();
    cRecordingListener listener;
    rotary.AddDeltaChangeListener(&listener);
    std::atomic<int> positions{0};
    QObject::connect(&rotary, &cInfiniteRotaryWidget::PositionChanged, &rotary, [&positions](float) { ++positions; },
                     Qt::DirectConnection);
    std::atomic<bool> done{false};
    const int encoderTurns = 2000;
    std::thread encoder([&] {
        for (int i = 0; i < encoderTurns; ++i)
            rotary.Turn(1);
        done = true;
    });
    int guiTurns = 0;
    while (!done)
    {
        Drag(rotary, QPoint(20, 20), QPoint(21, 20));
        ++guiTurns;
        rotary.repaint();
        QApplication::processEvents();
    }
    encoder.join();
    QApplication::processEvents();
    EXPECT_EQ(((encoderTurns + guiTurns) * 2) % 360, rotary.GetAngle());
    EXPECT_EQ(size_t(encoderTurns + guiTurns), listener.Deltas().size());
    EXPECT_EQ(encoderTurns + guiTurns, positions.load());
}
} // namespace
