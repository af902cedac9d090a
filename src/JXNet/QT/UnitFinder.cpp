#include "JXNet/QT/UnitFinder.h"

#include <QNetworkInterface>
#include <QTimer>
#include <QUdpSocket>

void RegisterUnitMetaType()
{
    static const int id = qRegisterMetaType<sUnit>("sUnit");
    (void)id;
}

QList<QHostAddress> cUnitFinder::LocalIPv4Addresses()
{
    QList<QHostAddress> addresses;
    const QHostAddress loopback(QHostAddress::LocalHost);
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces())
    {
        if (!interface.isValid())
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
        {
            const QHostAddress ip = entry.ip();
            if (ip.isNull() || ip.toIPv4Address() == 0 || ip == loopback)
                continue;
            addresses.append(ip);
        }
    }
    return addresses;
}

cUnitFinder::cUnitFinder(const QString& findString, QObject* parent, const sUnitFinderOptions& options)
    : QObject(parent)
    , mFindString(findString)
    , mFindBytes(findString.toLatin1())
    , mDestination(options.destination)
    , mPort(options.port)
    , mTimer(new QTimer(this))
{
    RegisterUnitMetaType();
    mTimer->setInterval(options.periodMs);
    mTimer->start();

    const QList<QHostAddress> addresses =
        options.localAddresses.isEmpty() ? LocalIPv4Addresses() : options.localAddresses;
    for (const QHostAddress& address : addresses)
    {
        QUdpSocket* socket = new QUdpSocket(this);
        if (socket->bind(address, 0))
            mSockets.append(socket);
        else
            socket->deleteLater();
    }

    connect(mTimer, &QTimer::timeout, this, &cUnitFinder::TimerFired);
    for (QUdpSocket* socket : mSockets)
        connect(socket, &QUdpSocket::readyRead, this, &cUnitFinder::UDPRead);
}

cUnitFinder::~cUnitFinder()
{
    for (QUdpSocket* socket : mSockets)
        socket->close();
}

void cUnitFinder::UDPRead()
{
    for (QUdpSocket* socket : mSockets)
    {
        while (socket->hasPendingDatagrams())
        {
            const qint64 size = socket->pendingDatagramSize();
            QByteArray datagram(static_cast<int>(qMax<qint64>(size, 0)), '\0');
            QHostAddress sender;
            const qint64 read = socket->readDatagram(datagram.data(), datagram.size(), &sender);
            if (read < 0)
                continue;
            datagram.truncate(static_cast<int>(read));
            const int zero = datagram.indexOf('\0');
            sUnit unit;
            unit.address = sender;
            unit.name = QString::fromLatin1(zero < 0 ? datagram : datagram.left(zero));
            unit.findString = mFindString;

            const int index = mUnits.indexOf(unit);
            if (index >= 0)
            {
                mUnits[index].timeToLive = kUnitTimeToLive;
                continue;
            }
            if (mUnits.size() >= kMaximumUnits)
                continue;
            unit.timeToLive = kUnitTimeToLive;
            mUnits.append(unit);
            emit UnitFound(unit);
        }
    }
}

void cUnitFinder::TimerFired()
{
    // Replies already waiting count for the cycle that is ending.
    UDPRead();

    for (QUdpSocket* socket : mSockets)
        socket->writeDatagram(mFindBytes, mDestination, mPort);

    QList<sUnit> lost;
    for (int i = 0; i < mUnits.size();)
    {
        if (--mUnits[i].timeToLive <= 0)
            lost.append(mUnits.takeAt(i));
        else
            ++i;
    }
    for (const sUnit& unit : lost)
        emit UnitLost(unit);
}
