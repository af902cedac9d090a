#pragma once

#include "QtGUIComponents/JXNetDrivers/UserControlCCDeltaDriver.h"

#include <QObject>
#include <atomic>

class cExternalControllerManagerBase;
class cListboxWidget;

// Publishes a list box's selection as a 16-bit controller value spread over the whole list,
// and steps it entry by entry for an encoder's deltas.
class cListboxCCDeltaDriverQObject : public QObject, public cUserControlCCDeltaDriver
{
    Q_OBJECT
public:
    // The manager (null when the list is never offered to the screen's encoder) is not owned.
    cListboxCCDeltaDriverQObject(cListboxWidget* list, const char* name, cExternalControllerManagerBase* manager);
    ~cListboxCCDeltaDriverQObject() override;

    // Dispatch thread.
    void ApplyDelta(SWORD delta) override;

public slots:
    void ToggleConnection();
    void ConnectionRequested();
    void DisconnectionRequested();

private:
    cListboxWidget* mList;
    cExternalControllerManagerBase* mManager;
};
