#include "JXNet/Core/ConnectionBase.h"
#include "JXNet/Core/SeekObject.h"
#include "JXNet/QT/FindMe.h"
#include "JXNet/QT/JXNetTCPServer.h"
#include "JXNet/QT/MultiUnitFinder.h"
#include "JXNet/QT/NetworkConnection.h"
#include "support/LogCapture.h"
#include "support/SilentListener.h"
#include "support/ConnectionTableFixture.h"
#include "support/WaitFor.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <string>
#include <thread>

namespace
{
const QHostAddress kLoopback(QHostAddress::LocalHost);
constexpr UWORD kNone = cNetworkConnection::kNoConnection;

QByteArray UtilFrame(const QByteArray& payload)
{
    QByteArray frame;
    frame.append(char(0xE0));
    frame.append(char(payload.size() >> 8));
    frame.append(char(payload.size() & 0xFF));
    frame.append(payload);
    frame.append(char(0xE7));
    return frame;
}

QByteArray Handshake(char kind, quint16 port)
{
    return UtilFrame(QByteArray() + kind + char(3) + char(port >> 8) + char(port & 0xFF));
}

// Reads one util frame from a hand-made peer's stream; empty when none came in time.
QByteArray ReadUtilPayload(QTcpSocket& socket, int timeoutMs = 3000)
{
    QByteArray buffer;
    auto whole = [&] {
        buffer.append(socket.readAll());
        return buffer.size() >= 3 && buffer.size() >= 4 + ((quint8(buffer[1]) << 8) | quint8(buffer[2]));
    };
    if (!WaitFor(whole, timeoutMs) || quint8(buffer[0]) != 0xE0)
        return QByteArray();
    return buffer.mid(3, (quint8(buffer[1]) << 8) | quint8(buffer[2]));
}

quint16 PortOf(const QByteArray& handshake)
{
    return static_cast<quint16>((quint8(handshake[2]) << 8) | quint8(handshake[3]));
}

// Records which links net objects are told to forget.
class cForgettingObject : public cRecordingObject
{
public:
    using cRecordingObject::cRecordingObject;
    void RemoveConnection(UWORD connectionId, bool lostComms) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mForgotten.push_back({connectionId, lostComms});
    }
    std::vector<std::pair<UWORD, bool>> Forgotten()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mForgotten;
    }
    std::vector<std::pair<UWORD, bool>> mForgotten;
};

struct sDisconnect
{
    UWORD mId;
    std::string mHost;
    bool mSocketError;
};
// A seek object that notes its answers and can give a search up.
class cNotingSeeker : public cSeekObject
{
public:
    cNotingSeeker() : cSeekObject("Seeker", 0, false, 0) {}
    ~cNotingSeeker() override { UnregisterNetworkObject(); }
    using cSeekObject::ClearSearching;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override
    {
        mFound.push_back(std::string(path) + ":" + std::to_string(connectionId) + ":" + std::to_string(handle));
    }
    std::vector<std::string> mFound;
};
} // namespace

class ConnectionTableTest : public cConnectionTableFixture
{
protected:
    void SetUp() override
    {
        cConnectionTableFixture::SetUp();
        if (mTable == nullptr)
            return;
        QObject::connect(mTable, &cNetworkConnection::ConnectionDisconnected, mTable,
                         [this](UWORD id, std::string host, bool error, QAbstractSocket::SocketError) {
                             std::lock_guard<std::mutex> lock(mEventsMutex);
                             mDisconnects.push_back({id, host, error});
                             mEvents.push_back("disconnected " + std::to_string(id));
                         }, Qt::DirectConnection);
        QObject::connect(mTable, &cNetworkConnection::LostComms, mTable, [this](UWORD id, std::string host) {
            std::lock_guard<std::mutex> lock(mEventsMutex);
            mEvents.push_back("lost " + std::to_string(id) + " " + host);
        }, Qt::DirectConnection);
        QObject::connect(mTable, &cNetworkConnection::UnitLowTTLWarning, mTable, [this](UWORD id, bool on) {
            std::lock_guard<std::mutex> lock(mEventsMutex);
            mEvents.push_back("warning " + std::to_string(id) + (on ? " on" : " off"));
        }, Qt::DirectConnection);
    }

    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> lock(mEventsMutex);
        return mEvents;
    }
    std::vector<sDisconnect> Disconnects()
    {
        std::lock_guard<std::mutex> lock(mEventsMutex);
        return mDisconnects;
    }
    bool HasEvent(const std::string& event)
    {
        const std::vector<std::string> events = Events();
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    // A hand-made peer that accepts the table's outgoing links.
    std::unique_ptr<QTcpServer> HandServer()
    {
        auto server = std::make_unique<QTcpServer>();
        server->setMaxPendingConnections(200);
        EXPECT_TRUE(server->listen(kLoopback, 0));
        mSettings.tcpPort = server->serverPort();
        ApplySettings();
        return server;
    }

    cLogCapture mLog;
    std::mutex mEventsMutex;
    std::vector<std::string> mEvents;
    std::vector<sDisconnect> mDisconnects;
};

TEST_F(ConnectionTableTest, LinkToOwnServerCarriesMessagesAndDatagramsBothWays)
{
    cRecordingObject target("Target");
    const UWORD outgoing = mTable->OutgoingRemoteConnection("127.0.0.1");
    ASSERT_EQ(outgoing, 1);
    // The accepting side names itself after its peer once its thread has taken the socket.
    ASSERT_TRUE(WaitFor([&] { return mTable->GetHostName(2) == "127.0.0.1"; }));
    EXPECT_EQ(mTable->FindConnectionForHost("127.0.0.1"), 1);
    EXPECT_EQ(mTable->GetDescription(2), "127.0.0.1 - Server Side");
    EXPECT_EQ(mTable->GetPeerAddressForHost("127.0.0.1"), kLoopback);
    EXPECT_TRUE(mLog.Contains("Connection made from 127.0.0.1 - Server Side (JXNet)", 3));
    // A link that already exists is reused.
    EXPECT_EQ(ConnectToHost("127.0.0.1"), 1);

    // Each side posts what it receives with its own id for the link.
    auto arrivesWith = [&](UWORD sendOn, UWORD expectOn, bool datagram, UWORD method) {
        return WaitFor([&] {
            cJXNetMessage message = MakeMessage(target.GetHandle(), method, 0, 0, sendOn);
            // Datagrams before the handshake has finished are dropped, so keep offering one.
            if (datagram)
                SendDatagram(message);
            Drain();
            for (const cJXNetMessage& received : target.Received())
                if (received.mMethod == method && received.mConnectionId == expectOn)
                    return true;
            return false;
        });
    };
    Send(MakeMessage(target.GetHandle(), PARAMETER_BASE, 0, 0, 1));
    EXPECT_TRUE(arrivesWith(1, 2, false, PARAMETER_BASE));
    Send(MakeMessage(target.GetHandle(), PARAMETER_BASE + 1, 0, 0, 2));
    EXPECT_TRUE(arrivesWith(2, 1, false, PARAMETER_BASE + 1));
    EXPECT_TRUE(arrivesWith(1, 2, true, PARAMETER_BASE + 2));
    EXPECT_TRUE(arrivesWith(2, 1, true, PARAMETER_BASE + 3));
}

// The other end here is this process again: what goes out on link 1 comes in on link 2.
TEST_F(ConnectionTableTest, SearchForAUnitsObjectIsAnsweredOverItsLinkAndOnlyThere)
{
    cRecordingObject target("Target");
    cRecordingObject other("Other");
    cNotingSeeker seeker;
    ASSERT_EQ(mTable->OutgoingRemoteConnection("127.0.0.1"), 1);
    ASSERT_TRUE(WaitFor([&] { return mTable->GetHostName(2) == "127.0.0.1"; }));
    const std::string found = "127.0.0.1/Target:1:" + std::to_string(target.GetHandle());
    auto answered = [&](size_t count) {
        return WaitFor([&] {
            Drain();
            return seeker.mFound.size() >= count;
        });
    };

    // The registry's "not found" for a search given up comes first over the link, and an
    // object's reply over it comes ahead of the answer: neither answers the search.
    EXPECT_FALSE(seeker.FindObject("127.0.0.1/Absent"));
    seeker.ClearSearching();
    EXPECT_FALSE(seeker.FindObject("127.0.0.1/Target"));
    cJXNetMessage reply = MakeMessage(seeker.GetHandle(), M_REPLY_FAIL, 0, other.GetHandle(), 2);
    Send(reply);
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(seeker.mFound, std::vector<std::string>{found});

    // Not found over the link is an answer too.
    EXPECT_FALSE(seeker.FindObject("127.0.0.1/Absent"));
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(seeker.mFound.back(), "127.0.0.1/Absent:65535:65535");
}

TEST_F(ConnectionTableTest, ConnectorSaysHelloWithItsUdpPortAndTakesTheAckPort)
{
    cRecordingObject target("Target");
    auto server = HandServer();
    mSettings.heartbeatPeriodMs = 20;
    ApplySettings();
    mTable->InitialiseLostComms();
    ASSERT_EQ(mTable->OutgoingRemoteConnection("127.0.0.1"), 1);
    ASSERT_TRUE(server->waitForNewConnection(3000));
    std::unique_ptr<QTcpSocket> peer(server->nextPendingConnection());

    const QByteArray hello = ReadUtilPayload(*peer);
    ASSERT_EQ(hello.size(), 4);
    EXPECT_EQ(hello[0], 1);
    EXPECT_EQ(hello[1], 3);
    const quint16 connectorPort = PortOf(hello);

    QUdpSocket peerUdp;
    ASSERT_TRUE(peerUdp.bind(kLoopback, 0));
    peer->write(Handshake(2, peerUdp.localPort()));

    // The heartbeat reaches the port told in HELLO-ACK, from the port told in HELLO.
    ASSERT_TRUE(WaitFor([&] { return peerUdp.hasPendingDatagrams(); }, 3000));
    QHostAddress from;
    quint16 fromPort = 0;
    QByteArray heartbeat(static_cast<int>(peerUdp.pendingDatagramSize()), '\0');
    peerUdp.readDatagram(heartbeat.data(), heartbeat.size(), &from, &fromPort);
    EXPECT_EQ(heartbeat, QByteArray("\xE0\x00\x01\x03\xE7", 5));
    EXPECT_EQ(fromPort, connectorPort);

    // And a datagram sent to that port arrives as a message on link 1.
    cJXNetMessage message = MakeMessage(target.GetHandle(), PARAMETER_BASE, 0, 0, 0);
    sFrame frame = BuildMessageFrame(message);
    peerUdp.writeDatagram(reinterpret_cast<const char*>(frame.mBytes.get()), frame.mLength, kLoopback, connectorPort);
    EXPECT_TRUE(WaitFor([&] {
        Drain();
        const std::vector<cJXNetMessage> received = target.Received();
        return !received.empty() && received[0].mConnectionId == 1;
    }));
}

// The caller may send the moment the link is made; the peer only listens once HELLO is in,
// so HELLO must leave first every time.
TEST_F(ConnectionTableTest, HelloLeavesAheadOfAMessageSentAsSoonAsTheLinkIsMade)
{
    auto server = HandServer();
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        const UWORD id = mTable->OutgoingRemoteConnection("127.0.0.1");
        ASSERT_NE(id, kNone);
        Send(MakeMessage(1, PARAMETER_BASE, 0, 0, id));
        ASSERT_TRUE(server->waitForNewConnection(3000));
        std::unique_ptr<QTcpSocket> peer(server->nextPendingConnection());
        const QByteArray first = ReadUtilPayload(*peer);
        ASSERT_EQ(first.size(), 4) << "attempt " << attempt;
        EXPECT_EQ(first[0], 1) << "attempt " << attempt;
        mTable->DisconnectFromHost("127.0.0.1");
        peer->abort();
        ASSERT_TRUE(WaitFor([&] { return mTable->GetNumberOfConnections() == 0; }));
    }
}

TEST_F(ConnectionTableTest, AcceptorAcksWithItsUdpPortOrTheFallbackItBound)
{
    for (const bool wantedPortTaken : {false, true})
    {
        SCOPED_TRACE(wantedPortTaken ? "wanted port taken" : "wanted port free");
        QUdpSocket squatter;
        if (wantedPortTaken)
        {
            // A port of its own: the last link's UDP side may still be closing on its thread.
            ASSERT_TRUE(squatter.bind(QHostAddress(QHostAddress::AnyIPv4), 0));
            mSettings.udpBasePort = static_cast<quint16>(squatter.localPort() - 1);
            ApplySettings();
        }
        const quint16 wanted = static_cast<quint16>(mSettings.udpBasePort + 1);

        QTcpSocket peer;
        peer.connectToHost(kLoopback, mSettings.tcpPort);
        ASSERT_TRUE(WaitFor([&] { return mTable->GetNumberOfConnections() == 1; }));
        QUdpSocket peerUdp;
        ASSERT_TRUE(peerUdp.bind(kLoopback, 0));
        peer.write(Handshake(1, peerUdp.localPort()));
        const QByteArray ack = ReadUtilPayload(peer);
        ASSERT_EQ(ack.size(), 4);
        EXPECT_EQ(ack[0], 2);
        EXPECT_EQ(ack[1], 3);
        if (wantedPortTaken)
        {
            EXPECT_NE(PortOf(ack), wanted);
            EXPECT_NE(PortOf(ack), 0);
            EXPECT_TRUE(mLog.Contains("UDP Bind on " + std::to_string(wanted) + " Failed", 3));
        }
        else
        {
            EXPECT_EQ(PortOf(ack), wanted);
        }
        peer.abort();
        ASSERT_TRUE(WaitFor([&] { return mTable->GetNumberOfConnections() == 0; }));
    }
}

TEST_F(ConnectionTableTest, IdsGoLowestFirstAndTheSeventyFirstLinkIsRefused)
{
    auto server = HandServer();
    std::vector<std::unique_ptr<QTcpSocket>> peers;
    std::vector<int> counts;
    QObject guard;
    QObject::connect(mTable, &cNetworkConnection::NumberOfConnectionsChanged, &guard,
                     [&](UBYTE count) { counts.push_back(count); }, Qt::DirectConnection);
    auto takePeers = [&] {
        QCoreApplication::processEvents();
        while (server->hasPendingConnections())
            peers.emplace_back(server->nextPendingConnection());
    };
    for (UWORD expected = 1; expected <= 70; ++expected)
    {
        ASSERT_EQ(mTable->OutgoingRemoteConnection("127.0.0.1"), expected);
        takePeers();
    }
    EXPECT_EQ(counts.back(), 70);

    EXPECT_EQ(mTable->OutgoingRemoteConnection("127.0.0.1"), kNone);
    EXPECT_TRUE(mLog.Contains("All availible connections are in use"));
    EXPECT_TRUE(mLog.Contains("Outgoing Remote Connection rejected: \"127.0.0.1\"", 3));

    // An accepted socket with no id to serve it is closed at once.
    QTcpSocket refused;
    refused.connectToHost(kLoopback, mServer->serverPort());
    EXPECT_TRUE(WaitFor([&] { return refused.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(mTable->GetNumberOfConnections(), 70);

    mTable->DisconnectAtIndex(2, false);
    EXPECT_EQ(mTable->GetNumberOfConnections(), 69);
    ASSERT_EQ(Disconnects().size(), 1u);
    EXPECT_EQ(Disconnects()[0].mId, 3);
    EXPECT_EQ(mTable->OutgoingRemoteConnection("127.0.0.1"), 3);
    takePeers();
}

TEST_F(ConnectionTableTest, FailedAttemptsReleaseTheirIdWithTheirReason)
{
    struct sCase
    {
        const char* mHost;
        int mCode;
        const char* mResolved;
    };
    // Nothing listens on a port just released, so the connect is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(kLoopback, 0));
    mSettings.tcpPort = closed.serverPort();
    closed.close();
    ApplySettings();
    const sCase cases[] = {
        {"Stage Left", -2, "False"},
        {"127.0.0.1", QAbstractSocket::ConnectionRefusedError, "True"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mHost);
        mLog.Clear();
        EXPECT_EQ(ConnectToHost(c.mHost), kNone);
        const std::string notice = "Unsuccessful Connection: 1, Code: " + std::to_string(c.mCode) +
                                   ", Resolved: " + c.mResolved + " - \"" + c.mHost + "\"";
        EXPECT_TRUE(mLog.Contains(notice, 3)) << notice;
        EXPECT_EQ(mTable->GetNumberOfConnections(), 0);
    }
}

TEST_F(ConnectionTableTest, UnitNameIsResolvedOnlyThroughDiscovery)
{
    cFindMe responder("KQX Find", "Stage Left", nullptr, 0);
    cMultiUnitFinder finder;
    sUnitFinderOptions options;
    options.localAddresses = {kLoopback};
    options.destination = kLoopback;
    options.port = responder.GetPort();
    options.periodMs = 20;
    finder.SetFinderOptions(options);
    finder.AddFindString("KQX Find");
    SetProcessUnitFinder(&finder);
    ASSERT_TRUE(WaitFor([&] { return !finder.GetUnits().isEmpty(); }));

    EXPECT_EQ(ConnectToHost("Stage Right"), kNone);
    EXPECT_EQ(ConnectToHost("Stage Left"), 1);
    EXPECT_EQ(mTable->GetPeerAddressForHost("Stage Left"), kLoopback);
    SetProcessUnitFinder(nullptr);
}

TEST_F(ConnectionTableTest, ConnectGivesUpWhenTheHostNeverAnswers)
{
    cSilentListener listener;
    ASSERT_NE(listener.GetPort(), 0);

    mSettings.tcpPort = listener.GetPort();
    mSettings.connectTimeoutMs = 300;
    ApplySettings();
    QElapsedTimer elapsed;
    elapsed.start();
    const UWORD id = mTable->OutgoingRemoteConnection("127.0.0.1");
    const qint64 took = elapsed.elapsed();
    listener.Close();
    if (id != kNone)
        GTEST_SKIP() << "this machine answered a full accept queue";
    EXPECT_LT(took, 5000);
    EXPECT_TRUE(mLog.Contains("Code: " + std::to_string(QAbstractSocket::SocketTimeoutError), 3));
    EXPECT_EQ(mTable->GetNumberOfConnections(), 0);
}

TEST_F(ConnectionTableTest, AcceptedLinkEndsOnSilenceSocketLossOrGoodbye)
{
    enum class eEnd { Silent, Abort, Goodbye };
    struct sCase
    {
        eEnd mEnd;
        bool mSocketError;
    };
    mSettings.handshakeTimeoutMs = 300;
    ApplySettings();
    for (const sCase& c : {sCase{eEnd::Silent, false}, sCase{eEnd::Abort, true}, sCase{eEnd::Goodbye, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.mEnd));
        {
            std::lock_guard<std::mutex> lock(mEventsMutex);
            mDisconnects.clear();
        }
        QTcpSocket peer;
        peer.connectToHost(kLoopback, mSettings.tcpPort);
        ASSERT_TRUE(WaitFor([&] { return mTable->GetNumberOfConnections() == 1; }));
        if (c.mEnd != eEnd::Silent)
        {
            peer.write(Handshake(1, 40000));
            ASSERT_EQ(ReadUtilPayload(peer).size(), 4);
            if (c.mEnd == eEnd::Abort)
                peer.abort();
            else
                peer.write(UtilFrame("BYE"));
        }
        ASSERT_TRUE(WaitFor([&] { return mTable->GetNumberOfConnections() == 0; }));
        ASSERT_EQ(Disconnects().size(), 1u);
        EXPECT_EQ(Disconnects()[0].mId, 1);
        EXPECT_EQ(Disconnects()[0].mSocketError, c.mSocketError);
        if (c.mEnd == eEnd::Goodbye)
        {
            EXPECT_EQ(ReadUtilPayload(peer), QByteArray("BYE"));
        }
        if (c.mEnd == eEnd::Silent)
        {
            EXPECT_TRUE(WaitFor([&] { return peer.state() == QAbstractSocket::UnconnectedState; }));
        }
    }
}

TEST_F(ConnectionTableTest, PeerOfAnotherProtocolVersionOutlivesTheHandshakeTimeOut)
{
    mSettings.handshakeTimeoutMs = 100;
    ApplySettings();
    QTcpSocket peer;
    peer.connectToHost(kLoopback, mSettings.tcpPort);
    ASSERT_TRUE(WaitFor([&] { return mTable->GetNumberOfConnections() == 1; }));
    peer.write(UtilFrame(QByteArray("\x01\x02\x9C\x40", 4)));
    ASSERT_TRUE(WaitFor([&] { return mLog.Contains("using protocol version 2", 3); }));
    // Several time-outs pass: the link works on over TCP alone.
    EXPECT_FALSE(WaitFor([&] { return mTable->GetNumberOfConnections() == 0; }, 500));
    EXPECT_EQ(peer.state(), QAbstractSocket::ConnectedState);
}

TEST_F(ConnectionTableTest, HeartbeatsKeepLinksAliveAndSilenceDropsThem)
{
    mSettings.heartbeatPeriodMs = 20;
    mSettings.watchPeriodMs = 20;
    mSettings.timeToLive = 20;
    mSettings.lowTimeToLiveWarning = 15;
    ApplySettings();
    mTable->InitialiseLostComms();

    // Two ends of one link in this process heartbeat each other: the link outlives
    // several times its time-to-live without a warning.
    ASSERT_EQ(mTable->OutgoingRemoteConnection("127.0.0.1"), 1);
    ASSERT_TRUE(WaitFor([&] { return mTable->GetNumberOfConnections() == 2; }));
    QElapsedTimer alive;
    alive.start();
    WaitFor([&] { return alive.elapsed() > 3 * 20 * 20; }, 10000);
    EXPECT_EQ(mTable->GetNumberOfConnections(), 2);
    EXPECT_TRUE(Events().empty());
    mTable->DisconnectAtIndex(0, false);
    mTable->DisconnectAtIndex(1, false);
    {
        std::lock_guard<std::mutex> lock(mEventsMutex);
        mEvents.clear();
    }
    cForgettingObject subscriber("Subscriber");

    // A hand-made peer that finishes the handshake, then goes quiet but for one heartbeat.
    auto server = HandServer();
    ASSERT_EQ(mTable->OutgoingRemoteConnection("127.0.0.1"), 1);
    ASSERT_TRUE(server->waitForNewConnection(3000));
    std::unique_ptr<QTcpSocket> peer(server->nextPendingConnection());
    const quint16 connectorPort = PortOf(ReadUtilPayload(*peer));
    QUdpSocket peerUdp;
    ASSERT_TRUE(peerUdp.bind(kLoopback, 0));
    peer->write(Handshake(2, peerUdp.localPort()));

    ASSERT_TRUE(WaitFor([&] { return HasEvent("warning 1 on"); }));
    peerUdp.writeDatagram(UtilFrame(QByteArray(1, 3)), kLoopback, connectorPort);
    ASSERT_TRUE(WaitFor([&] { return HasEvent("warning 1 off"); }));
    ASSERT_TRUE(WaitFor([&] { return HasEvent("lost 1 127.0.0.1"); }));

    const std::vector<std::string> events = Events();
    const std::vector<std::string> expected = {"warning 1 on", "warning 1 off", "warning 1 on", "disconnected 1",
                                               "lost 1 127.0.0.1"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(mLog.Contains("Communication lost to unit - 127.0.0.1", 0));
    const std::vector<std::pair<UWORD, bool>> forgotten = {{1, true}};
    EXPECT_EQ(subscriber.Forgotten(), forgotten);
    EXPECT_EQ(mTable->GetNumberOfConnections(), 0);
    // The dropped peer is not sent a goodbye.
    EXPECT_TRUE(WaitFor([&] { return peer->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(peer->readAll(), QByteArray());
}

TEST_F(ConnectionTableTest, MisuseIsReportedAndChangesNothing)
{
    mTable->DisconnectFromHost("Stage Right");
    EXPECT_TRUE(mLog.Contains("Cannot find connection for host: Stage Right"));

    UBYTE heartbeatless[] = {9};
    mTable->UtilityMessageReceived(heartbeatless, 1, 1);
    EXPECT_TRUE(mLog.Contains("Unknown Util Message Received Byte[0] 9"));

    cNetworkConnection::DeleteInstance();
    mTable = nullptr;
    cNetworkConnection* fromWorker = reinterpret_cast<cNetworkConnection*>(1);
    std::thread worker([&] { fromWorker = cNetworkConnection::Instance(); });
    worker.join();
    EXPECT_EQ(fromWorker, nullptr);
    EXPECT_TRUE(mLog.Contains("Attempting to create instance on non-main thread"));
    EXPECT_EQ(GetNumberOfConnections(), 0);
    EXPECT_EQ(ConnectToHost("127.0.0.1"), kNone);
}

// An accepted peer's messages reach objects only once it has said HELLO; the handshake
// itself still gets through, and the drop is reported once for the link.
TEST_F(ConnectionTableTest, MessagesBeforeHelloOnAnAcceptedLinkAreDropped)
{
    cRecordingObject target("Target");
    StartDispatch();
    QTcpSocket peer;
    peer.connectToHost(kLoopback, mSettings.tcpPort);
    ASSERT_TRUE(WaitFor([&] { return mTable->GetNumberOfConnections() == 1; }));
    auto frame = [&](UWORD method) {
        const sFrame f = BuildMessageFrame(MakeMessage(target.GetHandle(), method, 0, 1, 0));
        return QByteArray(reinterpret_cast<const char*>(f.mBytes.get()), static_cast<int>(f.mLength));
    };
    peer.write(frame(PARAMETER_BASE) + frame(PARAMETER_BASE + 1) + Handshake(1, 40000) + frame(PARAMETER_BASE + 2));
    ASSERT_EQ(ReadUtilPayload(peer).size(), 4) << "HELLO answered";
    ASSERT_TRUE(WaitFor([&] { return !target.Received().empty(); }));
    EXPECT_EQ(target.ReceivedMethods(), std::vector<UWORD>{PARAMETER_BASE + 2});
    EXPECT_EQ(mLog.Count("Message frames before HELLO dropped on connection 1"), 1);
}

TEST_F(ConnectionTableTest, ServerReportsAPortItCannotListenOn)
{
    cJXNetTCPServer second(nullptr, mServer->serverPort());
    EXPECT_FALSE(second.isListening());
    EXPECT_TRUE(mLog.Contains("JXNet server cannot listen on port " + std::to_string(mServer->serverPort())));
}
