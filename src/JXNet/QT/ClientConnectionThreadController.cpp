#include "JXNet/QT/ClientConnectionThreadController.h"

#include "JXNet/QT/ClientConnectionThreadWorker.h"
#include "JXNet/QT/NetworkConnection.h"

cClientConnectionThreadController::cClientConnectionThreadController(UWORD connectionId, const std::string& hostName)
    : cConnectionThreadControllerBase(QThread::LowPriority)
{
    const sNetworkConnectionSettings settings = cNetworkConnection::GetSettings();
    mClientWorker =
        new cClientConnectionThreadWorker(connectionId, hostName, settings.tcpPort, settings.connectTimeoutMs);
    mClientWorker->SetLinkLimits(settings.link);
    connect(mClientWorker, &cClientConnectionThreadWorker::FinishedAttemptingConnection, this,
            &cClientConnectionThreadController::FinishedAttemptingConnection);
}

cClientConnectionThreadController::~cClientConnectionThreadController()
{
    // A worker never started belongs to nobody else.
    if (!IsStarted())
        delete mClientWorker;
}

void cClientConnectionThreadController::Start()
{
    StartWorker(mClientWorker);
}

bool cClientConnectionThreadController::IsConnected() const
{
    return mClientWorker->IsConnected();
}

bool cClientConnectionThreadController::IsAddressResolved() const
{
    return mClientWorker->IsAddressResolved();
}

int cClientConnectionThreadController::GetAttemptErrorCode() const
{
    return mClientWorker->GetAttemptErrorCode();
}

bool cClientConnectionThreadController::WaitForAttempt(int timeoutMs)
{
    return mClientWorker->WaitForAttempt(timeoutMs);
}
