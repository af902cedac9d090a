#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QTcpServer>
#include <mutex>

class cSocketMIDISendReceiver;

// Accepts up to four TCP MIDI clients on any IPv4 address. Lives in its own thread.
class cTCPMidiServer : public QTcpServer
{
    Q_OBJECT

public:
    static constexpr quint16 DEFAULT_PORT = 51325;
    static constexpr int MAXIMUM_CLIENTS = 4;

    // port 0 takes any free port (tests).
    explicit cTCPMidiServer(quint16 port = DEFAULT_PORT);
    ~cTCPMidiServer() override;

    // Any thread: the client in a slot, null when the slot is free. The object itself
    // belongs to the server thread.
    cSocketMIDISendReceiver* GetClient(int index);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    std::mutex mClientsMutex;
    cSocketMIDISendReceiver* mClients[MAXIMUM_CLIENTS] = {};
};
