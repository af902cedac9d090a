// Links under load and against peers that misbehave, over real sockets on 127.0.0.1:
// nothing lost on a live link, memory bounded, and neither the GUI thread nor the
// dispatch thread held up by a peer.
#include "JXNet/Core/ConnectionBase.h"
#include "JXNet/Core/RegRoutr.h"
#include "support/ConnectionTableFixture.h"
#include "support/LogCapture.h"
#include "support/SilentListener.h"
#include "support/WaitFor.h"

#include <QElapsedTimer>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr UWORD kRequest = NON_PARAMETER_BASE + 2;
constexpr UWORD kAnswer = NON_PARAMETER_BASE + 3;

// Answers every request to the link and object it came from, with the same payload.
class cEchoObject : public cNetObject
{
public:
    explicit cEchoObject(const char* name) : cNetObject(name, 0) {}
    ~cEchoObject() override { UnregisterNetworkObject(); }
    void EntrypointMessage(cJXNetMessage& message) override
    {
        if (message.mMethod != kRequest)
            return;
        mAnswer = message;
        mAnswer.mDestination = message.mSource;
        mAnswer.mSource = mHandle;
        mAnswer.mMethod = kAnswer;
        Send(mAnswer);
        ++mRequests;
    }
    std::atomic<long> mRequests{0};

private:
    cJXNetMessage mAnswer;
};

// Counts what reaches it and checks the numbers it carries come in order.
class cSinkObject : public cNetObject
{
public:
    explicit cSinkObject(const char* name) : cNetObject(name, 0) {}
    ~cSinkObject() override { UnregisterNetworkObject(); }
    void EntrypointMessage(cJXNetMessage& message) override
    {
        if (message.mLength < 4)
            return;
        if (message.GetULONG(0) != static_cast<ULONG>(mCount.load()))
            mOutOfOrder = true;
        ++mCount;
    }
    std::atomic<long> mCount{0};
    std::atomic<bool> mOutOfOrder{false};
};

// Holds the dispatch thread in its handler until released (or 30 s have passed).
class cBlockingObject : public cNetObject
{
public:
    explicit cBlockingObject(const char* name) : cNetObject(name, 0) {}
    ~cBlockingObject() override
    {
        Release();
        UnregisterNetworkObject();
    }
    void EntrypointMessage(cJXNetMessage&) override
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mBlocking = true;
        mCondition.wait_for(lock, std::chrono::seconds(30), [this] { return mReleased; });
        mBlocking = false;
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReleased = true;
        mCondition.notify_all();
    }
    bool IsBlocking()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mBlocking;
    }

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mReleased = false;
    bool mBlocking = false;
};

std::vector<UBYTE> Hello()
{
    const UBYTE payload[] = {0x01, 0x03, 0x00, 0x00};
    std::vector<UBYTE> out;
    AppendUtilFrame(out, payload, sizeof(payload));
    return out;
}

// Request frames numbered first .. first + count - 1, each with an 8-byte payload.
std::vector<UBYTE> Requests(UWORD destination, ULONG first, ULONG count)
{
    std::vector<UBYTE> out;
    cJXNetMessage request(8);
    request.mConnectionId = 0;
    request.mDestination = destination;
    request.mSource = 1;
    request.mMethod = kRequest;
    for (ULONG i = first; i < first + count; ++i)
    {
        request.SetULONG(i, 0);
        request.SetULONG(~i, 4);
        AppendMessageFrame(out, request);
    }
    return out;
}

// A peer of our own making on a plain socket, driven from test threads.
class cRawPeer
{
public:
    explicit cRawPeer(quint16 port)
    {
        mSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        mConnected = ::connect(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        const timeval timeout{0, 200000};
        ::setsockopt(mSocket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    }
    ~cRawPeer() { ::close(mSocket); }
    bool IsConnected() const { return mConnected; }

    bool WriteAll(const std::vector<UBYTE>& bytes)
    {
        size_t written = 0;
        while (written < bytes.size())
        {
            const ssize_t n = ::send(mSocket, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            written += static_cast<size_t>(n);
        }
        return true;
    }
    // Without waiting: the bytes the socket took now (0 when it would block, -1 on error).
    ssize_t TryWrite(const UBYTE* bytes, size_t length)
    {
        const ssize_t n = ::send(mSocket, bytes, length, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
        return n;
    }
    // Up to one read's worth (0 on time-out, -1 when closed).
    ssize_t Read(UBYTE* buffer, size_t size)
    {
        const ssize_t n = ::recv(mSocket, buffer, size, 0);
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
        return n == 0 ? -1 : n;
    }

private:
    int mSocket = -1;
    bool mConnected = false;
};

// The peer's view of the answers: counts them and checks their numbers are in order.
class cAnswerReader : public cConnectionBase
{
public:
    void QueueMessage(const cJXNetMessage&) override {}
    void QueueUtilMessage(const UBYTE*, UWORD) override {}
    void UtilMessageReceived(UBYTE*, UWORD) override {}
    void UtilFrameReceived(UBYTE*, UWORD) override {}
    void MessageFrameReceived(cJXNetMessage& message) override
    {
        if (message.mMethod != kAnswer)
            return;
        if (message.mLength != 8 || message.GetULONG(0) != mAnswers || message.GetULONG(4) != ~mAnswers)
            mOutOfOrder = true;
        ++mAnswers;
    }
    ULONG mAnswers = 0;
    bool mOutOfOrder = false;
};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MM_SANITIZED_HEAP 1
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// The program's resident memory. Under a sanitizer that figure holds the sanitizer's own
// shadow and the freed blocks it keeps back for a while, so its allocator's count of live
// heap bytes stands in for it there.
size_t ProgramMemoryBytes()
{
#ifdef MM_SANITIZED_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
#endif
}

class LinkLoadTest : public cConnectionTableFixture
{
protected:
    void SetUp() override
    {
        cConnectionTableFixture::SetUp();
        StartDispatch();
    }
    // A raw peer accepted as link 1 that has said HELLO.
    std::unique_ptr<cRawPeer> ConnectPeer()
    {
        auto peer = std::make_unique<cRawPeer>(mSettings.tcpPort);
        EXPECT_TRUE(peer->IsConnected());
        EXPECT_TRUE(WaitFor([&] { return mTable->GetNumberOfConnections() == 1; }));
        EXPECT_TRUE(peer->WriteAll(Hello()));
        // The HELLO-ACK comes back once the link has taken the HELLO.
        UBYTE ack[8];
        EXPECT_TRUE(WaitFor([&] { return peer->Read(ack, sizeof(ack)) > 0; }));
        return peer;
    }

    cLogCapture mLog;
};
} // namespace

// 200 000 requests written in one burst: every answer comes back, in order.
TEST_F(LinkLoadTest, BurstOfRequestsIsAnsweredInFullAndInOrder)
{
    constexpr ULONG kCount = 200000;
    cEchoObject echo("Echo");
    auto peer = ConnectPeer();
    const std::vector<UBYTE> burst = Requests(echo.GetHandle(), 0, kCount);

    std::atomic<bool> written{false};
    std::thread writer([&] { written = peer->WriteAll(burst); });
    cAnswerReader reader;
    std::thread readerThread([&] {
        UBYTE buffer[65536];
        QElapsedTimer elapsed;
        elapsed.start();
        while (reader.mAnswers < kCount && elapsed.elapsed() < 60000)
        {
            const ssize_t n = peer->Read(buffer, sizeof(buffer));
            if (n < 0)
                break;
            reader.MessageReceived(buffer, static_cast<ULONG>(n));
        }
    });
    // The table lives on this thread: keep its events going meanwhile.
    WaitFor([&] { return echo.mRequests.load() == long(kCount); }, 60000);
    writer.join();
    readerThread.join();
    EXPECT_TRUE(written.load());
    EXPECT_EQ(reader.mAnswers, kCount);
    EXPECT_FALSE(reader.mOutOfOrder);
    EXPECT_EQ(mLog.Count("dropped"), 0);
    EXPECT_EQ(mTable->GetNumberOfConnections(), 1);
}

// A peer that keeps its link but never reads it: the link is dropped as lost within the
// stall time, or at once when the backlog reaches twice the cap, and memory stays bounded.
TEST_F(LinkLoadTest, PeerThatNeverReadsIsDroppedWithMemoryBounded)
{
    struct sCase
    {
        const char* mName;
        bool mFlood; // keep sending until the link is gone, or stop a little above the cap
        int mStallMs;
    };
    // Large enough that loopback's kernel buffers (a few MiB) cannot hide the backlog
    // between the cap and twice the cap, where only the stall time drops the link.
    constexpr size_t kCap = 16u << 20;
    mSettings.link.transmitByteCap = kCap;
    // A flood is dropped at twice the cap, long before its stall time.
    for (const sCase& c : {sCase{"above the cap, then quiet", false, 500}, sCase{"flood", true, 60000}})
    {
        SCOPED_TRACE(c.mName);
        mSettings.link.transmitStallTimeoutMs = c.mStallMs;
        ApplySettings();
        mLog.Clear();
        std::atomic<int> lost{0};
        QObject context;
        QObject::connect(mTable, &cNetworkConnection::LostComms, &context, [&](UWORD, std::string) { ++lost; },
                         Qt::DirectConnection);
        auto peer = ConnectPeer();
        const size_t before = ProgramMemoryBytes();
        size_t peak = before;
        cJXNetMessage message(1000);
        message.mConnectionId = 1;
        message.mDestination = 1;
        message.mMethod = kRequest;
        // Kernel buffers on loopback take a few MiB before the link holds anything back.
        const size_t quietAfter = kCap + (10u << 20);
        size_t sent = 0;
        QElapsedTimer elapsed;
        elapsed.start();
        while (mTable->GetNumberOfConnections() == 1 && elapsed.elapsed() < 20000)
        {
            if (c.mFlood || sent < quietAfter)
            {
                for (int i = 0; i < 100; ++i)
                    Send(message);
                sent += 100 * message.mLength;
            }
            else
            {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            peak = std::max(peak, ProgramMemoryBytes());
        }
        const qint64 quietAt = elapsed.elapsed();
        EXPECT_EQ(mTable->GetNumberOfConnections(), 0) << "dropped within the bound";
        EXPECT_LT(quietAt, 10000);
        EXPECT_TRUE(WaitFor([&] { return lost.load() == 1; }));
        EXPECT_TRUE(mLog.Contains("Link to 127.0.0.1 - Server Side is not reading"));
        // Twice the cap at most is held back, in the queue and the socket.
        EXPECT_LT(peak - before, 2 * kCap + (16u << 20)) << "sent " << sent;
    }
}

// With the dispatch thread held up, a flooding peer is no longer read: its writes block,
// the registry's queue stops at its bound and the message pool does not grow. Once the
// dispatch thread goes on, every message arrives, in order.
TEST_F(LinkLoadTest, HeldUpDispatchStopsReadingAFloodingPeer)
{
    cBlockingObject blocker("Blocker");
    cSinkObject sink("Sink");
    auto peer = ConnectPeer();
    const ULONG poolBefore = GetRegistryRouter()->GetStaticPoolCreatedCount();
    Send(MakeMessage(blocker.GetHandle(), 300));
    ASSERT_TRUE(WaitFor([&] { return blocker.IsBlocking(); }));

    // Write until the socket has taken nothing for a while: the link stopped reading.
    constexpr ULONG kChunk = 1000;
    ULONG messages = 0;
    std::vector<UBYTE> pending;
    size_t offset = 0;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    QElapsedTimer elapsed;
    elapsed.start();
    bool blocked = false;
    while (elapsed.elapsed() < 30000)
    {
        if (offset == pending.size())
        {
            pending = Requests(sink.GetHandle(), messages, kChunk);
            offset = 0;
            messages += kChunk;
        }
        const ssize_t n = peer->TryWrite(pending.data() + offset, pending.size() - offset);
        ASSERT_GE(n, 0);
        if (n > 0)
        {
            offset += static_cast<size_t>(n);
            sinceProgress.restart();
            continue;
        }
        if (sinceProgress.elapsed() > 500)
        {
            blocked = true;
            break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_TRUE(blocked) << "the peer could write on and on";
    const sLinkLimits limits;
    EXPECT_LE(GetNumberOfQueuedMessages(), limits.receiveQueueBound + 64);
    EXPECT_EQ(GetRegistryRouter()->GetStaticPoolCreatedCount(), poolBefore) << "the pool did not grow";

    // The rest of the last chunk goes once the link reads again.
    blocker.Release();
    std::thread rest([&] { peer->WriteAll(std::vector<UBYTE>(pending.begin() + long(offset), pending.end())); });
    EXPECT_TRUE(WaitFor([&] { return sink.mCount.load() == long(messages); }, 60000));
    rest.join();
    EXPECT_FALSE(sink.mOutOfOrder.load());
    EXPECT_EQ(GetRegistryRouter()->GetStaticPoolCreatedCount(), poolBefore);
}

namespace
{
// How long a call queued to this thread waits before it runs, taking the registry lock
// as GUI code that builds net objects does.
qint64 QueuedCallLatencyMs()
{
    QElapsedTimer posted;
    posted.start();
    auto ranAfter = std::make_shared<std::atomic<qint64>>(-1);
    QTimer::singleShot(0, [posted, ranAfter] {
        cRegistryLocker lock;
        ranAfter->store(posted.elapsed());
    });
    WaitFor([&] { return ranAfter->load() >= 0; }, 10000);
    return ranAfter->load();
}
} // namespace

// A remote find whose host never answers is dialled off the dispatch thread, without the
// registry lock: a call queued to the GUI thread meanwhile runs within 100 ms, and the
// dispatch thread goes on with other messages.
TEST_F(LinkLoadTest, GuiThreadAnswersWhileARemoteFindDialsASilentHost)
{
    cRecordingObject asker("Asker");
    cSilentListener listener;
    ASSERT_NE(listener.GetPort(), 0);
    mSettings.tcpPort = listener.GetPort();
    mSettings.connectTimeoutMs = 1500;
    ApplySettings();

    cJXNetMessage find = MakeMessage(0, M_REG_FIND_OBJECT, 0, asker.GetHandle());
    const char path[] = "127.0.0.1/Mixer";
    find.SetLength(sizeof(path));
    find.SetString(path, 0);
    Send(find);
    ASSERT_TRUE(WaitFor([&] { return mLog.Contains("Outgoing Remote Connection: 1", 3); }));
    const qint64 latency = QueuedCallLatencyMs();
    Send(MakeMessage(asker.GetHandle(), 300));
    QElapsedTimer handled;
    handled.start();
    const bool answered = WaitFor([&] { return !asker.Received().empty(); });
    const qint64 handledAfter = handled.elapsed();
    const bool dialStillUnderWay = asker.ReceivedMethods() == std::vector<UWORD>{300};
    // The find is answered when the connect gives up.
    WaitFor([&] { return asker.ReceivedMethods().size() == 2; }, 10000);
    const std::vector<UWORD> methods = asker.ReceivedMethods();
    listener.Close();
    if (!dialStillUnderWay && methods.front() != 300)
        GTEST_SKIP() << "this machine answered a full accept queue";
    EXPECT_LT(latency, 100);
    EXPECT_TRUE(answered);
    EXPECT_LT(handledAfter, 100);
    ASSERT_EQ(methods.size(), 2u);
    EXPECT_EQ(methods.back(), M_REPLY_FAIL);
}

// Closing a link whose peer does not read: the goodbye cannot be written and runs out on
// the link's own thread; the close returns at once and the GUI thread stays free.
TEST_F(LinkLoadTest, GuiThreadAnswersWhileALinkSaysGoodbyeToAPeerThatDoesNotRead)
{
    mSettings.link.goodbyeTimeoutMs = 1500;
    ApplySettings();
    auto peer = ConnectPeer();
    // Enough to fill the socket buffers on both ends of the loopback.
    cJXNetMessage message(1000);
    message.mConnectionId = 1;
    message.mDestination = 1;
    message.mMethod = kRequest;
    for (int i = 0; i < 24 * 1024; ++i)
        Send(message);
    QElapsedTimer closing;
    closing.start();
    mTable->DisconnectAtIndex(0, false);
    EXPECT_LT(closing.elapsed(), 100);
    EXPECT_EQ(mTable->GetNumberOfConnections(), 0);
    EXPECT_LT(QueuedCallLatencyMs(), 100);
    // The goodbye runs out on the link's own thread, which then closes the socket.
    EXPECT_TRUE(WaitFor([&] { return mLog.Contains("Goodbye not taken by the peer within 1500 ms"); }, 10000));
    UBYTE buffer[65536];
    EXPECT_TRUE(WaitFor([&] { return peer->Read(buffer, sizeof(buffer)) < 0; }, 10000));
}

// A frame that alone fills the socket past the cap leaves nothing queued behind it: once
// the peer has read it, frames queued afterwards still go out.
TEST_F(LinkLoadTest, FramesQueuedAfterTheSocketDrainedFromAboveTheCapStillLeave)
{
    mSettings.link.transmitByteCap = 4096;
    ApplySettings();
    auto peer = ConnectPeer();
    size_t received = 0;
    auto readAll = [&](size_t expected) {
        UBYTE buffer[65536];
        return WaitFor([&] {
            const ssize_t n = peer->Read(buffer, sizeof(buffer));
            if (n > 0)
                received += static_cast<size_t>(n);
            return received >= expected;
        });
    };
    cJXNetMessage message(8000);
    message.mConnectionId = 1;
    message.mDestination = 1;
    message.mMethod = kAnswer;
    Send(message);
    size_t expected = message.mLength + MESSAGE_FRAME_OVERHEAD;
    ASSERT_TRUE(readAll(expected));
    message.SetLength(8);
    for (int i = 0; i < 3; ++i)
    {
        Send(message);
        expected += message.mLength + MESSAGE_FRAME_OVERHEAD;
        ASSERT_TRUE(readAll(expected)) << "frame " << i << " after the large one";
    }
    EXPECT_EQ(mTable->GetNumberOfConnections(), 1);
}
