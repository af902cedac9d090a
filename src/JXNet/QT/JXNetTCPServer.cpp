#include "JXNet/QT/JXNetTCPServer.h"

#include "JXNet/QT/NetworkConnection.h"

#include <QTcpSocket>

cJXNetTCPServer::cJXNetTCPServer(QObject* parent, quint16 port)
    : QTcpServer(parent)
{
    // Another process may hold the port; this one then simply accepts nothing.
    listen(QHostAddress::AnyIPv4, port);
}

void cJXNetTCPServer::incomingConnection(qintptr socketDescriptor)
{
    if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
    {
        table->IncomingRemoteConnection(socketDescriptor);
        return;
    }
    // Without a table nobody serves the socket: close it instead of leaking it.
    QTcpSocket unserved;
    if (unserved.setSocketDescriptor(socketDescriptor))
        unserved.abort();
}
