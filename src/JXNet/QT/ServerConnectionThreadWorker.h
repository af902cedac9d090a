#pragma once

#include "JXNet/QT/ConnectionThreadWorkerBase.h"

#include <QAbstractSocket>
#include <mutex>

class QTcpSocket;
class QTimer;

// The accepting side of a link: takes over an accepted socket and answers HELLO.
class cServerConnectionThreadWorker : public cConnectionThreadWorkerBase
{
    Q_OBJECT
public:
    cServerConnectionThreadWorker(UWORD connectionId, qintptr socketDescriptor, quint16 udpBasePort,
                                  int handshakeTimeoutMs);
    ~cServerConnectionThreadWorker() override;

    // The peer address followed by " - Server Side".
    std::string GetDescription() const override;

public slots:
    void RemoteUDPPortReceived(quint16 port);
    void TCPSocketError(QAbstractSocket::SocketError error);

protected slots:
    void InitOnThread() override;

private slots:
    void HandshakeTimedOut();
    void PeekForHello();

private:
    qintptr mSocketDescriptor;
    quint16 mUdpBasePort;
    int mHandshakeTimeoutMs;
    QTcpSocket* mSocket = nullptr;
    QTimer* mHandshakeTimer = nullptr;
    bool mHelloSeen = false;
    mutable std::mutex mPeerMutex;
    std::string mPeer;
};
