#include "JXNet/QT/LostCommsSenderWorker.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/QT/NetworkConnection.h"

#include <QTimer>

cLostCommsSenderWorker::cLostCommsSenderWorker(cNetworkConnection* table, int periodMs)
    : mTable(table)
    , mPeriodMs(periodMs)
{
}

void cLostCommsSenderWorker::InitOnThread()
{
    mTimer = new QTimer(this);
    connect(mTimer, &QTimer::timeout, this, &cLostCommsSenderWorker::TimerFired);
    mTimer->start(mPeriodMs);
}

void cLostCommsSenderWorker::NewUDPConnectionSlot(UWORD id)
{
    if (id < 1 || id > kConnections)
        return;
    if (mActive[id - 1])
    {
        LogError(JX_HERE, "Lost Comms Sender already active, ConnectionId %d", id);
        return;
    }
    mActive[id - 1] = true;
}

void cLostCommsSenderWorker::ConnectionClosedSlot(UWORD id)
{
    if (id >= 1 && id <= kConnections)
        mActive[id - 1] = false;
}

void cLostCommsSenderWorker::TimerFired()
{
    const UBYTE payload = kHeartbeat;
    for (UWORD id = 1; id <= kConnections; ++id)
        if (mActive[id - 1])
            mTable->QueueUtilDatagram(&payload, 1, id);
}
