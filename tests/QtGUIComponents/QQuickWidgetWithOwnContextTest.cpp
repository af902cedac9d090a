#include "QtGUIComponents/Widgets/TransparentMouseWidget.h"
#include "QtGUIComponents/qml/QQuickWidgetWithOwnContext.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace
{
QUrl WriteQml(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    QTextStream(&file) << text;
    return QUrl::fromLocalFile(file.fileName());
}
} // namespace

class QQuickWidgetWithOwnContextTest : public ::testing::Test
{
protected:
    static void TearDownTestSuite() { cQQuickWidgetWithOwnContext::DeleteSharedEngine(); }
    QTemporaryDir mDir;
};

TEST_F(QQuickWidgetWithOwnContextTest, ContextPropertiesAreSeenByTheirOwnPageOnly)
{
    const QUrl page = WriteQml(mDir, "page.qml",
                               "import QtQuick 2.15\nItem { property string seen: typeof _name !== 'undefined' ? _name : 'none' }\n");
    cQQuickWidgetWithOwnContext first;
    cQQuickWidgetWithOwnContext second;
    EXPECT_EQ(first.engine(), second.engine());
    first.setContextProperty("_name", QVariant(QString("first")));
    first.setSource(page);
    second.setSource(page);
    ASSERT_NE(nullptr, first.GetRootObject());
    ASSERT_NE(nullptr, second.GetRootObject());
    EXPECT_EQ("first", first.GetRootObject()->property("seen").toString());
    EXPECT_EQ("none", second.GetRootObject()->property("seen").toString());

    // The same name on another view's context is that view's alone.
    cQQuickWidgetWithOwnContext third;
    third.setContextProperty("_name", QVariant(QString("third")));
    third.setSource(page);
    ASSERT_NE(nullptr, third.GetRootObject());
    EXPECT_EQ("third", third.GetRootObject()->property("seen").toString());
    EXPECT_EQ("first", first.GetRootObject()->property("seen").toString());

    // Loading another page replaces the first one.
    QPointer<QObject> old = first.GetRootObject();
    first.setSource(page);
    EXPECT_TRUE(old.isNull());
    EXPECT_NE(nullptr, first.GetRootObject());
}

TEST_F(QQuickWidgetWithOwnContextTest, BrokenPageIsReportedAndLeavesTheViewEmpty)
{
    cLogCapture log;
    const QUrl broken = WriteQml(mDir, "broken.qml", "import QtQuick 2.15\nItem { this is not qml }\n");
    cQQuickWidgetWithOwnContext view;
    view.setSource(broken);
    EXPECT_EQ(nullptr, view.GetRootObject());
    EXPECT_TRUE(log.Contains("QML error in"));

    const QUrl notAnItem = WriteQml(mDir, "object.qml", "import QtQml 2.15\nQtObject {}\n");
    view.setSource(notAnItem);
    EXPECT_EQ(nullptr, view.GetRootObject());
    EXPECT_TRUE(log.Contains("is not an item"));
}

TEST_F(QQuickWidgetWithOwnContextTest, MissingPageLogsTheComponentsError)
{
    cLogCapture log;
    cQQuickWidgetWithOwnContext view;
    EXPECT_TRUE(view.testAttribute(Qt::WA_AcceptTouchEvents));
    const QUrl missing = QUrl::fromLocalFile(mDir.filePath("missing.qml"));
    view.setSource(missing);
    EXPECT_EQ(nullptr, view.GetRootObject());
    EXPECT_EQ(nullptr, view.rootObject());
    EXPECT_TRUE(log.Contains("missing.qml"));
    EXPECT_TRUE(log.Contains("No such file or directory"));
}

TEST_F(QQuickWidgetWithOwnContextTest, ContextOwnedElsewhereIsUsedAsGiven)
{
    const QUrl page = WriteQml(mDir, "shared.qml", "import QtQuick 2.15\nItem { property string seen: _name }\n");
    QQmlContext shared(cQQuickWidgetWithOwnContext::SharedEngine()->rootContext());
    shared.setContextProperty("_name", QString("shared"));
    {
        cQQuickWidgetWithOwnContext view(&shared, nullptr);
        EXPECT_EQ(&shared, view.GetOwnContext());
        EXPECT_FALSE(view.testAttribute(Qt::WA_AcceptTouchEvents));
        view.setSource(page);
        ASSERT_NE(nullptr, view.GetRootObject());
        EXPECT_EQ(view.GetRootObject(), static_cast<QObject*>(view.rootObject()));
        EXPECT_EQ(&view, view.GetRootObject()->parent());
        EXPECT_EQ("shared", view.GetRootObject()->property("seen").toString());
    }
    // The context outlives the view that borrowed it.
    EXPECT_EQ("shared", shared.contextProperty("_name").toString());
}

TEST(TransparentMouseWidget, SwallowsOnlyMouseEventsMadeFromTouches)
{
    QWidget parent;
    cTransparentMouseWidget overlay(&parent);
    overlay.SetSwallowSynthesizedMouseEvents(true);
    QMouseEvent real(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier, Qt::MouseEventNotSynthesized);
    QMouseEvent fromTouch(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier, Qt::MouseEventSynthesizedByQt);
    QCoreApplication::sendEvent(&overlay, &real);
    EXPECT_FALSE(real.isAccepted());
    EXPECT_TRUE(QCoreApplication::sendEvent(&overlay, &fromTouch));
    EXPECT_TRUE(fromTouch.isAccepted());

    overlay.SetSwallowSynthesizedMouseEvents(false);
    QMouseEvent again(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier, Qt::MouseEventSynthesizedByQt);
    QCoreApplication::sendEvent(&overlay, &again);
    EXPECT_FALSE(again.isAccepted());
}
