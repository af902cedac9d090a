#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QObject>

// How a widget is tied to a screen's external encoder.
enum eControlType : int
{
    CONTINUOUS_CONTROL = 0, // the encoder's value (and range, when given) follow the widget
    DELTA_CONTROL = 1,      // the encoder's turns arrive as deltas
};

// Connects at most one widget of a touch screen to the screen's hardware encoder by queuing
// parameter links between the widget driver's net object and the encoder's net object. A
// derived manager per screen type names the encoder.
class cExternalControllerManagerBase : public QObject
{
    Q_OBJECT
public:
    cExternalControllerManagerBase();
    ~cExternalControllerManagerBase() override = default;

    virtual const char* GetExternalControllerPath() = 0;

    void DisconnectWidgetIfCurrent(QObject* Object);
    void DisconnectCurrentWidget();

    QObject* GetConnectedWidget() const { return mWidget; }

signals:
    void ConnectedToExternalControlSignal();
    void DisconnectedFromExternalControlSignal();

public slots:
    virtual void ConnectWidget(QObject* Object, const char* ObjectName, UWORD ValueParameter, UWORD RangeParameter,
                               eControlType ControlType);
    virtual void DisconnectWidget(QObject* Object);
    // Also called by the drivers from their destructors, so it is public.
    void WidgetDeleted(QObject* Widget);

private:
    void QueueRemovals();
    void DetachFromWidget();
    void Clear();

    QObject* mWidget = nullptr;
    // Not copied: the driver's net-object name, which lives as long as the widget's driver.
    const char* mObjectName = nullptr;
    UWORD mValueParameter = 0;
    UWORD mRangeParameter = 0;
    UWORD mExternalParameter = 0;
};
