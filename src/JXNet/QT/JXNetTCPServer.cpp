#include "JXNet/QT/JXNetTCPServer.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/QT/NetworkConnection.h"

#include <QTcpSocket>

cJXNetTCPServer::cJXNetTCPServer(QObject* parent, quint16 port)
    : QTcpServer(parent)
{
    // Another process may hold the port: this one then accepts nothing, and says so.
    if (!listen(QHostAddress::AnyIPv4, port))
        LogError(JX_HERE, "JXNet server cannot listen on port %d: %s", port, qPrintable(errorString()));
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
