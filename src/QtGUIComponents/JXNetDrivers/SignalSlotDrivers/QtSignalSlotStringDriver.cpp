#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotStringDriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "QtGUIComponents/JXNetDrivers/StringNetObject.h"

cQtSignalSlotStringDriver::cQtSignalSlotStringDriver(const char* name) : QObject(nullptr)
{
    if (name != nullptr)
        setNetObjectName(QString::fromLocal8Bit(name));
}

cQtSignalSlotStringDriver::~cQtSignalSlotStringDriver()
{
    cRegistryLocker lock;
    delete mNetObject;
    mNetObject = nullptr;
}

QString cQtSignalSlotStringDriver::netObjectName() const
{
    if (mNetObject == nullptr || mNetObject->GetObjectName() == nullptr)
        return QStringLiteral("");
    return QString::fromLocal8Bit(mNetObject->GetObjectName());
}

void cQtSignalSlotStringDriver::setNetObjectName(const QString& name)
{
    if (name.isEmpty())
        return;
    if (mNetObject != nullptr)
    {
        // Replacing it would leave links to the old name dangling: the first object stays.
        LogError(JX_HERE, "Driver already has a net object");
        return;
    }
    cRegistryLocker lock;
    mNetObject = new cStringNetObject(name.toLocal8Bit().constData());
    connect(mNetObject, SIGNAL(StringChanged(QString)), this, SLOT(SetValue(QString)));
}

void cQtSignalSlotStringDriver::SetValue(QString Value)
{
    if (Value == mValue)
        return;
    mValue = Value;
    emit ValueChanged();
    if (mNetObject != nullptr)
        mNetObject->SetValue(Value);
}
