#include "QtGUIComponents/qml/QQmlObjectListModel.h"
#include "support/ChangedRoles.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopedPointer>
#include <gtest/gtest.h>

// Stand-ins with the property lists of item classes whose subsystems come later: the proxies
// over their models find "hidden" by asking a temporary model, so the numbering must hold.
// (n) marks a property without a notify signal.
class cRoutingSendDataStub : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString shortName READ Text NOTIFY shortNameChanged)
    Q_PROPERTY(QString name READ Text NOTIFY nameChanged)
    Q_PROPERTY(int number READ Number CONSTANT)
    Q_PROPERTY(QString reallyShortName READ Text NOTIFY reallyShortNameChanged)
    Q_PROPERTY(QObject* sendLevelBackend READ Object CONSTANT)
    Q_PROPERTY(QObject* panBackend READ Object CONSTANT)
    Q_PROPERTY(bool prePost READ Flag NOTIFY prePostChanged)
    Q_PROPERTY(bool sendOn READ Flag NOTIFY sendOnChanged)
    Q_PROPERTY(bool hasLevel READ Flag NOTIFY hasLevelChanged)
    Q_PROPERTY(bool hasPrePost READ Flag NOTIFY hasPrePostChanged)
    Q_PROPERTY(bool hasPan READ Flag NOTIFY hasPanChanged)
    Q_PROPERTY(bool stereo READ Flag CONSTANT)
    Q_PROPERTY(QColor colour READ Colour NOTIFY colourChanged)
    Q_PROPERTY(bool hidden READ Hidden NOTIFY hiddenChanged)
    Q_PROPERTY(bool isMain READ Flag CONSTANT)
    Q_PROPERTY(bool is5P1 READ Flag CONSTANT)
    Q_PROPERTY(bool isAux READ Flag CONSTANT)
public:
    QString Text() const { return QString(); }
    int Number() const { return 1; }
    QObject* Object() const { return nullptr; }
    bool Flag() const { return false; }
    QColor Colour() const { return QColor(); }
    bool Hidden() const { return mHidden; }
    void SetHidden(bool hidden)
    {
        mHidden = hidden;
        emit hiddenChanged(hidden);
    }

signals:
    void shortNameChanged(const QString&);
    void nameChanged(const QString&);
    void reallyShortNameChanged(const QString&);
    void prePostChanged(bool);
    void sendOnChanged(bool);
    void hasLevelChanged(bool);
    void hasPrePostChanged(bool);
    void hasPanChanged(bool);
    void colourChanged(const QColor&);
    void hiddenChanged(bool);

private:
    bool mHidden = false;
};

class cSouthMeterBackendStub : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* unwrap READ Object CONSTANT)
    Q_PROPERTY(QObject* leftMeterBackend READ Object CONSTANT)
    Q_PROPERTY(QObject* rightMeterBackend READ Object CONSTANT)
    Q_PROPERTY(QObject* compGRMeterBackend READ Object CONSTANT)
    Q_PROPERTY(QObject* compInBackend READ Object CONSTANT)
    Q_PROPERTY(QObject* gateGRMeterBackend READ Object CONSTANT)
    Q_PROPERTY(QObject* gateInBackend READ Object CONSTANT)
    Q_PROPERTY(bool hidden READ Hidden NOTIFY hiddenChanged)
public:
    QObject* Object() const { return nullptr; }
    bool Hidden() const { return false; }

signals:
    void hiddenChanged(bool hidden);
};

class cTabInfoStub : public QObject
{
    Q_OBJECT
    // Constant in the real tab; writable here only to show a change goes unannounced.
    Q_PROPERTY(QString name MEMBER mName)
    Q_PROPERTY(int tabId MEMBER mTabId CONSTANT)
    Q_PROPERTY(bool enabled READ Enabled WRITE setEnabled NOTIFY enabledChanged)
public:
    cTabInfoStub(const QString& name, int tabId) : mName(name), mTabId(tabId) {}
    bool Enabled() const { return mEnabled; }
    void setEnabled(bool enabled)
    {
        if (enabled == mEnabled)
            return;
        mEnabled = enabled;
        emit enabledChanged(enabled);
    }

signals:
    void enabledChanged(bool enabled);

private:
    QString mName;
    int mTabId;
    bool mEnabled = true;
};

namespace
{
using RoutingModel = QQmlObjectListModel<cRoutingSendDataStub>;
using TabModel = QQmlObjectListModel<cTabInfoStub>;
} // namespace

TEST(QQmlObjectListModelInstances, HiddenRoleNumberDependsOnlyOnTheItemClass)
{
    RoutingModel published;
    auto* send = new cRoutingSendDataStub;
    published.append(send);
    EXPECT_EQ(271, published.roleForName("hidden"));
    EXPECT_EQ(271, RoutingModel().roleForName("hidden"));
    EXPECT_EQ(274, published.roleForName("isAux"));
    EXPECT_EQ(265, QQmlObjectListModel<cSouthMeterBackendStub>().roleForName("hidden"));

    EXPECT_EQ(QVector<int>{271}, ChangedRoles(published, [send] { send->SetHidden(true); }));
    EXPECT_TRUE(published.data(published.index(0, 0), 271).toBool());
}

TEST(QQmlObjectListModelInstances, NoInstanceHasADisplayRole)
{
    EXPECT_EQ(-1, RoutingModel().roleForName("display"));
    EXPECT_EQ(-1, TabModel().roleForName("display"));
    EXPECT_EQ(-1, QQmlObjectListModel<cSouthMeterBackendStub>().roleForName("display"));
}

TEST(QQmlObjectListModelInstances, TabNameChangeIsNotAnnouncedButEnabledIs)
{
    TabModel tabs;
    auto* tab = new cTabInfoStub("Local", 0);
    tabs.append(tab);
    EXPECT_EQ(258, tabs.roleForName("name"));
    EXPECT_TRUE(ChangedRoles(tabs, [tab] { tab->setProperty("name", "Stage"); }).isEmpty());
    EXPECT_EQ("Stage", tabs.data(tabs.index(0, 0), 258).toString());
    EXPECT_EQ(QVector<int>{260}, ChangedRoles(tabs, [tab] { tab->setEnabled(false); }));
}

// What a QML view of the screens does: bind to count, read roles by name, call the slots.
// A delegate reads "enabled" through model: an Item's own enabled property shadows the role.
TEST(QQmlObjectListModelInstances, QmlReadsTheCountAndRolesByName)
{
    cLogCapture log;
    QQmlEngine engine;
    TabModel tabs;
    tabs.append(new cTabInfoStub("Local", 0));
    tabs.append(new cTabInfoStub("Stage", 1));
    engine.rootContext()->setContextProperty("tabModel", &tabs);

    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\n"
                      "Item {\n"
                      "  property int rows: tabModel.count\n"
                      "  Repeater { id: repeater; model: tabModel\n"
                      "    delegate: Item { property string tabName: name; property bool tabEnabled: model.enabled;\n"
                      "                     property QtObject tab: qtObject } }\n"
                      "  function names() { var list = []; for (var i = 0; i < repeater.count; ++i)\n"
                      "      list.push(repeater.itemAt(i).tabName + (repeater.itemAt(i).tabEnabled ? '' : '-')); return list.join(','); }\n"
                      "  function tabAt(row) { return repeater.itemAt(row).tab }\n"
                      "  function firstOf() { return tabModel.getFirst() }\n"
                      "  function moveFirst(pos) { tabModel.move(0, pos) }\n"
                      "  function enabledRole() { return tabModel.roleForName('enabled') }\n"
                      "}\n",
                      QUrl());
    QScopedPointer<QObject> root(component.create());
    ASSERT_NE(nullptr, root.data()) << component.errorString().toStdString();

    EXPECT_EQ(2, root->property("rows").toInt());
    QVariant names;
    QMetaObject::invokeMethod(root.data(), "names", Q_RETURN_ARG(QVariant, names));
    EXPECT_EQ("Local,Stage", names.toString());

    auto* third = new cTabInfoStub("Rack", 2);
    tabs.append(third);
    third->setEnabled(false);
    EXPECT_EQ(3, root->property("rows").toInt());
    QMetaObject::invokeMethod(root.data(), "names", Q_RETURN_ARG(QVariant, names));
    EXPECT_EQ("Local,Stage,Rack-", names.toString());
    QVariant tab;
    QMetaObject::invokeMethod(root.data(), "tabAt", Q_RETURN_ARG(QVariant, tab), Q_ARG(QVariant, 2));
    EXPECT_EQ(third, tab.value<QObject*>());
    QVariant role;
    QMetaObject::invokeMethod(root.data(), "enabledRole", Q_RETURN_ARG(QVariant, role));
    EXPECT_EQ(260, role.toInt());

    // QML gets the same refusals and nulls as the back-ends.
    QMetaObject::invokeMethod(root.data(), "moveFirst", Q_ARG(QVariant, 7));
    QMetaObject::invokeMethod(root.data(), "moveFirst", Q_ARG(QVariant, 3));
    QMetaObject::invokeMethod(root.data(), "names", Q_RETURN_ARG(QVariant, names));
    EXPECT_EQ("Stage,Rack-,Local", names.toString());
    EXPECT_EQ(1, log.Count("Move of row 0 to position 7 refused", 1));
    tabs.clear();
    EXPECT_EQ(0, root->property("rows").toInt());
    QVariant first;
    QMetaObject::invokeMethod(root.data(), "firstOf", Q_RETURN_ARG(QVariant, first));
    EXPECT_EQ(nullptr, first.value<QObject*>());
}

#include "QQmlObjectListModelInstancesTest.moc"
