#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotListBoxDriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

#include <algorithm>
#include <cmath>

cQtSignalSlotListBoxDriver::cQtSignalSlotListBoxDriver(const char* name, const QList<UBYTE>& values,
                                                       UBYTE readDivisor)
    : QObject(nullptr)
    , cSwitchBaseDriver(nullptr)
    , mReadDivisor(readDivisor)
{
    for (int i = 0; i < values.size(); ++i)
        mValues.insert(i, values.at(i));
    SetCurrentIndex(0);
    if (name != nullptr)
        setNetObjectName(QString::fromLocal8Bit(name));
}

cQtSignalSlotListBoxDriver::~cQtSignalSlotListBoxDriver()
{
    // No tick or message may be inside the object while it goes.
    cRegistryLocker lock;
    DestroyAudioObject();
}

QString cQtSignalSlotListBoxDriver::netObjectName() const
{
    const char* name = GetNetObjectName();
    return name != nullptr ? QString::fromLocal8Bit(name) : QString();
}

const char* cQtSignalSlotListBoxDriver::GetNetObjectName() const
{
    return mAudioObject != nullptr ? mAudioObject->GetObjectName() : nullptr;
}

void cQtSignalSlotListBoxDriver::setNetObjectName(const QString& name)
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
        mAudioObject = new cSwitchObject(name.toLocal8Bit().constData(), this, true);
    }
    emit netObjectNameChanged();
}

void cQtSignalSlotListBoxDriver::ReleaseNetObject()
{
    cRegistryLocker lock;
    DestroyAudioObject();
}

int cQtSignalSlotListBoxDriver::currentIndex() const
{
    std::lock_guard<std::mutex> lock(mValuesMutex);
    return IndexOfLocked(mValue.load());
}

int cQtSignalSlotListBoxDriver::GetNumberOfValues() const
{
    std::lock_guard<std::mutex> lock(mValuesMutex);
    return mValues.size();
}

void cQtSignalSlotListBoxDriver::AppendValue(UBYTE value)
{
    std::lock_guard<std::mutex> lock(mValuesMutex);
    const int key = mValues.isEmpty() ? 0 : mValues.lastKey() + 1;
    mValues.insert(key, value);
}

void cQtSignalSlotListBoxDriver::ClearValues()
{
    std::lock_guard<std::mutex> lock(mValuesMutex);
    mValues.clear();
}

UBYTE cQtSignalSlotListBoxDriver::GetState()
{
    const UBYTE value = mValue.load();
    if (++mReadCounter >= mReadDivisor)
    {
        mReadCounter = 0;
        emit SwitchRead(value);
    }
    return value;
}

void cQtSignalSlotListBoxDriver::SetState(UBYTE value)
{
    {
        std::lock_guard<std::mutex> lock(mValuesMutex);
        mValue = value;
        mPosition = PositionOf(IndexOfLocked(value));
    }
    emit ValueChanged(value);
    emit CurrentIndexChanged();
}

void cQtSignalSlotListBoxDriver::SetCurrentIndex(int Index)
{
    {
        std::lock_guard<std::mutex> lock(mValuesMutex);
        const UBYTE value = mValues.value(Index, 0);
        if (value == mValue.load())
            return;
        mValue = value;
        mPosition = PositionOf(IndexOfLocked(value));
    }
    emit CurrentIndexChanged();
}

void cQtSignalSlotListBoxDriver::SetValue(UBYTE arg)
{
    {
        std::lock_guard<std::mutex> lock(mValuesMutex);
        if (arg == mValue.load())
            return;
        const int index = IndexOfLocked(arg);
        if (index < 0)
            return;
        mValue = arg;
        mPosition = PositionOf(index);
    }
    emit ValueChanged(arg);
}

void cQtSignalSlotListBoxDriver::ApplyDelta(SWORD delta)
{
    const int entries = GetNumberOfValues();
    // An empty list has nowhere to move to.
    if (entries == 0)
        return;
    const int last = (entries - 1) * 256;
    const int step = entries == 1 ? 1 : std::min(3 * (entries - 1), 256);
    // In full width: a fast turn on a long list must not wrap round to the other direction.
    const int candidate = int(mPosition.load()) + int(delta) * step;
    const int position = std::clamp(candidate, 0, last);
    mPosition = static_cast<UWORD>(position);
    SetCurrentIndex(static_cast<int>(std::lround(position / 256.0)));
}
