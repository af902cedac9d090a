#pragma once

#include "JXNet/Core/SeekObject.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/NetworkConnection.h"

#include <QHostAddress>
#include <QUdpSocket>

#include <mutex>
#include <vector>

// A peer's object: finds a path over the links and keeps every other message it is sent.
class cPeerClient : public cSeekObject
{
public:
    // Each peer object of a process needs a name of its own.
    explicit cPeerClient(const char* name = "Peer Client")
        : cSeekObject(name, 0, false, 0)
    {
    }
    ~cPeerClient() override { UnregisterNetworkObject(); }

    void EntrypointMessage(cJXNetMessage& message) override
    {
        if (TakeSearchAnswer(message))
            return;
        std::lock_guard<std::mutex> lock(mMutex);
        mReceived.push_back(message);
    }
    void FoundObject(const char*, UWORD connectionId, UWORD handle) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mConnectionId = connectionId;
        mHandle = handle;
        mFound = true;
    }
    std::vector<cJXNetMessage> Received(UWORD method)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        std::vector<cJXNetMessage> result;
        for (const cJXNetMessage& m : mReceived)
            if (m.mMethod == method)
                result.push_back(m);
        return result;
    }
    // A request with one word of payload to the object found.
    void Request(UWORD method, UWORD value)
    {
        cJXNetMessage message(2);
        message.mConnectionId = mConnectionId;
        message.mDestination = mHandle;
        message.mSource = GetHandle();
        message.mMethod = method;
        message.SetUWORD(value, 0);
        Send(message);
    }
    bool Found()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mFound;
    }

    std::mutex mMutex;
    std::vector<cJXNetMessage> mReceived;
    UWORD mConnectionId = 0xFFFF;
    UWORD mHandle = 0xFFFF;
    bool mFound = false;
};

// Readies this process as a peer of a program on 127.0.0.1: a free UDP base port of its own,
// the connection table, and the outgoing link to the program (its id in *connectionId, 0xFFFF
// when it could not be made). Null when there is no table.
inline cNetworkConnection* ConnectToTheProgram(UWORD* connectionId = nullptr)
{
    sNetworkConnectionSettings settings;
    QUdpSocket udp;
    if (udp.bind(QHostAddress(QHostAddress::LocalHost), 0))
        settings.udpBasePort = static_cast<quint16>(udp.localPort() - 1);
    udp.close();
    cNetworkConnection::SetSettings(settings);
    cNetworkConnection::SetAvailable(true);
    cNetworkConnection* table = cNetworkConnection::Instance();
    const UWORD id = table != nullptr ? table->OutgoingRemoteConnection("127.0.0.1") : 0xFFFF;
    if (connectionId != nullptr)
        *connectionId = id;
    return table;
}
