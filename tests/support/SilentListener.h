#pragma once

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// A host that never answers a connect: a listener on 127.0.0.1 whose accept queue is
// full, so further connection requests are dropped unanswered (on most machines).
class cSilentListener
{
public:
    cSilentListener()
    {
        mSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (mSocket < 0 || ::bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
            || ::listen(mSocket, 0) != 0)
            return;
        socklen_t length = sizeof(address);
        ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
        for (int i = 0; i < 4; ++i)
        {
            mFillers.push_back(std::make_unique<QTcpSocket>());
            mFillers.back()->connectToHost(QHostAddress(QHostAddress::LocalHost), mPort);
        }
        QCoreApplication::processEvents();
    }
    ~cSilentListener() { Close(); }
    cSilentListener(const cSilentListener&) = delete;
    cSilentListener& operator=(const cSilentListener&) = delete;

    // 0 when no listener could be set up.
    quint16 GetPort() const { return mPort; }
    void Close()
    {
        if (mSocket >= 0)
            ::close(mSocket);
        mSocket = -1;
    }

private:
    int mSocket = -1;
    quint16 mPort = 0;
    std::vector<std::unique_ptr<QTcpSocket>> mFillers;
};
