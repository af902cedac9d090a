#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/JXDriversQmlTypes.h"

#include "QtGUIComponents/JXNetDrivers/JXCCFormat.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/PEQQmlDriverWrapper.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotListBoxDriver.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotStringDriver.h"
#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotSwitchDriver.h"
#include "QtGUIComponents/JXNetDrivers/ValueUnitStrings.h"
#include "QtGUIComponents/qml/QQmlObjectListModel.h"

#include <QQmlEngine>

void RegisterJXDriversQmlTypes()
{
    // QML calls methods by the parameter type names moc recorded.
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<GAIN>("GAIN");
    qRegisterMetaType<cValueUnitStrings>("cValueUnitStrings");
    qRegisterMetaType<const cJXCCFormat*>("const cJXCCFormat*");
    qmlRegisterType<cQtSignalSlotContinuousControllerDriver>("JXDrivers", 1, 0,
                                                             "QtSignalSlotContinuousControllerDriver");
    qmlRegisterType<cJXCCFormat>("JXDrivers", 1, 0, "JXCCFormat");
    qmlRegisterType<cQtSignalSlotSwitchDriver>("JXDrivers", 1, 0, "QtSignalSlotSwitchDriver");
    qRegisterMetaType<QQmlObjectListModel<cQtSignalSlotSwitchDriver>*>(
        "QQmlObjectListModel<cQtSignalSlotSwitchDriver>*");
    qmlRegisterType<cQtSignalSlotMeterDriver>("JXDrivers", 1, 0, "QtSignalSlotMeterDriver");
    qmlRegisterType<cQtSignalSlotStringDriver>("JXDrivers", 1, 0, "QtSignalSlotStringDriver");
    // Not a QML type: the list-box back end owns one and hands it to QML.
    qRegisterMetaType<cQtSignalSlotListBoxDriver*>("cQtSignalSlotListBoxDriver*");
    qRegisterMetaType<cPEQDriverInterface*>("cPEQDriverInterfacePtr");
    qRegisterMetaType<cPEQNetObject*>("cPEQNetObjectPtr");
    qmlRegisterType<cPEQQmlDriverWrapper>("JXDrivers", 1, 0, "PEQQmlDriverWrapper");
    qmlRegisterUncreatableType<cPEQDriverInterface>("JXDrivers", 1, 0, "PEQDriverInterface",
                                                    "Cannot instantiate this abstract interface");
    qmlRegisterUncreatableType<cPEQNetObject>("JXDrivers", 1, 0, "PEQNetObject",
                                              "Cannot instantiate this driver - use the wrapper");
}
