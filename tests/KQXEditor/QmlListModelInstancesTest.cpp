#include "KQXEditor/IOPortCardType.h"
#include "KQXEditor/QmlUnit.h"
#include "KQXEditor/QtSignalSlotSwitchNonPollingDriver.h"
#include "KQXEditor/UnitType.h"
#include "KQXEditor/VQ32Card.h"
#include "QtGUIComponents/qml/QQmlObjectListModel.h"
#include "support/ChangedRoles.h"

#include <QHostAddress>
#include <gtest/gtest.h>

namespace
{
// The roles the item class gives after the common 256 "qtObject" and 257 objectName.
template <typename T> QList<QByteArray> ClassRoles()
{
    QQmlObjectListModel<T> model;
    EXPECT_EQ("qtObject", model.roleNames().value(256));
    EXPECT_EQ("objectName", model.roleNames().value(257));
    EXPECT_EQ(-1, model.roleForName("display"));
    QList<QByteArray> roles;
    for (int role = 258; model.roleNames().contains(role); ++role)
        roles << model.roleNames().value(role);
    EXPECT_EQ(model.roleNames().count(), roles.count() + 2);
    return roles;
}
} // namespace

// QML reads these roles by name; the numbers follow the classes' property order.
TEST(QmlListModelInstances, RolesOfTheEditorsItemClasses)
{
    using List = QList<QByteArray>;
    EXPECT_EQ((List{"type", "name"}), ClassRoles<cUnitType>());
    EXPECT_EQ((List{"ident", "name"}), ClassRoles<cVQ32Card>());
    EXPECT_EQ((List{"ident", "name"}), ClassRoles<cIOPortCardType>());
    EXPECT_EQ((List{"name", "ipAddress", "findString", "corebox", "selected"}), ClassRoles<cQmlUnit>());
    EXPECT_EQ((List{"netObjectName", "value", "integerValue"}), ClassRoles<cQtSignalSlotSwitchNonPollingDriver>());
}

TEST(QmlListModelInstances, SwitchValueRefreshesOnlyTheIntegerRole)
{
    QQmlObjectListModel<cQtSignalSlotSwitchNonPollingDriver> drivers;
    auto* first = new cQtSignalSlotSwitchNonPollingDriver;
    auto* second = new cQtSignalSlotSwitchNonPollingDriver;
    drivers.append(first);
    drivers.append(second);
    // value and integerValue share one notify signal: the later role is the one refreshed.
    EXPECT_EQ(QVector<int>{260}, ChangedRoles(drivers, [second] { second->setValue(true); }));
    EXPECT_EQ(1, drivers.data(drivers.index(1, 0), 260).toInt());
    EXPECT_TRUE(drivers.data(drivers.index(1, 0), 259).toBool());
    EXPECT_TRUE(ChangedRoles(drivers, [second] { second->setValue(true); }).isEmpty());
}

TEST(QmlListModelInstances, UnitSelectionIsRefreshedAndConstantsAreNot)
{
    QQmlObjectListModel<cQmlUnit> units;
    auto* unit = new cQmlUnit(QHostAddress("192.168.1.20"), "Stage", "KQX Find", nullptr);
    units.append(unit);
    EXPECT_EQ(&units, unit->parent());
    EXPECT_EQ("192.168.1.20", units.data(units.index(0, 0), units.roleForName("ipAddress")).toString());
    EXPECT_EQ(QVector<int>{262}, ChangedRoles(units, [unit] { unit->setSelected(true); }));
}
