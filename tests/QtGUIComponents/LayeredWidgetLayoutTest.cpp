#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QPointer>
#include <QTest>
#include <QWidgetItem>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
// A popup as the forms make them: it keeps the points at which it was asked to close.
class cTestPopup : public QWidget
{
    Q_OBJECT
public:
    explicit cTestPopup(const QString& name) : QWidget(nullptr) { setObjectName(name); }
    QList<QPoint> mCloseRequests;

public slots:
    void ExternalCloseRequest(const QPoint point) { mCloseRequests.append(point); }
};

// Stands for a form holder: its layer requests may come from another thread.
class cLayerRequester : public QObject
{
    Q_OBJECT
signals:
    void AddToLayer(sLayeredWidgetDetail detail);
};

class cLayoutHolder : public QObject
{
    Q_OBJECT
public:
    explicit cLayoutHolder(cLayeredWidgetLayout* layout) : mLayout(layout) {}
public slots:
    void AddingToLayer(sLayeredWidgetDetail detail) { mLayout->AddLayerWidget(detail); }

private:
    cLayeredWidgetLayout* mLayout;
};

class LayeredWidgetLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mParent = std::make_unique<QWidget>();
        mParent->resize(300, 200);
        mLayout = new cLayeredWidgetLayout(QRect(0, 0, 300, 200), mParent.get());
        mParent->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mParent.get()));
    }
    QWidget* Named(const QString& name)
    {
        QWidget* widget = new QWidget(nullptr);
        widget->setObjectName(name);
        return widget;
    }
    void Add(QWidget* widget, QRect rect, int layer, bool blocking = false)
    {
        mLayout->AddLayerWidget({widget, rect, static_cast<eUILayer>(layer), blocking});
    }
    // The parent's child widgets from the top of the stack down.
    QStringList StackFromTop() const
    {
        QStringList names;
        for (QObject* child : mParent->children())
            if (child->isWidgetType())
                names.prepend(child->objectName());
        return names;
    }

    std::unique_ptr<QWidget> mParent;
    cLayeredWidgetLayout* mLayout = nullptr;
};

TEST_F(LayeredWidgetLayoutTest, LaterEntriesAndHigherLayersLieAbove)
{
    const QRect all(0, 0, 100, 100);
    Add(Named("A"), all, 2);
    Add(Named("B"), all, 2);
    Add(Named("C"), all, 1);
    EXPECT_EQ((QStringList{"B", "A", "C"}), StackFromTop());
    EXPECT_EQ(QStringLiteral("B"), mParent->childAt(50, 50)->objectName());
    ASSERT_EQ(3, mLayout->count());
    // Items in layer order, each layer in the order of addition.
    EXPECT_EQ(QStringLiteral("C"), mLayout->itemAt(0)->widget()->objectName());
    EXPECT_EQ(QStringLiteral("A"), mLayout->itemAt(1)->widget()->objectName());
    EXPECT_EQ(QStringLiteral("B"), mLayout->itemAt(2)->widget()->objectName());
    EXPECT_EQ(nullptr, mLayout->itemAt(3));
    EXPECT_EQ(nullptr, mLayout->itemAt(-1));
    EXPECT_EQ(nullptr, mLayout->takeAt(3));
    EXPECT_EQ(nullptr, mLayout->takeAt(-1));
    EXPECT_EQ(QSize(300, 200), mLayout->sizeHint());
    EXPECT_EQ(QSize(300, 200), mLayout->minimumSize());
}

TEST_F(LayeredWidgetLayoutTest, BlockingBackdropCoversTheLayoutAndAsksToClose)
{
    QWidget* below = Named("Below");
    Add(below, QRect(0, 0, 300, 200), 0);
    cTestPopup* popup = new cTestPopup("Popup");
    Add(popup, QRect(100, 50, 80, 60), 13, true);

    QPointer<cColouredWidget> backdrop =
        mParent->findChild<cColouredWidget*>(QStringLiteral("BlockingLayerWidget for Popup"));
    ASSERT_FALSE(backdrop.isNull());
    EXPECT_EQ(QRect(0, 0, 300, 200), backdrop->geometry());
    EXPECT_EQ(170, backdrop->property("Alpha").toInt());
    EXPECT_TRUE(backdrop->IsPressable());
    EXPECT_TRUE(backdrop->isVisible());
    EXPECT_EQ(backdrop.data(), popup->parentWidget());
    EXPECT_EQ(QRect(100, 50, 80, 60), popup->geometry());
    EXPECT_EQ(backdrop.data(), mParent->childAt(10, 10));

    QTest::mouseClick(mParent->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(QList<QPoint>{QPoint(10, 10)}, popup->mCloseRequests);

    mLayout->RemoveWidget(popup);
    EXPECT_TRUE(backdrop.isNull());
    EXPECT_EQ(mParent.get(), popup->parentWidget());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(1, mLayout->count());
    EXPECT_EQ(below, mParent->childAt(10, 10));
    // Not held any more: nothing happens.
    mLayout->RemoveWidget(popup);
    EXPECT_EQ(1, mLayout->count());
}

TEST_F(LayeredWidgetLayoutTest, BlockingWidgetWithoutCloseSlotIsShownAndReported)
{
    cLogCapture log;
    QWidget* plain = Named("Plain");
    Add(plain, QRect(10, 10, 50, 50), 5, true);
    EXPECT_TRUE(plain->isVisible());
    EXPECT_EQ(1, log.Count("\"Plain\" has no ExternalCloseRequest", 1));
    QTest::mouseClick(mParent->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    mLayout->RemoveWidget(plain);
    EXPECT_EQ(0, mLayout->count());
}

TEST_F(LayeredWidgetLayoutTest, WidgetOnTwoLayersLeavesBoth)
{
    QWidget* twice = Named("Twice");
    Add(twice, QRect(0, 0, 10, 10), 1);
    Add(twice, QRect(0, 0, 10, 10), 3);
    Add(Named("Other"), QRect(0, 0, 10, 10), 2);
    EXPECT_EQ(3, mLayout->count());
    mLayout->RemoveWidget(twice);
    ASSERT_EQ(1, mLayout->count());
    EXPECT_EQ(QStringLiteral("Other"), mLayout->itemAt(0)->widget()->objectName());
    EXPECT_FALSE(twice->isVisible());

    // A widget deleted while shown leaves the layout with it.
    delete mLayout->itemAt(0)->widget();
    EXPECT_EQ(0, mLayout->count());
}

TEST_F(LayeredWidgetLayoutTest, MainWidgetIsReplaced)
{
    QWidget* first = Named("First");
    QWidget* second = Named("Second");
    mLayout->SetMainWidget(first);
    mLayout->SetMainWidget(second);
    ASSERT_EQ(1, mLayout->count());
    EXPECT_EQ(second, mLayout->itemAt(0)->widget());
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(QRect(0, 0, 300, 200), second->geometry());
}

TEST_F(LayeredWidgetLayoutTest, ParentResizeMovesNothing)
{
    QWidget* placed = Named("Placed");
    Add(placed, QRect(20, 30, 40, 50), 4);
    mParent->resize(500, 400);
    QCoreApplication::processEvents();
    mLayout->activate();
    EXPECT_EQ(QRect(20, 30, 40, 50), placed->geometry());
}

TEST_F(LayeredWidgetLayoutTest, RefusesWhatItCannotHold)
{
    cLogCapture log;
    for (int layer : {-1, 18})
    {
        QWidget* stray = Named(QStringLiteral("Stray%1").arg(layer));
        Add(stray, QRect(0, 0, 10, 10), layer);
        EXPECT_FALSE(stray->isVisible());
        delete stray;
    }
    EXPECT_EQ(2, log.Count("outside the layers of the layout"));
    mLayout->AddLayerWidget({nullptr, QRect(), UI_LAYER_2, true});
    EXPECT_EQ(0, mLayout->count());

    // Items from elsewhere are not kept (and not leaked).
    QWidget* outside = Named("Outside");
    mLayout->addItem(new QWidgetItem(outside));
    mLayout->addWidget(outside);
    EXPECT_EQ(0, mLayout->count());

    // Taking an item keeps the layer's lists in step for later removals.
    Add(Named("X"), QRect(), 7);
    QWidget* y = Named("Y");
    Add(y, QRect(), 7);
    delete mLayout->takeAt(0);
    mLayout->RemoveWidget(y);
    EXPECT_EQ(0, mLayout->count());
    EXPECT_FALSE(y->isVisible());
}

TEST_F(LayeredWidgetLayoutTest, LayerRequestTravelsThroughAQueuedSignal)
{
    cLayerRequester requester;
    cLayoutHolder holder(mLayout);
    // By name, as the form framework connects.
    ASSERT_TRUE(QObject::connect(&requester, SIGNAL(AddToLayer(sLayeredWidgetDetail)), &holder,
                                 SLOT(AddingToLayer(sLayeredWidgetDetail))));
    QWidget* popup = Named("Queued");
    std::thread other([&]() { emit requester.AddToLayer({popup, QRect(5, 6, 7, 8), UI_LAYER_13, false}); });
    other.join();
    EXPECT_EQ(0, mLayout->count());
    ASSERT_TRUE(WaitFor([this]() { return mLayout->count() == 1; }));
    EXPECT_EQ(QRect(5, 6, 7, 8), popup->geometry());
    EXPECT_EQ(mParent.get(), popup->parentWidget());
}
} // namespace

#include "LayeredWidgetLayoutTest.moc"
