#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/QT/ThreadWorker.h"

class QTimer;
class cNetworkConnection;

// Counts down each watched link's time-to-live; heartbeats refill it, silence drops the link.
class cLostCommsReceiverWorker : public cThreadWorker
{
    Q_OBJECT
public:
    static constexpr UWORD kConnections = 70;

    cLostCommsReceiverWorker(cNetworkConnection* table, int periodMs, UBYTE timeToLive, UBYTE warningLevel);

signals:
    void UnitLowTTLWarning(UWORD id, bool warning);

public slots:
    void TimerFired();
    void ReceivedMessageSlot(UWORD id);
    void NewUDPConnectionSlot(UWORD id);
    void ConnectionClosedSlot(UWORD id);

protected slots:
    void InitOnThread() override;

private:
    void LogLostComms(UWORD id);

    cNetworkConnection* mTable;
    int mPeriodMs;
    UBYTE mInitialTimeToLive;
    UBYTE mWarningLevel;
    QTimer* mTimer = nullptr;
    UBYTE mTimeToLive[kConnections] = {};
    bool mWarning[kConnections] = {};
};
