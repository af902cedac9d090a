#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QUdpSocket;

// Lets this process's unit be found: answers its find string with the unit's name.
class cFindMe : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 kDiscoveryPort = 51320;

    cFindMe(const QString& findString, const QString& replyText, QObject* parent = nullptr,
            quint16 port = kDiscoveryPort);

    // The port actually bound (0 when the bind failed); tests bind port 0.
    quint16 GetPort() const;

public slots:
    void UDPRead();

private:
    QString mFindString;
    QByteArray mReply;
    QUdpSocket* mSocket;
};
