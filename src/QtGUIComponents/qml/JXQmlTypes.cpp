#include "QtGUIComponents/qml/JXQmlTypes.h"

#include "QtGUIComponents/qml/MeterClipItem.h"

#include <QQmlEngine>

void RegisterJXQmlTypes()
{
    qmlRegisterType<cMeterClipItem>("JXQml", 1, 0, "MeterClipItem");
}
