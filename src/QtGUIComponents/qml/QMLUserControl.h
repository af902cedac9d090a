#pragma once

#include "JXNet/Core/JXTypes.h"
#include "QtGUIComponents/JXNetDrivers/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/ControlData.h"

#include <QObject>

// The non-visual side of a QML control that the screen's hardware encoder can take over: it
// keeps the connected state and the connected look, passes connection requests to the
// screen's external controller manager and announces its own deletion. QML gets instances as
// properties; the type is not creatable from QML.
class cQMLUserControl : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(bool displayAsConnected READ displayAsConnected NOTIFY displayAsConnectedChanged)
public:
    explicit cQMLUserControl(const cControlData& controlData, QObject* parent = nullptr);
    ~cQMLUserControl() override;

    bool displayAsConnected() const { return mDisplayAsConnected; }
    bool IsConnectedToExternalControl() const { return mConnectedToExternalControl; }

signals:
    void ToggleConnection();
    void ConnectionRequested();
    void DisconnectionRequested();
    void ConnectionChanged(bool ConnectedToExternalControl);
    void PositionChanged(float Position);
    void RequestShow();
    void RequestHide();
    void AboutToBeDeleted();
    void displayAsConnectedChanged(bool arg);

public slots:
    // Called back by the external controller manager.
    void ConnectedToExternalControl();
    void DisconnectedFromExternalControl();
    // The look alone, without a connection.
    void DisplayAsConnectedToExternalControl();
    void DisplayAsDisconnectedFromExternalControl();
    void PublicToggleConnection();
    void PublicRequestConnection();
    void PublicRequestDisconnection();
    void RequestToggleExternalControl(const char* ObjectName, UWORD ValueParameter, UWORD RangeParameter,
                                      eControlType ControlType);

protected:
    bool mConnectedToExternalControl = false;
    bool mDisplayAsConnected = false;
    bool mConnectionBlocked = false;
    // A toggle may only connect, never disconnect.
    bool mConnectOnlyToggle = false;

private:
    void SetDisplayAsConnected(bool connected);
};
