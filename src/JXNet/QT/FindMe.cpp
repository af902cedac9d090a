#include "JXNet/QT/FindMe.h"

#include <QHostAddress>
#include <QUdpSocket>

cFindMe::cFindMe(const QString& findString, const QString& replyText, QObject* parent, quint16 port)
    : QObject(parent)
    , mFindString(findString)
    , mReply(replyText.toLatin1())
    , mSocket(new QUdpSocket(this))
{
    mReply.append('\0');
    connect(mSocket, &QUdpSocket::readyRead, this, &cFindMe::UDPRead);
    // Another responder may hold the port; this one then stays silent.
    mSocket->bind(QHostAddress::Any, port);
}

quint16 cFindMe::GetPort() const
{
    return mSocket->state() == QAbstractSocket::BoundState ? mSocket->localPort() : 0;
}

void cFindMe::UDPRead()
{
    while (mSocket->hasPendingDatagrams())
    {
        const qint64 size = mSocket->pendingDatagramSize();
        QByteArray datagram(static_cast<int>(qMax<qint64>(size, 0)), '\0');
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 read = mSocket->readDatagram(datagram.data(), datagram.size(), &sender, &senderPort);
        if (read < 0)
            continue;
        datagram.truncate(static_cast<int>(read));
        const int zero = datagram.indexOf('\0');
        if (QString::fromLatin1(zero < 0 ? datagram : datagram.left(zero)) == mFindString)
            mSocket->writeDatagram(mReply, sender, senderPort);
    }
}
