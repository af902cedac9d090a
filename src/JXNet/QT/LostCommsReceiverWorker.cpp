#include "JXNet/QT/LostCommsReceiverWorker.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/QT/NetworkConnection.h"

#include <QTimer>

cLostCommsReceiverWorker::cLostCommsReceiverWorker(cNetworkConnection* table, int periodMs, UBYTE timeToLive,
                                                   UBYTE warningLevel)
    : mTable(table)
    , mPeriodMs(periodMs)
    , mInitialTimeToLive(timeToLive)
    , mWarningLevel(warningLevel)
{
    // The warning crosses threads.
    qRegisterMetaType<UWORD>("UWORD");
}

void cLostCommsReceiverWorker::InitOnThread()
{
    mTimer = new QTimer(this);
    connect(mTimer, &QTimer::timeout, this, &cLostCommsReceiverWorker::TimerFired);
    mTimer->start(mPeriodMs);
}

void cLostCommsReceiverWorker::NewUDPConnectionSlot(UWORD id)
{
    if (id < 1 || id > kConnections)
        return;
    if (mTimeToLive[id - 1] != 0)
    {
        LogError(JX_HERE, "Lost Comms Receiver Unit Already in Use, ConnectionId %d", id);
        return;
    }
    mTimeToLive[id - 1] = mInitialTimeToLive;
}

void cLostCommsReceiverWorker::ReceivedMessageSlot(UWORD id)
{
    if (id >= 1 && id <= kConnections && mTimeToLive[id - 1] != 0)
        mTimeToLive[id - 1] = mInitialTimeToLive;
}

void cLostCommsReceiverWorker::ConnectionClosedSlot(UWORD id)
{
    // The warning flag stays, so the next link on this id clears it at its first tick.
    if (id >= 1 && id <= kConnections)
        mTimeToLive[id - 1] = 0;
}

void cLostCommsReceiverWorker::TimerFired()
{
    for (UWORD id = 1; id <= kConnections; ++id)
    {
        UBYTE& timeToLive = mTimeToLive[id - 1];
        if (timeToLive == 0)
            continue;
        --timeToLive;
        bool& warning = mWarning[id - 1];
        if (!warning && timeToLive <= mWarningLevel)
        {
            warning = true;
            emit UnitLowTTLWarning(id, true);
        }
        else if (warning && timeToLive > mWarningLevel)
        {
            warning = false;
            emit UnitLowTTLWarning(id, false);
        }
        if (timeToLive == 0)
        {
            LogLostComms(id);
            mTable->DropLostConnection(id);
        }
    }
}

void cLostCommsReceiverWorker::LogLostComms(UWORD id)
{
    const std::string text = "Communication lost to unit - " + mTable->GetDescription(id);
    LogEvent(JX_HERE, "%s", text.c_str());
}
