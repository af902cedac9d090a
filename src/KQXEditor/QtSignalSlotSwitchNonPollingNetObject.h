#pragma once

#include "JXNet/Core/NetObjct.h"

#include <QList>
#include <QMutex>

class cQtSignalSlotSwitchNonPollingDriver;

// The net side of a QML switch: sends each value set on the QML side once, at the next
// tick, and hands values from the network to the driver.
class cQtSignalSlotSwitchNonPollingNetObject : public cNetObject
{
public:
    static constexpr UWORD M_SWITCH_VALUE = PARAMETER_BASE;

    cQtSignalSlotSwitchNonPollingNetObject(const char* name, cQtSignalSlotSwitchNonPollingDriver* driver);
    ~cQtSignalSlotSwitchNonPollingNetObject() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void QueueValue(UBYTE value);

private:
    cQtSignalSlotSwitchNonPollingDriver* mDriver;
    QList<UBYTE> mPendingValues;
    QMutex mPendingMutex;
};
