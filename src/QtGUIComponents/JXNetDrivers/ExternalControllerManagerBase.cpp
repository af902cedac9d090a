#include "QtGUIComponents/JXNetDrivers/ExternalControllerManagerBase.h"

#include "JXNet/Core/ContCtrl.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"

namespace
{
constexpr UBYTE kFlagSet = 255;

void QueueLink(const char* sourcePath, UWORD sourceParameter, const char* destinationPath,
               UWORD destinationParameter, UBYTE sync, UBYTE remove, bool bidirectional)
{
    cSystemBuilder* builder = GetSystemBuilder();
    if (builder == nullptr)
    {
        LogError(JX_HERE, "No system builder for the link %s -> %s", sourcePath ? sourcePath : "",
                 destinationPath ? destinationPath : "");
        return;
    }
    sParameterLinkingCommand command(sourcePath, sourceParameter, destinationPath, destinationParameter,
                                     bidirectional, false, false);
    command.mSync = sync;
    command.mRemove = remove;
    builder->AddLinkCommandToList(command, bidirectional);
}
} // namespace

cExternalControllerManagerBase::cExternalControllerManagerBase() : QObject(nullptr)
{
}

void cExternalControllerManagerBase::QueueRemovals()
{
    const char* external = GetExternalControllerPath();
    if (mRangeParameter != 0)
        QueueLink(mObjectName, mRangeParameter, external, M_CONTINUOUS_CONTROLLER_RANGE, 0, kFlagSet, false);
    QueueLink(mObjectName, mValueParameter, external, mExternalParameter, 0, kFlagSet, true);
}

void cExternalControllerManagerBase::DetachFromWidget()
{
    disconnect(this, &cExternalControllerManagerBase::ConnectedToExternalControlSignal, mWidget, nullptr);
    disconnect(this, &cExternalControllerManagerBase::DisconnectedFromExternalControlSignal, mWidget, nullptr);
    disconnect(mWidget, &QObject::destroyed, this, &cExternalControllerManagerBase::WidgetDeleted);
}

void cExternalControllerManagerBase::Clear()
{
    mWidget = nullptr;
    mObjectName = nullptr;
    mValueParameter = 0;
    mRangeParameter = 0;
    mExternalParameter = 0;
}

void cExternalControllerManagerBase::ConnectWidget(QObject* Object, const char* ObjectName, UWORD ValueParameter,
                                                   UWORD RangeParameter, eControlType ControlType)
{
    if (mWidget != nullptr)
    {
        QueueRemovals();
        emit DisconnectedFromExternalControlSignal();
        DetachFromWidget();
    }
    mWidget = Object;
    mObjectName = ObjectName;
    mValueParameter = ValueParameter;
    mRangeParameter = RangeParameter;

    if (Object != nullptr)
    {
        connect(this, SIGNAL(ConnectedToExternalControlSignal()), Object, SLOT(ConnectedToExternalControl()));
        connect(this, SIGNAL(DisconnectedFromExternalControlSignal()), Object,
                SLOT(DisconnectedFromExternalControl()));
        connect(Object, &QObject::destroyed, this, &cExternalControllerManagerBase::WidgetDeleted);
    }

    const char* external = GetExternalControllerPath();
    if (RangeParameter != 0)
        QueueLink(ObjectName, RangeParameter, external, M_CONTINUOUS_CONTROLLER_RANGE, kFlagSet, 0, false);

    UBYTE sync = 0;
    switch (ControlType)
    {
    case CONTINUOUS_CONTROL:
        mExternalParameter = M_CONTINUOUS_CONTROLLER_VALUE;
        sync = kFlagSet;
        break;
    case DELTA_CONTROL:
        mExternalParameter = M_CONTINUOUS_CONTROLLER_DELTA;
        break;
    default:
        mExternalParameter = 0;
        LogError(JX_HERE, "Unhandled eControlType");
        break;
    }
    QueueLink(ObjectName, ValueParameter, external, mExternalParameter, sync, 0, true);

    emit ConnectedToExternalControlSignal();
}

void cExternalControllerManagerBase::DisconnectWidget(QObject* Object)
{
    if (Object == nullptr || Object != mWidget)
    {
        LogError(JX_HERE, "Attempt to disconnect widget which is not currently connected");
        const QByteArray name = Object != nullptr ? Object->objectName().toLocal8Bit() : QByteArray("NULL");
        LogError(JX_HERE, "Object: \"%s\"", name.constData());
        return;
    }
    QueueRemovals();
    emit DisconnectedFromExternalControlSignal();
    DetachFromWidget();
    Clear();
}

void cExternalControllerManagerBase::WidgetDeleted(QObject* Widget)
{
    if (Widget == nullptr || Widget != mWidget)
        return;
    DetachFromWidget();
    Clear();
}

void cExternalControllerManagerBase::DisconnectWidgetIfCurrent(QObject* Object)
{
    if (mWidget != nullptr && mWidget == Object)
        DisconnectWidget(Object);
}

void cExternalControllerManagerBase::DisconnectCurrentWidget()
{
    if (mWidget != nullptr)
        DisconnectWidget(mWidget);
}
