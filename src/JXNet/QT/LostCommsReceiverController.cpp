#include "JXNet/QT/LostCommsReceiverController.h"

#include "JXNet/QT/LostCommsReceiverWorker.h"

cLostCommsReceiverController::cLostCommsReceiverController(cNetworkConnection* table, int periodMs,
                                                           UBYTE timeToLive, UBYTE warningLevel)
    : cThreadController(QThread::LowestPriority)
{
    cLostCommsReceiverWorker* worker = new cLostCommsReceiverWorker(table, periodMs, timeToLive, warningLevel);
    connect(this, &cLostCommsReceiverController::ReceivedMessageSignal, worker,
            &cLostCommsReceiverWorker::ReceivedMessageSlot, Qt::QueuedConnection);
    connect(this, &cLostCommsReceiverController::NewUDPConnectionSignal, worker,
            &cLostCommsReceiverWorker::NewUDPConnectionSlot, Qt::QueuedConnection);
    connect(this, &cLostCommsReceiverController::ConnectionClosedSignal, worker,
            &cLostCommsReceiverWorker::ConnectionClosedSlot, Qt::QueuedConnection);
    // Relayed as emitted, on the watcher's thread; receivers choose how to take it.
    connect(worker, &cLostCommsReceiverWorker::UnitLowTTLWarning, this,
            &cLostCommsReceiverController::UnitLowTTLWarning, Qt::DirectConnection);
    Start(worker);
}
