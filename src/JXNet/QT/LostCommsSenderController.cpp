#include "JXNet/QT/LostCommsSenderController.h"

#include "JXNet/QT/LostCommsSenderWorker.h"

cLostCommsSenderController::cLostCommsSenderController(cNetworkConnection* table, int periodMs)
    : cThreadController(QThread::HighPriority)
{
    cLostCommsSenderWorker* worker = new cLostCommsSenderWorker(table, periodMs);
    connect(this, &cLostCommsSenderController::NewUDPConnectionSignal, worker,
            &cLostCommsSenderWorker::NewUDPConnectionSlot, Qt::QueuedConnection);
    connect(this, &cLostCommsSenderController::ConnectionClosedSignal, worker,
            &cLostCommsSenderWorker::ConnectionClosedSlot, Qt::QueuedConnection);
    Start(worker);
}
