#include "StageBox/Core/SocketMIDISendReceiver.h"

#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/MIDIManager.h"

#include <QTcpSocket>
#include <algorithm>
#include <cstdio>
#include <cstring>

cSocketMIDISendReceiver::cSocketMIDISendReceiver(qintptr socketDescriptor, UBYTE index)
    : mSocketDescriptor(socketDescriptor), mSocket(new QTcpSocket(this)), mIndex(index)
{
    mSocket->setSocketDescriptor(socketDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite);
    mSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(mSocket, &QTcpSocket::readyRead, this, &cSocketMIDISendReceiver::TCPReadReady);
    connect(mSocket, &QTcpSocket::stateChanged, this, &cSocketMIDISendReceiver::SocketStateChanged);
    connect(this, &cSocketMIDISendReceiver::MIDIDataToSend, this, &cSocketMIDISendReceiver::TCPSendReady,
            Qt::QueuedConnection);

    char name[32];
    std::snprintf(name, sizeof name, "TCP MIDI Manager %02d", index);
    {
        // Net objects made off the dispatch thread are made under the registry lock.
        cRegistryLocker lock;
        mManager = new cMIDIManager(name, this, 3);
    }
    QueueParameterLink("MIDI Manager", cMIDIManager::MIDI_BYTES_PARAMETER, name, cMIDIManager::MIDI_BYTES_PARAMETER,
                       true, false, false);
    QueueParameterLink("MIDI Manager", cMIDIManager::MIDI_BYTES_BASE_PARSER_PARAMETER, name,
                       cMIDIManager::MIDI_BYTES_BASE_PARSER_PARAMETER, true, false, false);
    if (mSocket->state() != QAbstractSocket::ConnectedState)
        MarkClosed();
}

cSocketMIDISendReceiver::~cSocketMIDISendReceiver()
{
    {
        // Once the manager is gone no tick reads or writes this port any more.
        cRegistryLocker lock;
        delete mManager;
        mManager = nullptr;
    }
    mSocket->disconnect(this);
    mSocket->abort();
}

void cSocketMIDISendReceiver::MarkClosed()
{
    mClosed = true;
    if (mManager != nullptr)
        mManager->SetSuspended(true);
}

bool cSocketMIDISendReceiver::IsClosed()
{
    if (mClosed)
        return true;
    return mSocket->write(QByteArray()) < 0;
}

int cSocketMIDISendReceiver::GetReceiveBufferSize()
{
    std::lock_guard<std::mutex> lock(mReceiveMutex);
    return mReceiveBuffer.size();
}

UWORD cSocketMIDISendReceiver::ReadMIDIBytes(char* buffer)
{
    if (!mDataAvailable)
        return 0;
    std::lock_guard<std::mutex> lock(mReceiveMutex);
    const int count = std::min<int>(mReceiveBuffer.size(), MAXIMUM_READ);
    if (count > 0)
    {
        std::memcpy(buffer, mReceiveBuffer.constData(), static_cast<size_t>(count));
        mReceiveBuffer.remove(0, count);
    }
    mDataAvailable = !mReceiveBuffer.isEmpty();
    return static_cast<UWORD>(count);
}

void cSocketMIDISendReceiver::WriteMIDIBytes(const char* data, UWORD length)
{
    if (length == 0 || mClosed)
        return;
    {
        std::lock_guard<std::mutex> lock(mSendMutex);
        mSendBuffer.append(data, length);
    }
    emit MIDIDataToSend();
}

void cSocketMIDISendReceiver::TCPReadReady()
{
    const qint64 available = mSocket->bytesAvailable();
    if (available < 0)
    {
        MarkClosed();
        return;
    }
    const QByteArray data = mSocket->readAll();
    if (mClosed || data.isEmpty())
        return;
    bool overrun = false;
    {
        std::lock_guard<std::mutex> lock(mReceiveMutex);
        if (mReceiveBuffer.size() + data.size() > MAXIMUM_RECEIVE_BUFFER)
            overrun = true;
        else
        {
            mReceiveBuffer.append(data);
            mDataAvailable = true;
        }
    }
    if (overrun)
    {
        // A peer that sends faster than the rack parses would grow the buffer without end.
        MarkClosed();
        mSocket->abort();
    }
}

void cSocketMIDISendReceiver::TCPSendReady()
{
    QByteArray bytes;
    {
        std::lock_guard<std::mutex> lock(mSendMutex);
        bytes.swap(mSendBuffer);
    }
    if (bytes.isEmpty() || mClosed)
        return;
    const qint64 written = mSocket->write(bytes);
    if (written != bytes.size() || mSocket->bytesToWrite() > MAXIMUM_SEND_BACKLOG)
    {
        MarkClosed();
        mSocket->abort();
        return;
    }
    mSocket->flush();
}

void cSocketMIDISendReceiver::SocketStateChanged(QAbstractSocket::SocketState state)
{
    if (state == QAbstractSocket::UnconnectedState)
        MarkClosed();
}
