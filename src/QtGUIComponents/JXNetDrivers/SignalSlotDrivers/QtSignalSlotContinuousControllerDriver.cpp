#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotContinuousControllerDriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/Syscall.h"

namespace
{
constexpr UWORD kControllerParameters = 4;
}

cQtSignalSlotContinuousControllerDriver::cQtSignalSlotContinuousControllerDriver(const char* name, UWORD min,
                                                                                 UWORD max, UBYTE levelType,
                                                                                 UBYTE readDivisor)
    : QObject(nullptr)
    , cContinuousControllerDriver(nullptr, min, max, levelType != 0, true)
    , mValue(min)
    , mReadDivisor(readDivisor)
{
    if (name != nullptr)
        setNetObjectName(QString::fromLocal8Bit(name));
}

cQtSignalSlotContinuousControllerDriver::~cQtSignalSlotContinuousControllerDriver()
{
    // No tick or message may be inside the object while it goes.
    cRegistryLocker lock;
    DestroyAudioObject();
}

QString cQtSignalSlotContinuousControllerDriver::netObjectName() const
{
    if (mAudioObject == nullptr || mAudioObject->GetObjectName() == nullptr)
        return QString();
    return QString::fromLocal8Bit(mAudioObject->GetObjectName());
}

void cQtSignalSlotContinuousControllerDriver::setNetObjectName(const QString& name)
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
        mAudioObject = new cContinuousController(name.toLocal8Bit().constData(), this, kControllerParameters);
    }
    emit NetObjectNameChanged();
}

float cQtSignalSlotContinuousControllerDriver::value() const
{
    std::lock_guard<std::mutex> lock(mRangeMutex);
    return GetNormalisedValue(mValue.load());
}

float cQtSignalSlotContinuousControllerDriver::NormalisedValueOf(UWORD value) const
{
    std::lock_guard<std::mutex> lock(mRangeMutex);
    return GetNormalisedValue(value);
}

int cQtSignalSlotContinuousControllerDriver::range() const
{
    std::lock_guard<std::mutex> lock(mRangeMutex);
    return GetRange();
}

UWORD cQtSignalSlotContinuousControllerDriver::GetValue()
{
    const UWORD value = mValue.load();
    if (++mReadCounter >= mReadDivisor)
    {
        mReadCounter = 0;
        emit ControllerValueRead(value);
    }
    std::lock_guard<std::mutex> lock(mRangeMutex);
    return ToNetworkValue(value);
}

void cQtSignalSlotContinuousControllerDriver::StoreAndAnnounce(UWORD value)
{
    mValue = value;
    float normalised;
    {
        std::lock_guard<std::mutex> lock(mRangeMutex);
        normalised = GetNormalisedValue(value);
    }
    emit ValueChanged(int(value));
    emit ValueChanged(normalised);
    emit ValuePropertyChanged();
}

void cQtSignalSlotContinuousControllerDriver::SetValue(UWORD value)
{
    StoreAndAnnounce(value);
}

void cQtSignalSlotContinuousControllerDriver::SetNetworkValue(int Value)
{
    StoreAndAnnounce(static_cast<UWORD>(Value & 0xFFFF));
}

void cQtSignalSlotContinuousControllerDriver::SetValue(float Value)
{
    UWORD value;
    {
        std::lock_guard<std::mutex> lock(mRangeMutex);
        value = FromNormalisedValue(Value);
    }
    StoreAndAnnounce(value);
}

void cQtSignalSlotContinuousControllerDriver::setValue(float value)
{
    SetValue(value);
}

void cQtSignalSlotContinuousControllerDriver::SetRange(UWORD minimum, UWORD maximum, bool minimumIsOff)
{
    {
        std::lock_guard<std::mutex> lock(mRangeMutex);
        cContinuousControllerDriver::SetRange(minimum, maximum, minimumIsOff);
    }
    emit rangeChanged();
}

void cQtSignalSlotContinuousControllerDriver::setRange(UWORD Min, UWORD Max, bool LevelType)
{
    SetRange(Min, Max, LevelType);
}
