#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/QtSignalSlotMeterDriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

#include <QThread>
#include <algorithm>

cQtSignalSlotMeterDriver::cQtSignalSlotMeterDriver(const char* name, GAIN bottom, GAIN top, GAIN attackStep,
                                                   GAIN decayStep, bool startAtZero, QObject* parent)
    : QObject(parent)
    , cMeterDisplayDriverBase(nullptr, attackStep, decayStep, false, 0)
    , mValue(startAtZero ? 0 : cMeterNet::METER_OFF)
    , mPeak(startAtZero ? 0 : cMeterNet::METER_OFF)
    , mBottomOfMeter(bottom)
    , mTopOfMeter(top)
{
    if (name != nullptr)
        setNetObjectName(QString::fromLocal8Bit(name));
}

cQtSignalSlotMeterDriver::~cQtSignalSlotMeterDriver()
{
    // No level may be inside the object while it goes.
    cRegistryLocker lock;
    mMeterNet = nullptr;
    DestroyAudioObject();
}

QString cQtSignalSlotMeterDriver::netObjectName() const
{
    if (mMeterNet == nullptr || mMeterNet->GetObjectName() == nullptr)
        return QStringLiteral("");
    return QString::fromLocal8Bit(mMeterNet->GetObjectName());
}

void cQtSignalSlotMeterDriver::setNetObjectName(const QString& name)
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
        mMeterNet = new cMeterNet(name.toLocal8Bit().constData(), this, GetRiseStep(), GetFallStep(), false, 0);
        mAudioObject = mMeterNet;
    }
    emit netObjectNameChanged();
}

void cQtSignalSlotMeterDriver::ReleaseNetObject()
{
    cRegistryLocker lock;
    mMeterNet = nullptr;
    DestroyAudioObject();
}

float cQtSignalSlotMeterDriver::Normalise(GAIN level) const
{
    const int bottom = mBottomOfMeter.load();
    const int top = mTopOfMeter.load();
    // A range that spans nothing shows nothing rather than dividing by zero.
    if (top <= bottom)
        return 0.0f;
    const int clamped = std::clamp(int(level), bottom, top);
    return float(clamped - bottom) / float(top - bottom);
}

template <typename F>
void cQtSignalSlotMeterDriver::Announce(F&& announce)
{
    if (QThread::currentThread() == thread())
        announce();
    else
        QMetaObject::invokeMethod(this, std::forward<F>(announce), Qt::QueuedConnection);
}

void cQtSignalSlotMeterDriver::SetMeterValues(GAIN level, GAIN peak)
{
    const bool levelChanged = mValue.exchange(level) != level;
    // The net object may report a peak below the level it reports with it.
    const GAIN shownPeak = std::max(peak, level);
    const bool peakChanged = mPeak.exchange(shownPeak) != shownPeak;
    if (!levelChanged && !peakChanged)
        return;
    Announce([this, level, levelChanged, peakChanged]() {
        if (levelChanged)
        {
            emit ValueChanged(int(level));
            emit ValueChanged(Normalise(level));
            emit ValueChanged();
        }
        if (peakChanged)
            emit PeakChanged();
    });
}

void cQtSignalSlotMeterDriver::AttackStepChanged(GAIN step)
{
    cMeterDisplayDriverBase::SetRiseStep(step);
    Announce([this]() { emit attackStepChanged(); });
}

void cQtSignalSlotMeterDriver::DecayStepChanged(GAIN step)
{
    cMeterDisplayDriverBase::SetFallStep(step);
    Announce([this]() { emit decayStepChanged(); });
}

void cQtSignalSlotMeterDriver::setBottomOfMeter(GAIN BottomOfMeter)
{
    if (mBottomOfMeter.exchange(BottomOfMeter) == BottomOfMeter)
        return;
    emit BottomOfMeterChanged(BottomOfMeter);
}

void cQtSignalSlotMeterDriver::setTopOfMeter(GAIN TopOfMeter)
{
    if (mTopOfMeter.exchange(TopOfMeter) == TopOfMeter)
        return;
    emit TopOfMeterChanged(TopOfMeter);
}

void cQtSignalSlotMeterDriver::setAttackStep(GAIN step)
{
    {
        // The net object's steps change under the registry lock only.
        cRegistryLocker lock;
        if (step == GetRiseStep())
            return;
        cMeterDisplayDriverBase::SetRiseStep(step);
        if (mMeterNet != nullptr)
            mMeterNet->SetRiseStep(step);
    }
    emit attackStepChanged();
}

void cQtSignalSlotMeterDriver::setDecayStep(GAIN step)
{
    {
        cRegistryLocker lock;
        if (step == GetFallStep())
            return;
        cMeterDisplayDriverBase::SetFallStep(step);
        if (mMeterNet != nullptr)
            mMeterNet->SetFallStep(step);
    }
    emit decayStepChanged();
}

void cQtSignalSlotMeterDriver::resetMeterBallistics()
{
    cRegistryLocker lock;
    if (mMeterNet != nullptr)
        mMeterNet->ResetBallistics();
}
