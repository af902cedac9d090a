#include "QtGUIComponents/JXNetDrivers/InfiniteDeltaDriverQObject.h"

#include "JXNet/Core/NetObjct.h"
#include "QtGUIComponents/JXNetDrivers/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/ControlContext.h"
#include "QtGUIComponents/Widgets/InfiniteRotaryWidget.h"

namespace
{
constexpr int kRotaryDragDisabled = 0x1;
} // namespace

cInfiniteDeltaDriverQObject::cInfiniteDeltaDriverQObject(cInfiniteRotaryWidget* rotary, const char* name,
                                                         const cControlData& controlData)
    : QObject(rotary)
    , cInfiniteDeltaDriver(name)
    , cControlData(controlData)
    , mRotary(rotary)
{
    if (mControlContext != nullptr)
        mRotary->SetDragDisabled((mControlContext->mWidgetFlags & kRotaryDragDisabled) != 0);
    mRotary->setObjectName(QString::fromLatin1(name));
    connect(mRotary, &cInfiniteRotaryWidget::ToggleConnection, this, &cInfiniteDeltaDriverQObject::ToggleConnection);
    connect(mRotary, &cInfiniteRotaryWidget::ConnectionRequested, this,
            &cInfiniteDeltaDriverQObject::ConnectionRequested);
    connect(mRotary, &cInfiniteRotaryWidget::DisconnectionRequested, this,
            &cInfiniteDeltaDriverQObject::DisconnectionRequested);
}

cInfiniteDeltaDriverQObject::~cInfiniteDeltaDriverQObject()
{
    if (mManager != nullptr)
        mManager->WidgetDeleted(mRotary);
}

void cInfiniteDeltaDriverQObject::DeltaReceived(SWORD delta)
{
    mRotary->Turn(delta);
}

void cInfiniteDeltaDriverQObject::ConnectionRequested()
{
    if (mManager != nullptr && !mRotary->IsConnected() && mAudioObject != nullptr)
        mManager->ConnectWidget(mRotary, mAudioObject->GetObjectName(), PARAMETER_BASE, 0, DELTA_CONTROL);
}

void cInfiniteDeltaDriverQObject::ToggleConnection()
{
    if (!mRotary->IsConnected())
        ConnectionRequested();
    else if (mManager != nullptr)
        mManager->DisconnectWidget(mRotary);
}

void cInfiniteDeltaDriverQObject::DisconnectionRequested()
{
    if (mManager != nullptr && mRotary->IsConnected())
        mManager->DisconnectWidget(mRotary);
}
