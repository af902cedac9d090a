#include "QtGUIComponents/JXNetDrivers/MeterWidgetDriverWrapper.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/MeterNet.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "QtGUIComponents/JXNetDrivers/MeterLinkPath.h"
#include "QtGUIComponents/JXNetDrivers/MeterWidgetDisplayDriver.h"
#include "QtGUIComponents/Widgets/MeterWidgetBase.h"

#include <cstring>

namespace
{
// Shown levels rise at once and fall 1.5 dB per received level.
constexpr SWORD kMeterAttackStep = 0x7FFF;
constexpr SWORD kMeterDecayStep = -384;
} // namespace

cMeterWidgetDriverWrapper::cMeterWidgetDriverWrapper(cMeterWidgetBase* meter, const char* name)
    : QObject(meter)
    , mMeterWidget(meter)
{
    const QString text = QString::fromLatin1(name != nullptr ? name : "");
    meter->SetSquishName(QStringLiteral("MeterWidgetBase:") + text);
    setObjectName(QStringLiteral("cMeterWidgetDriverWrapper:") + text);
    LockRegistry();
    mDisplayDriver = new cMeterWidgetDisplayDriver(meter, name, kMeterAttackStep, kMeterDecayStep, false, 0);
    UnlockRegistry();
    connect(meter, &cMeterWidgetBase::AboutToBeDeleted, this, &cMeterWidgetDriverWrapper::MeterWidgetAboutToBeDeleted,
            Qt::DirectConnection);
}

cMeterWidgetDriverWrapper::~cMeterWidgetDriverWrapper()
{
    DeleteDriver();
}

void cMeterWidgetDriverWrapper::DeleteDriver()
{
    LockRegistry();
    delete mDisplayDriver;
    mDisplayDriver = nullptr;
    UnlockRegistry();
}

void cMeterWidgetDriverWrapper::MeterWidgetAboutToBeDeleted()
{
    DeleteDriver();
    mMeterWidget = nullptr;
    disconnect(sender(), nullptr, this, nullptr);
}

void cMeterWidgetDriverWrapper::Link(const char* sourcePath, UWORD sourceParameter, UBYTE remove)
{
    if (mMeterWidget == nullptr || mDisplayDriver == nullptr)
        return;
    if (!mMeterWidget->IsSetUp())
    {
        LogError(JX_HERE, "Don't attempt to Link() before Setup()");
        return;
    }
    if (!IsUsableMeterLinkPath(sourcePath, "Link"))
        return;
    // The path may be our own stored one (Unlink), which the removal below rewrites.
    char path[sizeof(mLinkedPath)];
    strncpy(path, sourcePath, sizeof(path) - 1);
    path[sizeof(path) - 1] = '\0';

    if (remove == 0)
        Unlink();
    const UWORD destination = mMeterWidget->UsesLevelAndPeakParameter() ? M_METER_LEVEL_AND_PEAK : M_METER_LEVEL;
    const char* own = mDisplayDriver->GetNetObjectName();
    QueueParameterLink(path, sourceParameter, own != nullptr ? own : "", destination, false, remove != 0, false);
    if (remove == 0)
    {
        memcpy(mLinkedPath, path, sizeof(mLinkedPath));
        mLinkedParameter = sourceParameter;
        mLinked = true;
    }
    else
    {
        mLinked = false;
        mLinkedParameter = 0;
        ResetMeter();
    }
    mMeterWidget->SetLinked(remove == 0);
}

void cMeterWidgetDriverWrapper::Unlink()
{
    if (mLinked)
        Link(mLinkedPath, mLinkedParameter, 255);
}

const char* cMeterWidgetDriverWrapper::GetNetObjectName() const
{
    return mDisplayDriver != nullptr ? mDisplayDriver->GetNetObjectName() : nullptr;
}

void cMeterWidgetDriverWrapper::SetBallistics(SWORD attackStep, SWORD decayStep)
{
    if (mDisplayDriver != nullptr)
        mDisplayDriver->SetBallistics(attackStep, decayStep);
}

void cMeterWidgetDriverWrapper::SetAttackStep(SWORD attackStep)
{
    if (mDisplayDriver != nullptr)
        mDisplayDriver->SetAttackStep(attackStep);
}

void cMeterWidgetDriverWrapper::SetDecayStep(SWORD decayStep)
{
    if (mDisplayDriver != nullptr)
        mDisplayDriver->SetDecayStep(decayStep);
}

void cMeterWidgetDriverWrapper::ResetMeter()
{
    if (mDisplayDriver != nullptr)
        mDisplayDriver->ResetMeter();
}
