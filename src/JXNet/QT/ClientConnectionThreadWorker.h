#pragma once

#include "JXNet/QT/ConnectionThreadWorkerBase.h"

#include <QAbstractSocket>
#include <atomic>
#include <condition_variable>
#include <mutex>

class QTcpSocket;
class QTimer;

// The connecting side of a link: resolves the host, connects to its TCP port and says HELLO.
class cClientConnectionThreadWorker : public cConnectionThreadWorkerBase
{
    Q_OBJECT
public:
    // The attempt's error code until a socket reports one (also: host not resolved).
    static constexpr int kNoSocketError = -2;

    cClientConnectionThreadWorker(UWORD connectionId, const std::string& hostName, quint16 tcpPort,
                                  int connectTimeoutMs);
    ~cClientConnectionThreadWorker() override;

    // Any thread.
    bool IsConnected() const;
    bool IsAddressResolved() const { return mAddressResolved.load(); }
    int GetAttemptErrorCode() const { return mAttemptErrorCode.load(); }
    // True when the attempt ended within the time given.
    bool WaitForAttempt(int timeoutMs);

signals:
    void FinishedAttemptingConnection();

public slots:
    void TCPSocketConnected();
    void TCPSocketError(QAbstractSocket::SocketError error);
    void RemoteUDPPortReceived(quint16 port);

protected slots:
    void InitOnThread() override;

private slots:
    void ConnectTimedOut();

private:
    QHostAddress ResolveHost() const;
    void FinishAttempt();
    bool LinkEndedNormally() const;

    quint16 mTcpPort;
    int mConnectTimeoutMs;
    QTcpSocket* mSocket = nullptr;
    QTimer* mConnectTimer = nullptr;

    std::mutex mAttemptMutex;
    std::condition_variable mAttemptCondition;
    bool mFinishedAttempting = false;

    mutable std::mutex mConnectedMutex;
    bool mConnected = false;

    std::atomic<int> mAttemptErrorCode{kNoSocketError};
    std::atomic<bool> mAddressResolved{false};
    bool mSocketErrorSeen = false; // worker thread only
};
