#pragma once

#include "QtGUIComponents/JXNetDrivers/InfiniteDeltaDriver.h"
#include "QtGUIComponents/Widgets/ControlData.h"

#include <QObject>

class cExternalControllerManagerBase;
class cInfiniteRotaryWidget;

// Gives an endless rotary a delta parameter, so an encoder or another object can turn it,
// and lets the user hand it to the screen's encoder.
class cInfiniteDeltaDriverQObject : public QObject, public cInfiniteDeltaDriver, public cControlData
{
    Q_OBJECT
public:
    cInfiniteDeltaDriverQObject(cInfiniteRotaryWidget* rotary, const char* name, const cControlData& controlData);
    ~cInfiniteDeltaDriverQObject() override;

    void DeltaReceived(SWORD delta) override;

    // Not owned; null until a screen with an encoder sets it.
    void SetManager(cExternalControllerManagerBase* manager) { mManager = manager; }

public slots:
    void ToggleConnection();
    void ConnectionRequested();
    void DisconnectionRequested();

private:
    cInfiniteRotaryWidget* mRotary;
    cExternalControllerManagerBase* mManager = nullptr;
};
