#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/QT/ThreadController.h"

#include <QHostAddress>
#include <atomic>
#include <string>

class cConnectionThreadWorkerBase;
class cJXNetMessage;

// The controller of one link's thread, kept by the connection table. Every query and
// command is forwarded to the worker under the worker's own mutexes.
class cConnectionThreadControllerBase : public cThreadController
{
    Q_OBJECT
public:
    explicit cConnectionThreadControllerBase(QThread::Priority priority);
    // Ends the thread, which deletes the worker and so ends the link.
    ~cConnectionThreadControllerBase() override;

    UWORD GetConnectionId() const;
    std::string GetHostName() const;
    std::string GetDescription() const;
    QHostAddress GetTCPPeerAddress() const;
    void QueueReliable(const cJXNetMessage& message);
    void QueueDatagram(const cJXNetMessage& message);
    void QueueUtilDatagram(const UBYTE* payload, UWORD length);
    void SetDisconnectImmediately(bool immediately);
    void DisableHeartbeatRegistration();
    bool HasSocketError() const;
    int GetSocketErrorCode() const;

    // Asks the link's thread to end the link (with a goodbye unless disconnect-immediately
    // is set; goodbyeTimeoutMs bounds it when not negative) and then to finish. Returns at
    // once; call it once, after which nothing more is forwarded to the worker.
    void RequestClose(int goodbyeTimeoutMs = -1);

signals:
    void ConnectionThreadDisconnected(UWORD connectionId);

protected:
    // Keeps the worker, relays its disconnect signal and starts the thread.
    void StartWorker(cConnectionThreadWorkerBase* worker);
    cConnectionThreadWorkerBase* GetWorker() const { return mWorker.load(); }

private:
    std::atomic<cConnectionThreadWorkerBase*> mWorker{nullptr};
};
