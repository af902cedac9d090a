#pragma once

#include <QHostAddress>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

class QTimer;
class QUdpSocket;

// A unit that answered a find: who answered, with which name, to which find string.
struct sUnit
{
    QHostAddress address;
    QString name;
    QString findString;
    // Timer cycles left before the unit is dropped; only a finder's own list uses it.
    int timeToLive = 0;

    bool operator==(const sUnit& other) const
    {
        return address == other.address && name == other.name && findString == other.findString;
    }
    bool operator!=(const sUnit& other) const { return !(*this == other); }
};
Q_DECLARE_METATYPE(sUnit)

// Where and how often a finder asks. The defaults are the network's; tests narrow them
// to the loopback and a short period.
struct sUnitFinderOptions
{
    // Local addresses to send from; empty means every non-loopback IPv4 address.
    QList<QHostAddress> localAddresses;
    QHostAddress destination = QHostAddress(QHostAddress::Broadcast);
    quint16 port = 51320;
    int periodMs = 1000;
};

// Broadcasts one find string every period and keeps the units that answer it.
class cUnitFinder : public QObject
{
    Q_OBJECT
public:
    static constexpr int kUnitTimeToLive = 5;
    static constexpr int kMaximumUnits = 256;

    explicit cUnitFinder(const QString& findString, QObject* parent = nullptr,
                         const sUnitFinderOptions& options = sUnitFinderOptions());
    ~cUnitFinder() override;

    const QString& GetFindString() const { return mFindString; }
    // The finder's own list; read on the finder's thread only.
    const QList<sUnit>& GetUnits() const { return mUnits; }
    int GetNumberOfSockets() const { return mSockets.size(); }

    // Every non-loopback IPv4 address of the valid interfaces, as they are now.
    static QList<QHostAddress> LocalIPv4Addresses();

signals:
    void UnitFound(sUnit unit);
    void UnitLost(sUnit unit);

public slots:
    void TimerFired();
    void UDPRead();

private:
    QString mFindString;
    QByteArray mFindBytes;
    QHostAddress mDestination;
    quint16 mPort;
    QTimer* mTimer;
    QList<QUdpSocket*> mSockets;
    QList<sUnit> mUnits;
};

// Registers sUnit for queued signals; safe to call more than once.
void RegisterUnitMetaType();
