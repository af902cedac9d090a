#pragma once

#include <QTcpServer>

// Accepts links from other units and hands each socket to the connection table.
class cJXNetTCPServer : public QTcpServer
{
    Q_OBJECT
public:
    static constexpr quint16 kPort = 51321;

    // Tests pass port 0 and read serverPort().
    explicit cJXNetTCPServer(QObject* parent = nullptr, quint16 port = kPort);

protected:
    void incomingConnection(qintptr socketDescriptor) override;
};
