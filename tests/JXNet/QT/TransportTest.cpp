#include "JXNet/Core/ConnectionBase.h"
#include "JXNet/QT/ConnectionTableListener.h"
#include "JXNet/QT/ConnectionThreadControllerBase.h"
#include "JXNet/QT/ConnectionThreadWorkerBase.h"
#include "JXNet/QT/TCPConnection.h"
#include "JXNet/QT/UDPConnection.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/WaitFor.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <atomic>
#include <memory>
#include <thread>

namespace {

// Accepts on 127.0.0.1 with a port the OS chooses and keeps the descriptors, as the
// real server hands them to link threads.
class cDescriptorServer : public QTcpServer
{
public:
    cDescriptorServer() { listen(QHostAddress::LocalHost, 0); }
    std::vector<qintptr> mDescriptors;

protected:
    void incomingConnection(qintptr descriptor) override { mDescriptors.push_back(descriptor); }
};

struct sLinkState
{
    std::atomic<bool> mConnected{false};
    std::atomic<bool> mHasUdp{false};
    std::atomic<quint16> mUdpLocalPort{0};
    std::atomic<bool> mUdpPeerKnown{false};
};

// One end of a link on its own thread, doing the handshake as the link threads do:
// the connecting end says HELLO with its UDP port, the accepting end answers HELLO-ACK.
class cTestLinkWorker : public cConnectionThreadWorkerBase
{
public:
    cTestLinkWorker(UWORD id, qintptr descriptor, quint16 connectPort, sLinkState* state)
        : cConnectionThreadWorkerBase(id, "127.0.0.1")
        , mDescriptor(descriptor)
        , mConnectPort(connectPort)
        , mState(state)
    {
    }

protected:
    void InitOnThread() override
    {
        QTcpSocket* socket = new QTcpSocket(this);
        if (mDescriptor >= 0)
            socket->setSocketDescriptor(mDescriptor);
        else
        {
            socket->connectToHost(QHostAddress::LocalHost, mConnectPort);
            if (!socket->waitForConnected(5000))
                return;
        }
        cTCPConnection* tcp = new cTCPConnection(socket, GetConnectionId());
        SetTCPConnection(tcp);
        if (mDescriptor >= 0)
        {
            connect(tcp, &cTCPConnection::HelloReceived, this, [this, socket](quint16 port) {
                cUDPConnection* udp = new cUDPConnection(GetConnectionId(), socket->peerAddress(), 0);
                SetUDPConnection(udp);
                mState->mUdpLocalPort = udp->GetLocalPort();
                mState->mHasUdp = true;
                udp->SetRemotePort(port, GetRegisterHeartbeat());
                GetTCPConnection()->SendHelloAck(udp->GetLocalPort());
                mState->mUdpPeerKnown = true;
            });
        }
        else
        {
            cUDPConnection* udp = new cUDPConnection(GetConnectionId(), socket->peerAddress(), 0);
            SetUDPConnection(udp);
            mState->mUdpLocalPort = udp->GetLocalPort();
            mState->mHasUdp = true;
            connect(tcp, &cTCPConnection::HelloAckReceived, this, [this](quint16 port) {
                GetUDPConnection()->SetRemotePort(port, GetRegisterHeartbeat());
                mState->mUdpPeerKnown = true;
            });
            tcp->SendHello(udp->GetLocalPort());
        }
        mState->mConnected = true;
    }

private:
    qintptr mDescriptor;
    quint16 mConnectPort;
    sLinkState* mState;
};

class cTestLinkController : public cConnectionThreadControllerBase
{
public:
    cTestLinkController(UWORD id, qintptr descriptor, quint16 connectPort, sLinkState* state)
        : cConnectionThreadControllerBase(QThread::NormalPriority)
    {
        StartWorker(new cTestLinkWorker(id, descriptor, connectPort, state));
    }
};

// The far end's view of a byte stream: frames as they arrive.
class cFrameReader : public cConnectionBase
{
public:
    void QueueMessage(const cJXNetMessage&) override {}
    void QueueUtilMessage(const UBYTE*, UWORD) override {}
    void MessageFrameReceived(cJXNetMessage& message) override { mMessages.push_back(message); }
    void UtilMessageReceived(UBYTE*, UWORD) override {}
    void UtilFrameReceived(UBYTE* payload, UWORD length) override
    {
        mUtils.push_back(std::string(reinterpret_cast<char*>(payload), length));
    }
    void Read(QTcpSocket& socket)
    {
        const QByteArray bytes = socket.readAll();
        mBytes += bytes.size();
        MessageReceived(reinterpret_cast<const UBYTE*>(bytes.constData()), static_cast<ULONG>(bytes.size()));
    }
    std::vector<cJXNetMessage> mMessages;
    std::vector<std::string> mUtils;
    int mBytes = 0;
};

void Write(QIODevice& device, const sFrame& frame)
{
    device.write(reinterpret_cast<const char*>(frame.mBytes.get()), frame.mLength);
}

void WriteUtil(QIODevice& device, std::vector<UBYTE> payload)
{
    Write(device, BuildUtilFrame(payload.data(), static_cast<UWORD>(payload.size())));
}

class cTestTableListener : public cConnectionTableListener
{
public:
    cTestTableListener() { SetConnectionTableListener(this); }
    ~cTestTableListener() override { SetConnectionTableListener(nullptr); }
    void UtilityMessageReceived(UBYTE* payload, int length, UWORD id) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mUtil.push_back({id, std::vector<UBYTE>(payload, payload + length)});
    }
    void NewUDPConnection(UWORD id) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mNewUdp.push_back(id);
    }
    std::mutex mMutex;
    std::vector<std::pair<UWORD, std::vector<UBYTE>>> mUtil;
    std::vector<UWORD> mNewUdp;
};

class TransportTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mTarget = std::make_unique<cRecordingObject>("Transport Target", 4);
        mTarget->mEchoSets = false;
    }
    void TearDown() override
    {
        mTarget.reset();
        cRegistryFixture::TearDown();
    }
    // Accepts one connection on a link thread with the given id.
    std::unique_ptr<cTestLinkController> Accept(cDescriptorServer& server, UWORD id, sLinkState* state)
    {
        if (!WaitFor([&] { return !server.mDescriptors.empty(); }))
            return nullptr;
        const qintptr descriptor = server.mDescriptors.front();
        server.mDescriptors.erase(server.mDescriptors.begin());
        return std::make_unique<cTestLinkController>(id, descriptor, 0, state);
    }
    bool ReceivedMethod(UWORD method)
    {
        if (!mDispatch)
            Drain();
        for (UWORD m : mTarget->ReceivedMethods())
            if (m == method)
                return true;
        return false;
    }
    cJXNetMessage Find(UWORD method)
    {
        for (const cJXNetMessage& m : mTarget->Received())
            if (m.mMethod == method)
                return m;
        return cJXNetMessage();
    }

    std::unique_ptr<cRecordingObject> mTarget;
};

} // namespace

// Two link threads over real sockets: messages and subscriptions over TCP, the handshake,
// then datagrams over UDP, each arriving with the receiving link's id.
TEST_F(TransportTest, LinkCarriesMessagesAndDatagramsWithTheLocalConnectionId)
{
    StartDispatch();
    cTestTableListener table;
    cDescriptorServer server;
    ASSERT_TRUE(server.isListening());
    sLinkState clientState;
    sLinkState serverState;
    cTestLinkController client(9, -1, server.serverPort(), &clientState);
    std::unique_ptr<cTestLinkController> accepted = Accept(server, 5, &serverState);
    ASSERT_TRUE(accepted);
    ASSERT_TRUE(WaitFor([&] { return clientState.mConnected && serverState.mConnected; }));

    const UWORD target = mTarget->GetHandle();
    cJXNetMessage parameter = MakeMessage(target, PARAMETER_BASE + 1, 3, 77, 0x1234);
    parameter.SetUBYTE(0xF7, 0);
    parameter.SetUWORD(0xE0F0, 1);
    client.QueueReliable(parameter);
    for (UWORD method : {UWORD(M_OBJECT_ADD_TO_INFORM_LIST), UWORD(M_OBJECT_REMOVE_FROM_INFORM_LIST)})
    {
        cJXNetMessage subscription = MakeMessage(target, method, 10, 77, 0x1234);
        std::fill(subscription.mData, subscription.mData + 10, 0);
        subscription.SetUWORD(0xABCD, 0);
        subscription.SetUWORD(0x0042, 2);
        subscription.SetUWORD(PARAMETER_BASE, 4);
        subscription.SetUWORD(PARAMETER_BASE, 6);
        client.QueueReliable(subscription);
    }
    ASSERT_TRUE(WaitFor([&] { return ReceivedMethod(M_OBJECT_REMOVE_FROM_INFORM_LIST); }));
    const cJXNetMessage got = Find(PARAMETER_BASE + 1);
    EXPECT_EQ(got.mConnectionId, 5);
    EXPECT_EQ(got.mSource, 77);
    ASSERT_EQ(got.mLength, 3);
    EXPECT_EQ(got.GetUBYTE(0), 0xF7);
    EXPECT_EQ(got.GetUWORD(1), 0xE0F0);
    for (UWORD method : {UWORD(M_OBJECT_ADD_TO_INFORM_LIST), UWORD(M_OBJECT_REMOVE_FROM_INFORM_LIST)})
    {
        const cJXNetMessage sub = Find(method);
        EXPECT_EQ(sub.mConnectionId, 5);
        ASSERT_EQ(sub.mLength, 10);
        EXPECT_EQ(sub.GetUWORD(0), 5) << "subscriber's link id written into the payload";
        EXPECT_EQ(sub.GetUWORD(2), 0x0042);
    }

    // The handshake told each side the other's UDP port; both sides registered for heartbeats.
    ASSERT_TRUE(WaitFor([&] { return clientState.mUdpPeerKnown && serverState.mUdpPeerKnown; }));
    {
        std::lock_guard<std::mutex> lock(table.mMutex);
        EXPECT_EQ(table.mNewUdp.size(), 2u);
    }
    // Datagrams both ways: a message one way, a heartbeat the other.
    cJXNetMessage datagram = MakeMessage(target, PARAMETER_BASE + 2, 0, 78, 0);
    client.QueueDatagram(datagram);
    ASSERT_TRUE(WaitFor([&] { return ReceivedMethod(PARAMETER_BASE + 2); }));
    EXPECT_EQ(Find(PARAMETER_BASE + 2).mConnectionId, 5);
    const UBYTE heartbeat[] = {0x03};
    accepted->QueueUtilDatagram(heartbeat, 1);
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard<std::mutex> lock(table.mMutex);
        return !table.mUtil.empty();
    }));
    {
        std::lock_guard<std::mutex> lock(table.mMutex);
        EXPECT_EQ(table.mUtil.front().first, 9);
        EXPECT_EQ(table.mUtil.front().second, std::vector<UBYTE>{0x03});
    }
    EXPECT_EQ(accepted->GetTCPPeerAddress().toIPv4Address(), QHostAddress(QHostAddress::LocalHost).toIPv4Address());
}

// The accepting end against a raw peer: one "BYE" answers the peer's goodbye, the link
// reports its end once, and a queued message still goes out ahead of the goodbye.
TEST_F(TransportTest, GoodbyeIsAnsweredOnceAndEndsTheLinkOnce)
{
    cDescriptorServer server;
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(peer.waitForConnected(5000));
    sLinkState state;
    std::unique_ptr<cTestLinkController> link = Accept(server, 3, &state);
    ASSERT_TRUE(link);
    std::atomic<int> disconnects{0};
    std::vector<UWORD> ids;
    QObject context;
    QObject::connect(link.get(), &cConnectionThreadControllerBase::ConnectionThreadDisconnected, &context,
                     [&](UWORD id) { ++disconnects; ids.push_back(id); });
    ASSERT_TRUE(WaitFor([&] { return state.mConnected.load(); }));

    cFrameReader reader;
    QObject::connect(&peer, &QIODevice::readyRead, &context, [&] { reader.Read(peer); });
    cJXNetMessage queued = MakeMessage(1, PARAMETER_BASE, 0, 2, 3);
    link->QueueReliable(queued);
    const std::vector<UBYTE> bye = BuildByeFrame();
    peer.write(reinterpret_cast<const char*>(bye.data()), static_cast<qint64>(bye.size()));
    ASSERT_TRUE(WaitFor([&] { return !reader.mUtils.empty() && disconnects.load() == 1; }));
    WriteUtil(peer, {'B', 'Y', 'E'});
    link.reset(); // ends the thread; the goodbye was already said
    ASSERT_TRUE(WaitFor([&] { return peer.state() == QAbstractSocket::UnconnectedState; }));
    reader.Read(peer);
    EXPECT_EQ(reader.mUtils, std::vector<std::string>{"BYE"});
    EXPECT_EQ(reader.mMessages.size(), 1u);
    EXPECT_EQ(disconnects.load(), 1);
    EXPECT_EQ(ids, std::vector<UWORD>{3});
}

// Handshake payloads are checked before use: another protocol version, or too few bytes,
// leaves the link without a UDP side; an immediate end sends no goodbye.
TEST_F(TransportTest, UnusableHelloGetsNoUdpSide)
{
    cLogCapture log;
    cDescriptorServer server;
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(peer.waitForConnected(5000));
    sLinkState state;
    std::unique_ptr<cTestLinkController> link = Accept(server, 4, &state);
    ASSERT_TRUE(link);
    ASSERT_TRUE(WaitFor([&] { return state.mConnected.load(); }));

    WriteUtil(peer, {0x01, 0x02, 0xC8, 0x7D}); // version 2
    WriteUtil(peer, {0x01, 0x03});             // too short for its port
    WriteUtil(peer, {0x02});                   // HELLO-ACK without version or port
    WriteUtil(peer, {});
    Write(peer, BuildMessageFrame(MakeMessage(mTarget->GetHandle(), PARAMETER_BASE, 0, 1, 0)));
    ASSERT_TRUE(WaitFor([&] { return ReceivedMethod(PARAMETER_BASE); }));
    EXPECT_TRUE(log.Contains(
        "Connection attmepted from unit using protocol version 2, no UDP connection established", 3));
    EXPECT_EQ(log.Count("Short handshake message ignored on connection 4", 3), 2);
    EXPECT_TRUE(log.Contains("Empty util message ignored on connection 4", 3));
    EXPECT_FALSE(state.mHasUdp.load());

    int received = 0;
    QObject context;
    QObject::connect(&peer, &QIODevice::readyRead, &context, [&] { received += peer.readAll().size(); });
    link->SetDisconnectImmediately(true);
    link.reset();
    ASSERT_TRUE(WaitFor([&] { return peer.state() == QAbstractSocket::UnconnectedState; }));
    received += peer.readAll().size();
    EXPECT_EQ(received, 0) << "an immediate end says no goodbye";
}

// The UDP side on this thread: nothing leaves before the peer port is known, datagrams
// from a foreign port are dropped, and a taken port falls back to a free one.
TEST_F(TransportTest, UdpSideRefusesEarlyFramesDropsForeignDatagramsAndFallsBack)
{
    cLogCapture log;
    QUdpSocket blocker;
    ASSERT_TRUE(blocker.bind(QHostAddress(QHostAddress::LocalHost), 0, QUdpSocket::DontShareAddress));
    const quint16 taken = blocker.localPort();

    cUDPConnection a(1, QHostAddress(QHostAddress::LocalHost), taken);
    cUDPConnection b(7, QHostAddress(QHostAddress::LocalHost), 0);
    EXPECT_TRUE(log.Contains("UDP Bind on " + std::to_string(taken) + " Failed. Trying to use ephemeral port", 3));
    EXPECT_NE(a.GetLocalPort(), taken);
    EXPECT_NE(a.GetLocalPort(), 0);
    EXPECT_NE(b.GetLocalPort(), 0);

    const UWORD target = mTarget->GetHandle();
    cJXNetMessage early = MakeMessage(target, PARAMETER_BASE + 3, 0, 1, 0);
    a.QueueMessage(early);
    EXPECT_EQ(a.GetQueuedFrames(), 0u);

    a.SetRemotePort(b.GetLocalPort(), false);
    b.SetRemotePort(a.GetLocalPort(), false);
    // Right address, wrong port: ignored. Sent first, so it is read before the real one.
    const sFrame foreign = BuildMessageFrame(MakeMessage(target, PARAMETER_BASE + 1, 0, 1, 0));
    blocker.writeDatagram(reinterpret_cast<const char*>(foreign.mBytes.get()), foreign.mLength,
                          QHostAddress(QHostAddress::LocalHost), b.GetLocalPort());
    cJXNetMessage real = MakeMessage(target, PARAMETER_BASE + 2, 0, 1, 0);
    a.QueueMessage(real);
    ASSERT_TRUE(WaitFor([&] { return ReceivedMethod(PARAMETER_BASE + 2); }));
    EXPECT_EQ(mTarget->ReceivedMethods(), std::vector<UWORD>{PARAMETER_BASE + 2});
    EXPECT_EQ(Find(PARAMETER_BASE + 2).mConnectionId, 7);
    EXPECT_EQ(log.Count("Error writing datagram"), 0);

    b.Close(true);
    cJXNetMessage late = MakeMessage(target, PARAMETER_BASE, 0, 1, 0);
    b.QueueMessage(late);
    EXPECT_EQ(b.GetQueuedFrames(), 0u);
    EXPECT_TRUE(b.WasClosedImmediately());
}

// The TCP transmit queue on this thread against a raw peer.
class TcpQueueTest : public TransportTest
{
protected:
    void SetUp() override
    {
        TransportTest::SetUp();
        ASSERT_TRUE(mListener.listen(QHostAddress::LocalHost, 0));
        mPeer.connectToHost(QHostAddress::LocalHost, mListener.serverPort());
        ASSERT_TRUE(mPeer.waitForConnected(5000));
        ASSERT_TRUE(WaitFor([&] { return mListener.hasPendingConnections(); }));
        mSocket = mListener.nextPendingConnection();
        mConnection = std::make_unique<cTCPConnection>(mSocket, 6);
        QObject::connect(&mPeer, &QIODevice::readyRead, &mContext, [this] { mReader.Read(mPeer); });
        QObject::connect(mConnection.get(), &cTCPConnection::TCPConnectionDisconnected, &mContext,
                         [this] { ++mDisconnects; });
    }
    void TearDown() override
    {
        mConnection.reset();
        TransportTest::TearDown();
    }
    void QueueNumbered(UWORD first, UWORD count)
    {
        for (UWORD i = first; i < first + count; ++i)
        {
            cJXNetMessage message = MakeMessage(1, PARAMETER_BASE, 2, 0, 0);
            message.SetUWORD(i, 0);
            mConnection->QueueMessage(message);
        }
    }
    std::vector<UWORD> Numbers()
    {
        std::vector<UWORD> numbers;
        for (const cJXNetMessage& m : mReader.mMessages)
            numbers.push_back(m.GetUWORD(0));
        return numbers;
    }

    QTcpServer mListener;
    QTcpSocket mPeer;
    QTcpSocket* mSocket = nullptr;
    QObject mContext;
    cFrameReader mReader;
    std::unique_ptr<cTCPConnection> mConnection;
    int mDisconnects = 0;
};

TEST_F(TcpQueueTest, FramesFromAnotherThreadCostOneSignalAndLeaveInOrder)
{
    std::atomic<int> sends{0};
    QObject::connect(mConnection.get(), &cConnectionBaseQt::Send, &mContext, [&] { ++sends; },
                     Qt::DirectConnection);
    std::thread sender([this] { QueueNumbered(1, 3); });
    sender.join();
    EXPECT_EQ(sends.load(), 1);
    ASSERT_TRUE(WaitFor([&] { return mReader.mMessages.size() == 3; }));
    EXPECT_EQ(Numbers(), (std::vector<UWORD>{1, 2, 3}));
    EXPECT_EQ(mConnection->GetSentFrames(), 3u);
}

TEST_F(TcpQueueTest, HaltedQueueIsSentOnRecoveryAndTakesNothingMeanwhile)
{
    cLogCapture log;
    QueueNumbered(1, 2);
    mConnection->SetTransmitHalted(true);
    QCoreApplication::processEvents(); // the scheduled run finds the link halted
    EXPECT_EQ(mConnection->GetQueuedFrames(), 2u);
    QueueNumbered(3, 2);
    EXPECT_EQ(mConnection->GetQueuedFrames(), 2u);
    EXPECT_EQ(log.Count("TCP transmit halted on connection 6, frames dropped"), 1);
    mConnection->SetTransmitHalted(false);
    QueueNumbered(5, 1);
    ASSERT_TRUE(WaitFor([&] { return mReader.mMessages.size() == 3; }));
    EXPECT_EQ(Numbers(), (std::vector<UWORD>{1, 2, 5}));
}

TEST_F(TcpQueueTest, ClosingDropsWhatWaitsWithAnErrorLine)
{
    cLogCapture log;
    mConnection->SetTransmitHalted(true);
    QueueNumbered(1, 1); // refused
    mConnection->SetTransmitHalted(false);
    QueueNumbered(2, 2);
    mConnection->SetTransmitHalted(true);
    mConnection->Disconnect(true);
    mConnection->Disconnect(false); // runs once
    EXPECT_TRUE(log.Contains("TCP connection closed: 2 queued frames dropped on connection 6"));
    EXPECT_EQ(mConnection->GetQueuedFrames(), 0u);
    QueueNumbered(4, 1);
    EXPECT_EQ(mConnection->GetQueuedFrames(), 0u);
    ASSERT_TRUE(WaitFor([&] { return mPeer.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(mReader.mMessages.empty());
    EXPECT_TRUE(mReader.mUtils.empty());
    EXPECT_EQ(mDisconnects, 1);
    EXPECT_FALSE(mConnection->IsGoodbyeSent());
}

TEST_F(TcpQueueTest, PeerVanishingClosesTheLinkOnceAndEmptiesTheQueue)
{
    mPeer.abort();
    ASSERT_TRUE(WaitFor([&] { return mDisconnects == 1; }));
    EXPECT_TRUE(mConnection->WasClosedWithoutGoodbye());
    QueueNumbered(1, 3);
    EXPECT_EQ(mConnection->GetQueuedFrames(), 0u);
    mConnection->Disconnect(false);
    EXPECT_EQ(mDisconnects, 1);
}
