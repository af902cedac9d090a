#include "QtGUIComponents/qml/QMLUserControl.h"

cQMLUserControl::cQMLUserControl(const cControlData& controlData, QObject* parent)
    : QObject(parent)
    , cControlData(controlData)
{
}

cQMLUserControl::~cQMLUserControl()
{
    // First, so that whoever holds this control lets go while it is still whole.
    emit AboutToBeDeleted();
}

void cQMLUserControl::SetDisplayAsConnected(bool connected)
{
    if (mDisplayAsConnected == connected)
        return;
    mDisplayAsConnected = connected;
    emit displayAsConnectedChanged(connected);
}

void cQMLUserControl::ConnectedToExternalControl()
{
    if (mConnectedToExternalControl)
        return;
    mConnectedToExternalControl = true;
    SetDisplayAsConnected(true);
    emit ConnectionChanged(true);
}

void cQMLUserControl::DisconnectedFromExternalControl()
{
    if (!mConnectedToExternalControl)
        return;
    mConnectedToExternalControl = false;
    SetDisplayAsConnected(false);
    emit ConnectionChanged(false);
}

void cQMLUserControl::DisplayAsConnectedToExternalControl()
{
    SetDisplayAsConnected(true);
}

void cQMLUserControl::DisplayAsDisconnectedFromExternalControl()
{
    SetDisplayAsConnected(false);
}

void cQMLUserControl::PublicToggleConnection()
{
    if (!IsExternalControlEnabled() || (mConnectOnlyToggle && mConnectedToExternalControl) || mConnectionBlocked)
        return;
    emit ToggleConnection();
}

void cQMLUserControl::PublicRequestConnection()
{
    if (!IsExternalControlEnabled() || mConnectionBlocked)
        return;
    emit ConnectionRequested();
}

void cQMLUserControl::PublicRequestDisconnection()
{
    if (!IsExternalControlEnabled())
        return;
    emit DisconnectionRequested();
}

void cQMLUserControl::RequestToggleExternalControl(const char* ObjectName, UWORD ValueParameter,
                                                   UWORD RangeParameter, eControlType ControlType)
{
    cExternalControllerManagerBase* manager = GetExternalControllerManager();
    if (manager == nullptr)
        return;
    if (mConnectedToExternalControl)
        manager->DisconnectWidget(this);
    else
        manager->ConnectWidget(this, ObjectName, ValueParameter, RangeParameter, ControlType);
}
