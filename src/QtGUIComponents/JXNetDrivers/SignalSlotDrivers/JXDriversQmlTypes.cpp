#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/JXDriversQmlTypes.h"

#include "QtGUIComponents/JXNetDrivers/JXCCFormat.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/JXNetDrivers/ValueUnitStrings.h"

#include <QQmlEngine>

void RegisterJXDriversQmlTypes()
{
    // QML calls methods by the parameter type names moc recorded.
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<cValueUnitStrings>("cValueUnitStrings");
    qRegisterMetaType<const cJXCCFormat*>("const cJXCCFormat*");
    qmlRegisterType<cQtSignalSlotContinuousControllerDriver>("JXDrivers", 1, 0,
                                                             "QtSignalSlotContinuousControllerDriver");
    qmlRegisterType<cJXCCFormat>("JXDrivers", 1, 0, "JXCCFormat");
}
