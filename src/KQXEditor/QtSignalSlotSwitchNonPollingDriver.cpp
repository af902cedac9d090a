#include "KQXEditor/QtSignalSlotSwitchNonPollingDriver.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXEditor/QtSignalSlotSwitchNonPollingNetObject.h"

#include <QThread>

cQtSignalSlotSwitchNonPollingDriver::cQtSignalSlotSwitchNonPollingDriver(const char* netObjectName)
    : QObject(nullptr)
{
    if (netObjectName != nullptr)
        setNetObjectName(QString::fromLocal8Bit(netObjectName));
}

cQtSignalSlotSwitchNonPollingDriver::~cQtSignalSlotSwitchNonPollingDriver()
{
    if (mNetObject != nullptr)
    {
        // No dispatch or tick may be inside the object while it goes.
        cRegistryLocker lock;
        delete mNetObject;
        mNetObject = nullptr;
    }
}

QString cQtSignalSlotSwitchNonPollingDriver::netObjectName() const
{
    return mNetObject != nullptr ? QString::fromLocal8Bit(mNetObject->GetObjectName()) : QString();
}

void cQtSignalSlotSwitchNonPollingDriver::setNetObjectName(const QString& name)
{
    if (name.isEmpty())
        return;
    if (mNetObject != nullptr)
    {
        // A second object would be left without an owner; the first one stays.
        LogError(JX_HERE, "Driver already has a net object");
        return;
    }
    {
        cRegistryLocker lock;
        mNetObject = new cQtSignalSlotSwitchNonPollingNetObject(name.toLocal8Bit().constData(), this);
    }
    emit netObjectNameChanged();
}

bool cQtSignalSlotSwitchNonPollingDriver::value() const
{
    return UBYTEToBool(GetSwitchValue());
}

void cQtSignalSlotSwitchNonPollingDriver::setValue(bool Value)
{
    SetSwitchValue(Value ? 1 : 0);
}

void cQtSignalSlotSwitchNonPollingDriver::setIntegerValue(int value)
{
    if (value < 0 || value > 255)
    {
        LogError(JX_HERE, "Value out of range");
        return;
    }
    SetSwitchValue(static_cast<UBYTE>(value));
}

UBYTE cQtSignalSlotSwitchNonPollingDriver::GetSwitchValue() const
{
    QMutexLocker lock(&mMutex);
    return mValue;
}

void cQtSignalSlotSwitchNonPollingDriver::SetSwitchValue(UBYTE value)
{
    {
        QMutexLocker lock(&mMutex);
        if (value == mValue)
            return;
        mValue = value;
        if (mNetObject != nullptr)
            mNetObject->QueueValue(value);
    }
    // QML reads the property on the GUI thread; a value from the network is announced there.
    if (QThread::currentThread() != thread())
        QMetaObject::invokeMethod(this, &cQtSignalSlotSwitchNonPollingDriver::valuePropertyChanged,
                                  Qt::QueuedConnection);
    else
        emit valuePropertyChanged();
}
