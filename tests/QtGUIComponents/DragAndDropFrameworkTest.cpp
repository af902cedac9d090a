#include "QtGUIComponents/Widgets/DragAndDropFramework.h"
#include "QtGUIComponents/Widgets/DragSource.h"
#include "QtGUIComponents/Widgets/DraggableWidget.h"
#include "QtGUIComponents/Widgets/DropReceiver.h"
#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "support/WaitFor.h"

#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTouchEvent>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Every call the framework makes on sources, receivers and drag widgets, in order.
using tLog = QStringList;

class cTestDragWidget : public cDraggableWidget
{
    Q_OBJECT
public:
    explicit cTestDragWidget(tLog* log) : mLog(log) { setGeometry(0, 0, 40, 30); }
    void ShowOverReceiver(cDropReceiver* receiver) override;
    void ShowNoReceiver() override { mLog->append(QStringLiteral("ShowNoReceiver")); }

private:
    tLog* mLog;
};

class cTestReceiver : public QWidget, public cDropReceiver
{
    Q_OBJECT
public:
    cTestReceiver(const QString& name, tLog* log, QWidget* parent) : QWidget(parent), mLog(log) { setObjectName(name); }
    QWidget* GetReceiverWidget() override { return this; }
    void DropAction(cDragSource*) override { mLog->append(objectName() + QStringLiteral(".DropAction")); }
    void DragEnter(cDragSource*) override { mLog->append(objectName() + QStringLiteral(".DragEnter")); }
    void DragLeave() override { mLog->append(objectName() + QStringLiteral(".DragLeave")); }
    bool AcceptsSource(cDragSource*) override { return mAccepts; }

    bool mAccepts = true;

private:
    tLog* mLog;
};

void cTestDragWidget::ShowOverReceiver(cDropReceiver* receiver)
{
    mLog->append(QStringLiteral("ShowOverReceiver ") + static_cast<cTestReceiver*>(receiver)->objectName());
}

class cTestSource : public cDragSource
{
    Q_OBJECT
public:
    cTestSource(tLog* log, QWidget* parent) : cDragSource(parent), mLog(log) {}
    cDraggableWidget* CreateDragWidget(QPoint) override
    {
        ++mCreated;
        if (!mGivesWidget)
            return nullptr;
        mDragWidget = new cTestDragWidget(mLog);
        return mDragWidget;
    }
    void ReceiverHovered(cDropReceiver* receiver) override
    {
        mLog->append(QStringLiteral("ReceiverHovered ") + static_cast<cTestReceiver*>(receiver)->objectName());
    }
    void NoReceiverHovered() override { mLog->append(QStringLiteral("NoReceiverHovered")); }
    void Dropped(cDropReceiver* receiver) override
    {
        const QString name =
            receiver != nullptr ? static_cast<cTestReceiver*>(receiver)->objectName() : QStringLiteral("null");
        mLog->append(QStringLiteral("Dropped ") + name);
    }
    bool IsDragEnabled() override { return mEnabled; }

    bool mGivesWidget = true;
    bool mEnabled = true;
    int mCreated = 0;
    QPointer<cDraggableWidget> mDragWidget;
    QList<QEvent::Type> mMouseEvents;

protected:
    void mousePressEvent(QMouseEvent* event) override { mMouseEvents.append(event->type()); }
    void mouseMoveEvent(QMouseEvent* event) override { mMouseEvents.append(event->type()); }
    void mouseReleaseEvent(QMouseEvent* event) override { mMouseEvents.append(event->type()); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { mMouseEvents.append(event->type()); }

private:
    tLog* mLog;
};

// A host 400 x 300 with its layered layout; a source at (20, 20) 60 x 80; receivers B at
// (200, 20) and C at (260, 20), each 60 x 60, listed C first. A drag started by a press at
// source (5, 5) and a move 11 to the right keeps its 40 x 30 picture at the finger + (-16, -5).
class DragAndDropFrameworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetScreenScalingFactor(1.0);
        mHost = std::make_unique<QWidget>();
        mHost->resize(400, 300);
        mLayout = new cLayeredWidgetLayout(QRect(0, 0, 400, 300), mHost.get());
        mSource = new cTestSource(&mLog, mHost.get());
        mSource->setGeometry(20, 20, 60, 80);
        mC = new cTestReceiver(QStringLiteral("C"), &mLog, mHost.get());
        mC->setGeometry(260, 20, 60, 60);
        mB = new cTestReceiver(QStringLiteral("B"), &mLog, mHost.get());
        mB->setGeometry(200, 20, 60, 60);
        mHost->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mHost.get()));
        mFramework = new cDragAndDropFramework(mHost.get());
        mFramework->SetReceiverLayout(mLayout);
        mFramework->InstallEventFilterOn(mSource);
        mFramework->AddDropReceiver(mC);
        mFramework->AddDropReceiver(mB);
    }

    QPoint Global(QPoint hostPoint) const { return mHost->mapToGlobal(hostPoint); }
    bool Mouse(QEvent::Type type, QPoint hostPoint, Qt::MouseEventSource source = Qt::MouseEventNotSynthesized)
    {
        const QPoint global = Global(hostPoint);
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, mSource->mapFromGlobal(global), global, global, button, buttons, Qt::NoModifier,
                          source);
        // Consumed: the source never saw it.
        const int seen = mSource->mMouseEvents.size();
        QCoreApplication::sendEvent(mSource, &event);
        return mSource->mMouseEvents.size() == seen;
    }
    bool Touch(QEvent::Type type, QPointF hostPoint)
    {
        static QTouchDevice* device = QTest::createTouchDevice();
        QTouchEvent::TouchPoint point(1);
        point.setScreenPos(QPointF(Global(QPoint(0, 0))) + hostPoint);
        point.setPos(QPointF(mSource->mapFromGlobal(Global(QPoint(0, 0)))) + hostPoint);
        const Qt::TouchPointState state = type == QEvent::TouchBegin ? Qt::TouchPointPressed
                                          : type == QEvent::TouchUpdate ? Qt::TouchPointMoved
                                                                        : Qt::TouchPointReleased;
        point.setState(state);
        QTouchEvent event(type, device, Qt::NoModifier, state, {point});
        return static_cast<QObject*>(mFramework)->eventFilter(mSource, &event);
    }
    // Press at source (5, 5), move 11 to the right: dragging, the picture at (20, 20).
    void StartDrag()
    {
        Mouse(QEvent::MouseButtonPress, QPoint(25, 25));
        ASSERT_TRUE(Mouse(QEvent::MouseMove, QPoint(36, 25)));
        ASSERT_TRUE(mFramework->IsDragging());
        mLog.clear();
    }

    // The framework deletes its pictures later; outside an event loop that is never, so here.
    static bool PictureDeleted(const QPointer<cDraggableWidget>& picture)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return picture.isNull();
    }

    tLog mLog;
    std::unique_ptr<QWidget> mHost;
    cLayeredWidgetLayout* mLayout = nullptr;
    cTestSource* mSource = nullptr;
    cTestReceiver* mB = nullptr;
    cTestReceiver* mC = nullptr;
    cDragAndDropFramework* mFramework = nullptr;
};

TEST_F(DragAndDropFrameworkTest, ADragStartsBeyondTheCityBlockThreshold)
{
    struct sCase
    {
        QPoint mMove;
        bool mDrags;
    };
    const sCase cases[] = {{{10, 0}, false}, {{0, -10}, false}, {{4, 6}, false}, {{11, 0}, true}, {{6, 5}, true}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mMove.x() << "," << c.mMove.y());
        mFramework->mEmitSourceSignals = true;
        QSignalSpy dragging(mFramework, &cDragAndDropFramework::DragSourceMouseDragging);
        Mouse(QEvent::MouseButtonPress, QPoint(50, 50));
        EXPECT_EQ(Mouse(QEvent::MouseMove, QPoint(50, 50) + c.mMove), c.mDrags);
        EXPECT_EQ(mFramework->IsDragging(), c.mDrags);
        EXPECT_EQ(dragging.count(), c.mDrags ? 1 : 0);
        Mouse(QEvent::MouseButtonRelease, QPoint(50, 50) + c.mMove);
        EXPECT_FALSE(mFramework->IsDragging());
    }
    // The touch distance is measured unrounded: 10.4 is beyond 10.
    EXPECT_TRUE(Touch(QEvent::TouchBegin, QPointF(50, 50)));
    EXPECT_FALSE(Touch(QEvent::TouchUpdate, QPointF(60, 50)));
    EXPECT_TRUE(Touch(QEvent::TouchUpdate, QPointF(60.4, 50)));
    EXPECT_TRUE(mFramework->IsDragging());
    EXPECT_TRUE(Touch(QEvent::TouchEnd, QPointF(60.4, 50)));
    EXPECT_FALSE(mFramework->IsDragging());
}

TEST_F(DragAndDropFrameworkTest, PressesPassOnTouchAndSynthesisedMouseAreConsumed)
{
    QSignalSpy pressed(mFramework, &cDragAndDropFramework::DragSourceMousePressed);
    EXPECT_FALSE(Mouse(QEvent::MouseButtonPress, QPoint(30, 30)));
    EXPECT_EQ(mSource->mMouseEvents, QList<QEvent::Type>{QEvent::MouseButtonPress});
    EXPECT_EQ(mFramework->GetPressPoint(), Global(QPoint(30, 30)));
    EXPECT_EQ(pressed.count(), 0);

    // A mouse event the system made from a touch changes nothing and reaches no one.
    EXPECT_TRUE(Mouse(QEvent::MouseButtonPress, QPoint(60, 60), Qt::MouseEventSynthesizedBySystem));
    EXPECT_TRUE(Mouse(QEvent::MouseMove, QPoint(90, 90), Qt::MouseEventSynthesizedBySystem));
    EXPECT_EQ(mSource->mMouseEvents.size(), 1);
    EXPECT_EQ(mFramework->GetPressPoint(), Global(QPoint(30, 30)));
    EXPECT_FALSE(mFramework->IsDragging());

    mFramework->mEmitSourceSignals = true;
    QSignalSpy released(mFramework, &cDragAndDropFramework::DragSourceMouseReleased);
    EXPECT_TRUE(Touch(QEvent::TouchBegin, QPointF(40.6, 40.4)));
    EXPECT_EQ(mFramework->GetPressPoint(), Global(QPoint(41, 40)));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_TRUE(Touch(QEvent::TouchEnd, QPointF(41, 40)));
    EXPECT_EQ(released.count(), 1);

    // A disabled source keeps all of its events.
    mSource->mEnabled = false;
    EXPECT_FALSE(Touch(QEvent::TouchBegin, QPointF(30, 30)));
    EXPECT_FALSE(Mouse(QEvent::MouseMove, QPoint(90, 30)));
    EXPECT_FALSE(mFramework->IsDragging());
}

TEST_F(DragAndDropFrameworkTest, TheHoveredReceiverIsChosenByTouchPointThenOverlapThenLeftmost)
{
    StartDrag();
    // The finger above both receivers; the picture 20 x 20 on each: the leftmost, B, wins
    // although C is listed first.
    Mouse(QEvent::MouseMove, QPoint(256, 15));
    EXPECT_EQ(mFramework->GetCurrentReceiver(), mB);
    EXPECT_EQ(mLog, (tLog{"C.DragLeave", "ShowOverReceiver B", "ReceiverHovered B", "B.DragEnter"}));

    // The finger on B, the picture 18 wide on B and 22 on C: the finger decides...
    Mouse(QEvent::MouseMove, QPoint(258, 30));
    EXPECT_EQ(mFramework->GetCurrentReceiver(), mB);
    // ...unless the point test is off.
    mFramework->mHitTestByTouchPoint = false;
    Mouse(QEvent::MouseMove, QPoint(258, 30));
    EXPECT_EQ(mFramework->GetCurrentReceiver(), mC);

    // A receiver that refuses the source is never chosen.
    mC->mAccepts = false;
    Mouse(QEvent::MouseMove, QPoint(258, 30));
    EXPECT_EQ(mFramework->GetCurrentReceiver(), mB);
    // Nor is a hidden one.
    mB->hide();
    Mouse(QEvent::MouseMove, QPoint(258, 30));
    EXPECT_EQ(mFramework->GetCurrentReceiver(), nullptr);
}

TEST_F(DragAndDropFrameworkTest, LeavingTheReceiverAreaIsReportedOnce)
{
    StartDrag();
    Mouse(QEvent::MouseMove, QPoint(220, 30));
    ASSERT_EQ(mFramework->GetCurrentReceiver(), mB);
    mLog.clear();
    Mouse(QEvent::MouseMove, QPoint(100, 200));
    EXPECT_EQ(mLog, (tLog{"C.DragLeave", "B.DragLeave", "ShowNoReceiver", "NoReceiverHovered"}));
    mLog.clear();
    Mouse(QEvent::MouseMove, QPoint(120, 220));
    EXPECT_TRUE(mLog.isEmpty());
    EXPECT_EQ(mSource->mDragWidget->pos(), QPoint(104, 215));

    // A drop out there reaches no receiver.
    mLog.clear();
    EXPECT_TRUE(Mouse(QEvent::MouseButtonRelease, QPoint(120, 220)));
    EXPECT_EQ(mLog, (tLog{"Dropped null", "C.DragLeave", "B.DragLeave"}));
}

TEST_F(DragAndDropFrameworkTest, ADropReachesTheHoveredReceiverAndRemovesThePicture)
{
    // Widgets on the layers round the picture's.
    QWidget below(nullptr);
    QWidget above(nullptr);
    mLayout->AddLayerWidget({&below, QRect(0, 0, 10, 10), UI_LAYER_13, false});
    mLayout->AddLayerWidget({&above, QRect(0, 0, 10, 10), UI_LAYER_15, false});
    StartDrag();
    QPointer<cDraggableWidget> picture = mSource->mDragWidget;
    ASSERT_EQ(mLayout->count(), 3);
    EXPECT_EQ(mLayout->itemAt(1)->widget(), picture.data());
    EXPECT_EQ(picture->parentWidget(), mHost.get());
    EXPECT_EQ(picture->geometry(), QRect(20, 20, 40, 30));

    mFramework->mEmitSourceSignals = true;
    QSignalSpy released(mFramework, &cDragAndDropFramework::DragSourceMouseReleased);
    Mouse(QEvent::MouseMove, QPoint(290, 50));
    mLog.clear();
    EXPECT_TRUE(Mouse(QEvent::MouseButtonRelease, QPoint(290, 50)));
    EXPECT_EQ(mLog, (tLog{"C.DropAction", "Dropped C", "C.DragLeave", "B.DragLeave"}));
    EXPECT_EQ(released.count(), 0);
    EXPECT_FALSE(mFramework->IsDragging());
    EXPECT_EQ(mFramework->GetCurrentReceiver(), nullptr);
    EXPECT_EQ(mLayout->count(), 2);
    EXPECT_TRUE(PictureDeleted(picture));
}

TEST_F(DragAndDropFrameworkTest, APictureTouchedLowInTheSourceGoesBesideAndBelowIt)
{
    // Touched 50 down in the source, lower than the 30-high picture: 60 left, 30 - 8 down.
    Mouse(QEvent::MouseButtonPress, QPoint(25, 70));
    Mouse(QEvent::MouseMove, QPoint(36, 70));
    ASSERT_TRUE(mFramework->IsDragging());
    EXPECT_EQ(mSource->mDragWidget->geometry(), QRect(-40, 42, 40, 30));
    Mouse(QEvent::MouseMove, QPoint(46, 80));
    EXPECT_EQ(mSource->mDragWidget->pos(), QPoint(-30, 52));
}

TEST_F(DragAndDropFrameworkTest, ASourceWithoutPictureStaysIdleAndRetries)
{
    mSource->mGivesWidget = false;
    Mouse(QEvent::MouseButtonPress, QPoint(25, 25));
    EXPECT_TRUE(Mouse(QEvent::MouseMove, QPoint(40, 25)));
    EXPECT_TRUE(Mouse(QEvent::MouseMove, QPoint(45, 25)));
    EXPECT_EQ(mSource->mCreated, 2);
    EXPECT_FALSE(mFramework->IsDragging());
    EXPECT_EQ(mFramework->GetDragSource(), nullptr);
}

// Ways a drag ends without a release: each is a drop on no receiver, with the picture removed.
TEST_F(DragAndDropFrameworkTest, ACancelledOrVanishingDragEndsOverNoReceiver)
{
    enum eEnd
    {
        TOUCH_CANCEL,
        SOURCE_HIDDEN,
        SOURCE_DESTROYED,
    };
    for (eEnd end : {TOUCH_CANCEL, SOURCE_HIDDEN, SOURCE_DESTROYED})
    {
        SCOPED_TRACE(static_cast<int>(end));
        SetUp();
        StartDrag();
        Mouse(QEvent::MouseMove, QPoint(220, 30));
        ASSERT_EQ(mFramework->GetCurrentReceiver(), mB);
        QPointer<cDraggableWidget> picture = mSource->mDragWidget;
        mLog.clear();
        if (end == TOUCH_CANCEL)
        {
            QTouchEvent cancel(QEvent::TouchCancel);
            static_cast<QObject*>(mFramework)->eventFilter(mSource, &cancel);
            EXPECT_EQ(mLog, (tLog{"Dropped null", "C.DragLeave", "B.DragLeave"}));
        }
        else if (end == SOURCE_HIDDEN)
        {
            mSource->hide();
            EXPECT_EQ(mLog, (tLog{"Dropped null", "C.DragLeave", "B.DragLeave"}));
        }
        else
        {
            delete mSource;
            mSource = nullptr;
            EXPECT_EQ(mLog, (tLog{"C.DragLeave", "B.DragLeave"}));
        }
        EXPECT_FALSE(mFramework->IsDragging());
        EXPECT_EQ(mFramework->GetDragSource(), nullptr);
        EXPECT_EQ(mLayout->count(), 0);
        EXPECT_TRUE(PictureDeleted(picture));
    }
}

TEST_F(DragAndDropFrameworkTest, AReceiverRemovedOrDestroyedDuringADragIsNotDroppedOn)
{
    StartDrag();
    Mouse(QEvent::MouseMove, QPoint(220, 30));
    ASSERT_EQ(mFramework->GetCurrentReceiver(), mB);
    mLog.clear();
    mFramework->RemoveDropReceiver(mB);
    EXPECT_EQ(mLog, tLog{"B.DragLeave"});
    mLog.clear();
    Mouse(QEvent::MouseButtonRelease, QPoint(220, 30));
    EXPECT_EQ(mLog, (tLog{"Dropped null", "C.DragLeave"}));

    // Destroyed while hovered: forgotten, never called.
    mFramework->AddDropReceiver(mB);
    StartDrag();
    Mouse(QEvent::MouseMove, QPoint(290, 30));
    ASSERT_EQ(mFramework->GetCurrentReceiver(), mC);
    delete mC;
    mC = nullptr;
    EXPECT_EQ(mFramework->GetReceivers(), QList<cDropReceiver*>{mB});
    mLog.clear();
    Mouse(QEvent::MouseButtonRelease, QPoint(290, 30));
    EXPECT_EQ(mLog, (tLog{"Dropped null", "B.DragLeave"}));
}

TEST_F(DragAndDropFrameworkTest, TheReceiverAreaFollowsMovesAndRemovalsAtTheNextPass)
{
    EXPECT_EQ(mFramework->GetReceiverArea(), QRect(200, 20, 120, 60));
    mC->move(260, 100);
    EXPECT_TRUE(mFramework->IsGeometryUpdatePending());
    EXPECT_TRUE(WaitFor([&] { return !mFramework->IsGeometryUpdatePending(); }));
    EXPECT_EQ(mFramework->GetReceiverArea(), QRect(200, 20, 120, 140));

    mFramework->RemoveDropReceiver(mC);
    EXPECT_TRUE(WaitFor([&] { return !mFramework->IsGeometryUpdatePending(); }));
    EXPECT_EQ(mFramework->GetReceiverArea(), QRect(200, 20, 60, 60));
    // The last receiver gone, the area stays as it was.
    mFramework->RemoveDropReceiver(mB);
    QCoreApplication::processEvents();
    EXPECT_EQ(mFramework->GetReceiverArea(), QRect(200, 20, 60, 60));
    EXPECT_TRUE(mFramework->GetReceivers().isEmpty());
}
} // namespace

#include "DragAndDropFrameworkTest.moc"
