#include "JXNet/QT/ServerConnectionThreadController.h"

#include "JXNet/QT/NetworkConnection.h"
#include "JXNet/QT/ServerConnectionThreadWorker.h"

cServerConnectionThreadController::cServerConnectionThreadController(UWORD connectionId, qintptr socketDescriptor)
    : cConnectionThreadControllerBase(QThread::NormalPriority)
{
    const sNetworkConnectionSettings settings = cNetworkConnection::GetSettings();
    mServerWorker = new cServerConnectionThreadWorker(connectionId, socketDescriptor, settings.udpBasePort,
                                                      settings.handshakeTimeoutMs);
    mServerWorker->SetLinkLimits(settings.link);
}

cServerConnectionThreadController::~cServerConnectionThreadController()
{
    if (!IsStarted())
        delete mServerWorker;
}

void cServerConnectionThreadController::Start()
{
    StartWorker(mServerWorker);
}
