#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/SysBuild.h"
#include "KQXCommon/MIDIManager.h"
#include "StageBox/Core/SocketMIDISendReceiver.h"
#include "StageBox/Core/TCPMidiServer.h"
#include "StageBox/Core/TCPMidiServerThread.h"
#include "support/RegistryFixture.h"
#include "support/WaitFor.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class TCPMidiServer : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetSystemBuilder(new cSystemBuilder("Test System Builder", 0, 40, 0));
        mRack = std::make_unique<cRecordingObject>("MIDI Manager", 5);
        mRack->mEchoSets = false;
        mThread = std::make_unique<cTCPMidiServerThread>(0);
        mThread->start();
        ASSERT_TRUE(WaitFor([this] { return mThread->GetListeningPort() != 0; }));
    }
    void TearDown() override
    {
        for (auto& socket : mSockets)
            socket->abort();
        mSockets.clear();
        EXPECT_TRUE(mThread->Stop());
        mThread.reset();
        {
            cRegistryLocker lock;
            mRack.reset();
        }
        cRegistryFixture::TearDown();
    }

    QTcpSocket* Connect()
    {
        mSockets.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket* socket = mSockets.back().get();
        socket->connectToHost(QHostAddress::LocalHost, mThread->GetListeningPort());
        EXPECT_TRUE(socket->waitForConnected(5000));
        return socket;
    }
    cSocketMIDISendReceiver* Client(int index) { return mThread->GetServer()->GetClient(index); }
    bool IsServing(int index)
    {
        cSocketMIDISendReceiver* client = Client(index);
        return client != nullptr && !client->GetManager()->IsSuspended();
    }
    std::string ManagerName(int index)
    {
        cRegistryLocker lock;
        return Client(index)->GetManager()->GetObjectName();
    }
    // Runs the queue on this thread until the builder has linked the client both ways.
    bool WaitForLinks(cMIDIManager* manager)
    {
        return WaitFor([&] {
            Drain();
            cRegistryLocker lock;
            return manager->GetNumberOfInformListItems(4097) == 1 && manager->GetNumberOfInformListItems(4098) == 1;
        });
    }

    std::unique_ptr<cRecordingObject> mRack;
    std::unique_ptr<cTCPMidiServerThread> mThread;
    std::vector<std::unique_ptr<QTcpSocket>> mSockets;
};

TEST_F(TCPMidiServer, FifthClientIsClosedAndFreedSlotsAreReused)
{
    QTcpSocket* clients[4];
    for (int i = 0; i < 4; ++i)
    {
        clients[i] = Connect();
        ASSERT_TRUE(WaitFor([&] { return IsServing(i); })) << i;
        EXPECT_EQ(i, Client(i)->GetIndex());
    }
    EXPECT_EQ("TCP MIDI Manager 03", ManagerName(3));

    QTcpSocket* fifth = Connect();
    EXPECT_TRUE(WaitFor([&] { return fifth->state() == QAbstractSocket::UnconnectedState; }));

    // Peers 1 and 3 leave: their managers stop at once and stay until the next connection.
    clients[1]->disconnectFromHost();
    clients[3]->disconnectFromHost();
    ASSERT_TRUE(WaitFor([&] { return !IsServing(1) && !IsServing(3); }));
    ASSERT_NE(nullptr, Client(3));

    Connect();
    ASSERT_TRUE(WaitFor([&] { return IsServing(1); }));
    EXPECT_EQ("TCP MIDI Manager 01", ManagerName(1));
    EXPECT_EQ(nullptr, Client(3));
    {
        cRegistryLocker lock;
        EXPECT_EQ(nullptr, GetRegistryRouter()->FindObject("TCP MIDI Manager 03"));
    }
    EXPECT_TRUE(IsServing(0));
    EXPECT_TRUE(IsServing(2));
}

TEST_F(TCPMidiServer, BytesFlowBothWaysAndAreReadInSlicesPerTick)
{
    QTcpSocket* socket = Connect();
    ASSERT_TRUE(WaitFor([&] { return IsServing(0); }));
    cSocketMIDISendReceiver* client = Client(0);
    cMIDIManager* manager = client->GetManager();
    ASSERT_TRUE(WaitForLinks(manager));

    QByteArray notes;
    for (int i = 0; i < 1000; ++i)
        notes.append("\x90\x3C\x7F", 3);
    socket->write(notes);
    ASSERT_TRUE(socket->waitForBytesWritten(5000));
    ASSERT_TRUE(WaitFor([&] { return client->GetReceiveBufferSize() == 3000; }));
    for (int remaining : {1976, 952, 0})
    {
        cRegistryLocker lock; // as the tick thread holds it
        manager->ActionTick();
        EXPECT_EQ(remaining, client->GetReceiveBufferSize());
    }
    Drain();
    QByteArray reachedRack;
    for (const cJXNetMessage& m : mRack->Received())
        if (m.mMethod == 4097)
            reachedRack.append(reinterpret_cast<const char*>(m.mData), m.mLength);
    EXPECT_EQ(notes, reachedRack);

    // The rack's output reaches the peer through the link and the server thread.
    cJXNetMessage out(3);
    out.mMethod = 4097;
    out.mSource = mRack->GetHandle();
    out.SetUBYTE(0xB0, 0);
    out.SetUBYTE(0x07, 1);
    out.SetUBYTE(0x40, 2);
    mRack->SendToInformList(out);
    Drain();
    QByteArray received;
    ASSERT_TRUE(WaitFor([&] {
        received.append(socket->readAll());
        return received.size() >= 3;
    }));
    EXPECT_EQ(QByteArray("\xB0\x07\x40", 3), received);
}

TEST_F(TCPMidiServer, ClientThatOverrunsItsBufferIsClosed)
{
    QTcpSocket* socket = Connect();
    ASSERT_TRUE(WaitFor([&] { return IsServing(0); }));
    // Nobody ticks: the bytes pile up until the cap is passed.
    socket->write(QByteArray(cSocketMIDISendReceiver::MAXIMUM_RECEIVE_BUFFER + 1000, '\x10'));
    EXPECT_TRUE(WaitFor([&] { return !IsServing(0); }));
    EXPECT_LE(Client(0)->GetReceiveBufferSize(), cSocketMIDISendReceiver::MAXIMUM_RECEIVE_BUFFER);
    EXPECT_TRUE(WaitFor([&] { return socket->state() == QAbstractSocket::UnconnectedState; }));
}
