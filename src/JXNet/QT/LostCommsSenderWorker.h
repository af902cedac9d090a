#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/QT/ThreadWorker.h"

class QTimer;
class cNetworkConnection;

// Sends the one-byte heartbeat on the UDP side of every active link each period.
class cLostCommsSenderWorker : public cThreadWorker
{
    Q_OBJECT
public:
    static constexpr UWORD kConnections = 70;
    static constexpr UBYTE kHeartbeat = 0x03;

    cLostCommsSenderWorker(cNetworkConnection* table, int periodMs);

public slots:
    void TimerFired();
    void NewUDPConnectionSlot(UWORD id);
    void ConnectionClosedSlot(UWORD id);

protected slots:
    void InitOnThread() override;

private:
    cNetworkConnection* mTable;
    int mPeriodMs;
    QTimer* mTimer = nullptr;
    bool mActive[kConnections] = {};
};
