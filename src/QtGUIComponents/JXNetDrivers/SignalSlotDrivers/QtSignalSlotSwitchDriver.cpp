#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotSwitchDriver.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

cQtSignalSlotSwitchDriver::cQtSignalSlotSwitchDriver(const char* name, UBYTE readDivisor, bool tick)
    : QObject(nullptr)
    , cSwitchBaseDriver(nullptr)
    , mReadDivisor(readDivisor)
{
    // Every change of the value concerns both properties.
    connect(this, &cQtSignalSlotSwitchDriver::ValuePropertyChanged, this,
            &cQtSignalSlotSwitchDriver::IntegerValuePropertyChanged);
    if (name != nullptr)
        setNetObjectName(QString::fromLocal8Bit(name), tick);
}

cQtSignalSlotSwitchDriver::~cQtSignalSlotSwitchDriver()
{
    // No tick or message may be inside the object while it goes.
    cRegistryLocker lock;
    DestroyAudioObject();
}

QString cQtSignalSlotSwitchDriver::netObjectName() const
{
    if (mAudioObject == nullptr || mAudioObject->GetObjectName() == nullptr)
        return QString();
    return QString::fromLocal8Bit(mAudioObject->GetObjectName());
}

void cQtSignalSlotSwitchDriver::setNetObjectName(const QString& name, bool tick)
{
    if (name.isEmpty())
        return;
    if (mAudioObject != nullptr)
    {
        // Replacing it would leave links to the old name dangling: the first object stays.
        LogError(JX_HERE, "Driver already has a net object");
        return;
    }
    {
        cRegistryLocker lock;
        mAudioObject = new cSwitchObject(name.toLocal8Bit().constData(), this, tick);
    }
    emit netObjectNameChanged();
}

void cQtSignalSlotSwitchDriver::ReleaseNetObject()
{
    cRegistryLocker lock;
    DestroyAudioObject();
}

bool cQtSignalSlotSwitchDriver::value() const
{
    return UBYTEToBool(mValue.load());
}

UBYTE cQtSignalSlotSwitchDriver::GetState()
{
    const UBYTE value = mValue.load();
    if (++mReadCounter >= mReadDivisor)
    {
        mReadCounter = 0;
        emit SwitchRead(value);
    }
    return value;
}

void cQtSignalSlotSwitchDriver::SetState(UBYTE value)
{
    if (mValue.exchange(value) == value)
        return;
    emit ValueChanged(int(value));
    emit ValueChanged(value != 0);
    emit ValuePropertyChanged();
}

void cQtSignalSlotSwitchDriver::SetValue(int Value)
{
    if (Value == int(mValue.load()))
        return;
    const UBYTE value = static_cast<UBYTE>(Value & 0xFF);
    if (mValue.exchange(value) == value)
        return;
    emit ValuePropertyChanged();
}

void cQtSignalSlotSwitchDriver::setValue(bool Value)
{
    const UBYTE value = BoolToUBYTE(Value);
    if (mValue.exchange(value) == value)
        return;
    emit ValuePropertyChanged();
}
