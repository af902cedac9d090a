#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/AbstractMIDISendReceiver.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <atomic>
#include <mutex>

class QTcpSocket;
class cMIDIManager;

// One TCP MIDI client: owns the socket (in the server thread) and acts as the MIDI port of
// its own "TCP MIDI Manager %02d", which is linked both ways to the rack's "MIDI Manager".
// The two byte buffers, each behind its mutex, are all the threads share.
class cSocketMIDISendReceiver : public QObject, public cAbstractMIDISendReceiver
{
    Q_OBJECT

public:
    // A client that lets more than this pile up unread is closed.
    static constexpr int MAXIMUM_RECEIVE_BUFFER = 65536;
    // Output that a peer does not take is not kept for ever either.
    static constexpr qint64 MAXIMUM_SEND_BACKLOG = 1 << 20;

    cSocketMIDISendReceiver(qintptr socketDescriptor, UBYTE index);
    ~cSocketMIDISendReceiver() override;

    UWORD ReadMIDIBytes(char* buffer) override;
    void WriteMIDIBytes(const char* data, UWORD length) override;

    // Server thread only.
    bool IsClosed();
    UBYTE GetIndex() const { return mIndex; }
    cMIDIManager* GetManager() const { return mManager; }
    int GetReceiveBufferSize();

signals:
    void MIDIDataToSend();

public slots:
    void TCPReadReady();
    void TCPSendReady();
    void SocketStateChanged(QAbstractSocket::SocketState state);

private:
    void MarkClosed();

    qintptr mSocketDescriptor;
    QTcpSocket* mSocket;
    UBYTE mIndex;
    cMIDIManager* mManager = nullptr;
    std::atomic<bool> mClosed{false};
    std::mutex mReceiveMutex;
    QByteArray mReceiveBuffer;
    std::atomic<bool> mDataAvailable{false};
    std::mutex mSendMutex;
    QByteArray mSendBuffer;
};
