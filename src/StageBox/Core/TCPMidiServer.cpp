#include "StageBox/Core/TCPMidiServer.h"

#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/SocketMIDISendReceiver.h"

#include <QTcpSocket>

cTCPMidiServer::cTCPMidiServer(quint16 port)
{
    if (!listen(QHostAddress::AnyIPv4, port))
        LogError(JX_HERE, "TCP MIDI server cannot listen on port %d: %s", port, qPrintable(errorString()));
}

cTCPMidiServer::~cTCPMidiServer()
{
    close();
    for (cSocketMIDISendReceiver*& client : mClients)
    {
        cSocketMIDISendReceiver* gone = nullptr;
        {
            std::lock_guard<std::mutex> lock(mClientsMutex);
            gone = client;
            client = nullptr;
        }
        delete gone;
    }
}

cSocketMIDISendReceiver* cTCPMidiServer::GetClient(int index)
{
    if (index < 0 || index >= MAXIMUM_CLIENTS)
        return nullptr;
    std::lock_guard<std::mutex> lock(mClientsMutex);
    return mClients[index];
}

void cTCPMidiServer::incomingConnection(qintptr socketDescriptor)
{
    int freeSlot = -1;
    for (int i = 0; i < MAXIMUM_CLIENTS; ++i)
    {
        cSocketMIDISendReceiver* closed = nullptr;
        {
            std::lock_guard<std::mutex> lock(mClientsMutex);
            if (mClients[i] != nullptr && mClients[i]->IsClosed())
            {
                closed = mClients[i];
                mClients[i] = nullptr;
            }
        }
        delete closed;
        if (freeSlot < 0 && GetClient(i) == nullptr)
            freeSlot = i;
    }
    if (freeSlot < 0)
    {
        // No slot: the connection is closed at once rather than left open and unserved.
        QTcpSocket refused;
        if (refused.setSocketDescriptor(socketDescriptor))
            refused.abort();
        return;
    }
    cSocketMIDISendReceiver* client = new cSocketMIDISendReceiver(socketDescriptor, static_cast<UBYTE>(freeSlot));
    std::lock_guard<std::mutex> lock(mClientsMutex);
    mClients[freeSlot] = client;
}
