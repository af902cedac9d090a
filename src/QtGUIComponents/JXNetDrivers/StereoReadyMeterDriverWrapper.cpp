#include "QtGUIComponents/JXNetDrivers/StereoReadyMeterDriverWrapper.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/MeterNet.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "QtGUIComponents/JXNetDrivers/MeterLinkPath.h"
#include "QtGUIComponents/JXNetDrivers/MeterWidgetDisplayDriver.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterContainer.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr SWORD kMeterAttackStep = 0x7FFF;
constexpr SWORD kMeterDecayStep = -384;
} // namespace

cStereoReadyMeterDriverWrapper::cStereoReadyMeterDriverWrapper(cStereoReadyMeterContainer* container,
                                                               const char* name)
    : QObject(container)
    , mContainer(container)
    , mStereo(container->IsStereo())
{
    const char* base = name != nullptr ? name : "";
    char leftName[160];
    char rightName[160];
    snprintf(leftName, sizeof(leftName), "%s%s", base, "L-M Ch");
    snprintf(rightName, sizeof(rightName), "%s%s", base, "R Ch");
    LockRegistry();
    mLeftDriver = new cMeterWidgetDisplayDriver(container->GetLeftMeter(), leftName, kMeterAttackStep,
                                                kMeterDecayStep, false, 0);
    mRightDriver = new cMeterWidgetDisplayDriver(container->GetRightMeter(), rightName, kMeterAttackStep,
                                                 kMeterDecayStep, false, 0);
    UnlockRegistry();
    connect(container, &cStereoReadyMeterContainer::AboutToBeDeleted, this,
            &cStereoReadyMeterDriverWrapper::MeterWidgetAboutToBeDeleted, Qt::DirectConnection);
}

cStereoReadyMeterDriverWrapper::~cStereoReadyMeterDriverWrapper()
{
    DeleteDrivers();
}

void cStereoReadyMeterDriverWrapper::DeleteDrivers()
{
    LockRegistry();
    delete mLeftDriver;
    mLeftDriver = nullptr;
    delete mRightDriver;
    mRightDriver = nullptr;
    UnlockRegistry();
}

void cStereoReadyMeterDriverWrapper::MeterWidgetAboutToBeDeleted()
{
    DeleteDrivers();
    mContainer = nullptr;
    disconnect(sender(), nullptr, this, nullptr);
}

cStereoReadyMeterDriverWrapper::sSide cStereoReadyMeterDriverWrapper::Left()
{
    return {mContainer != nullptr ? mContainer->GetLeftMeter() : nullptr, mLeftDriver, mLeftPath, mLeftParameter,
            mLeftLinked};
}

cStereoReadyMeterDriverWrapper::sSide cStereoReadyMeterDriverWrapper::Right()
{
    return {mContainer != nullptr ? mContainer->GetRightMeter() : nullptr, mRightDriver, mRightPath,
            mRightParameter, mRightLinked};
}

void cStereoReadyMeterDriverWrapper::LinkSide(const sSide& side, const char* sourcePath, UWORD sourceParameter,
                                              UBYTE remove)
{
    if (side.mMeter == nullptr || side.mDriver == nullptr)
        return;
    if (!side.mMeter->IsSetUp())
    {
        LogError(JX_HERE, "Don't attempt to Link() before Setup()");
        return;
    }
    if (!IsUsableMeterLinkPath(sourcePath, "Link"))
        return;
    char path[128];
    strncpy(path, sourcePath, sizeof(path) - 1);
    path[sizeof(path) - 1] = '\0';

    const UWORD destination = side.mMeter->UsesLevelAndPeakParameter() ? M_METER_LEVEL_AND_PEAK : M_METER_LEVEL;
    const char* own = side.mDriver->GetNetObjectName();
    QueueParameterLink(path, sourceParameter, own != nullptr ? own : "", destination, false, remove != 0, false);
    if (remove == 0)
    {
        memcpy(side.mPath, path, sizeof(path));
        side.mParameter = sourceParameter;
        side.mLinked = true;
    }
    else
    {
        side.mLinked = false;
        side.mParameter = 0;
        side.mDriver->ResetMeter();
    }
    side.mMeter->SetLinked(remove == 0);
}

void cStereoReadyMeterDriverWrapper::LinkLeft(const char* sourcePath, UWORD sourceParameter, UBYTE remove)
{
    LinkSide(Left(), sourcePath, sourceParameter, remove);
}

void cStereoReadyMeterDriverWrapper::LinkRight(const char* sourcePath, UWORD sourceParameter, UBYTE remove)
{
    LinkSide(Right(), sourcePath, sourceParameter, remove);
}

void cStereoReadyMeterDriverWrapper::Link(const char* sourcePath, UWORD leftParameter, UWORD rightParameter,
                                          UBYTE remove, bool keepLinks)
{
    if (remove == 0)
        Unlink();
    mKeepLinks = keepLinks;
    LinkLeft(sourcePath, leftParameter, remove);
    if (rightParameter != 0)
        LinkRight(sourcePath, rightParameter, remove);
}

void cStereoReadyMeterDriverWrapper::Unlink()
{
    if (mLeftLinked)
        LinkLeft(mLeftPath, mLeftParameter, 255);
    if (mRightLinked)
        LinkRight(mRightPath, mRightParameter, 255);
}

void cStereoReadyMeterDriverWrapper::SetStereo(bool stereo)
{
    if (stereo == mStereo)
        return;
    mStereo = stereo;
    if (!mKeepLinks)
        Unlink();
    if (mContainer != nullptr)
        mContainer->SetStereo(stereo);
}

const char* cStereoReadyMeterDriverWrapper::GetNetObjectName() const
{
    return mLeftDriver != nullptr ? mLeftDriver->GetNetObjectName() : nullptr;
}
