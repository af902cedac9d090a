#include "JXNet/QT/ConnectionThreadControllerBase.h"

#include "JXNet/QT/ConnectionThreadWorkerBase.h"
#include "JXNet/QT/ThreadHandOff.h"

#include <QCoreApplication>

cConnectionThreadControllerBase::cConnectionThreadControllerBase(QThread::Priority priority)
    : cThreadController(priority)
{
    // The relayed disconnect signal crosses threads with its id.
    static const int registered = qRegisterMetaType<UWORD>("UWORD");
    (void)registered;
}

cConnectionThreadControllerBase::~cConnectionThreadControllerBase()
{
    // From here on the forwarders answer with neutral values; the base ends the thread.
    mWorker.store(nullptr);
}

void cConnectionThreadControllerBase::StartWorker(cConnectionThreadWorkerBase* worker)
{
    if (worker != nullptr && !IsStarted())
    {
        connect(worker, &cConnectionThreadWorkerBase::ConnectionThreadDisconnected, this,
                &cConnectionThreadControllerBase::ConnectionThreadDisconnected);
        mWorker.store(worker);
    }
    Start(worker);
}

UWORD cConnectionThreadControllerBase::GetConnectionId() const
{
    cConnectionThreadWorkerBase* worker = GetWorker();
    return worker != nullptr ? worker->GetConnectionId() : 0xFFFF;
}

std::string cConnectionThreadControllerBase::GetHostName() const
{
    cConnectionThreadWorkerBase* worker = GetWorker();
    return worker != nullptr ? worker->GetHostName() : std::string();
}

std::string cConnectionThreadControllerBase::GetDescription() const
{
    cConnectionThreadWorkerBase* worker = GetWorker();
    return worker != nullptr ? worker->GetDescription() : std::string();
}

QHostAddress cConnectionThreadControllerBase::GetTCPPeerAddress() const
{
    cConnectionThreadWorkerBase* worker = GetWorker();
    return worker != nullptr ? worker->GetTCPPeerAddress() : QHostAddress();
}

void cConnectionThreadControllerBase::QueueReliable(const cJXNetMessage& message)
{
    if (cConnectionThreadWorkerBase* worker = GetWorker())
        worker->QueueReliable(message);
}

void cConnectionThreadControllerBase::QueueDatagram(const cJXNetMessage& message)
{
    if (cConnectionThreadWorkerBase* worker = GetWorker())
        worker->QueueDatagram(message);
}

void cConnectionThreadControllerBase::QueueUtilDatagram(const UBYTE* payload, UWORD length)
{
    if (cConnectionThreadWorkerBase* worker = GetWorker())
        worker->QueueUtilDatagram(payload, length);
}

void cConnectionThreadControllerBase::SetDisconnectImmediately(bool immediately)
{
    if (cConnectionThreadWorkerBase* worker = GetWorker())
        worker->SetDisconnectImmediately(immediately);
}

void cConnectionThreadControllerBase::DisableHeartbeatRegistration()
{
    if (cConnectionThreadWorkerBase* worker = GetWorker())
        worker->DisableHeartbeatRegistration();
}

bool cConnectionThreadControllerBase::HasSocketError() const
{
    cConnectionThreadWorkerBase* worker = GetWorker();
    return worker != nullptr && worker->HasSocketError();
}

int cConnectionThreadControllerBase::GetSocketErrorCode() const
{
    cConnectionThreadWorkerBase* worker = GetWorker();
    return worker != nullptr ? worker->GetSocketErrorCode() : -1;
}

void cConnectionThreadControllerBase::RequestClose(int goodbyeTimeoutMs)
{
    // The worker lives until its thread has finished, which only the close itself (or
    // this controller's destructor) brings about.
    cConnectionThreadWorkerBase* worker = mWorker.exchange(nullptr);
    if (worker == nullptr)
    {
        HandOff(GetThread());
        GetThread()->quit();
        return;
    }
    // Posted as an event made here, so nothing of the worker is read on this thread and
    // no connection ties the worker's end to this controller.
    QCoreApplication::postEvent(worker, cConnectionThreadWorkerBase::MakeCloseLinkEvent(goodbyeTimeoutMs, worker));
}
