// Request and answer through a real TCP link on 127.0.0.1: peers write requests with
// 8-byte payloads to an object that answers each one, and read the answers back. The
// in-process hand-off is measured in the same run, so the ratio holds on a busy machine.
#include "HandoffFramework.h"
#include "JXNet/Core/ConnectionBase.h"
#include "JXNet/QT/JXNetTCPServer.h"
#include "JXNet/QT/NetworkConnection.h"

#include <QCoreApplication>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr UWORD kRequest = NON_PARAMETER_BASE + 2;
constexpr ULONG kRequestsPerPeer = 100000;

class cEcho : public cNetObject
{
public:
    cEcho() : cNetObject("Echo", 0) {}
    ~cEcho() override { UnregisterNetworkObject(); }
    void EntrypointMessage(cJXNetMessage& message) override
    {
        mAnswer = message;
        mAnswer.mDestination = message.mSource;
        mAnswer.mSource = mHandle;
        mAnswer.mMethod = kRequest + 1;
        Send(mAnswer);
    }

private:
    cJXNetMessage mAnswer;
};

// Counts the answers in a byte stream.
class cAnswerCounter : public cConnectionBase
{
public:
    void QueueMessage(const cJXNetMessage&) override {}
    void QueueUtilMessage(const UBYTE*, UWORD) override {}
    void UtilMessageReceived(UBYTE*, UWORD) override {}
    void UtilFrameReceived(UBYTE*, UWORD) override {}
    void MessageFrameReceived(cJXNetMessage&) override { ++mAnswers; }
    ULONG mAnswers = 0;
};

class cPeer
{
public:
    cPeer(quint16 port, UWORD echo)
    {
        mSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        ::setsockopt(mSocket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        // A link that stops answering ends the round instead of hanging the run.
        const timeval timeout{10, 0};
        ::setsockopt(mSocket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        ::connect(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        cJXNetMessage request(8);
        request.mConnectionId = 0;
        request.mDestination = echo;
        request.mSource = 1;
        request.mMethod = kRequest;
        for (ULONG i = 0; i < kRequestsPerPeer; ++i)
        {
            request.SetULONG(i, 0);
            request.SetULONG(~i, 4);
            AppendMessageFrame(mRequests, request);
        }
    }
    ~cPeer() { ::close(mSocket); }

    // HELLO, then the HELLO-ACK back.
    void Handshake()
    {
        const UBYTE hello[] = {0x01, 0x03, 0x00, 0x00};
        std::vector<UBYTE> frame;
        AppendUtilFrame(frame, hello, sizeof(hello));
        Write(frame.data(), frame.size());
        UBYTE ack[8];
        size_t got = 0;
        while (got < sizeof(ack))
        {
            const ssize_t n = ::recv(mSocket, ack + got, sizeof(ack) - got, 0);
            if (n <= 0)
                return;
            got += static_cast<size_t>(n);
        }
    }
    void Write(const UBYTE* bytes, size_t length)
    {
        while (length != 0)
        {
            const ssize_t n = ::send(mSocket, bytes, length, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            bytes += n;
            length -= static_cast<size_t>(n);
        }
    }
    // Writes every request and reads until every answer is back; false when some are not.
    bool RoundTrip()
    {
        std::thread writer([this] { Write(mRequests.data(), mRequests.size()); });
        cAnswerCounter counter;
        std::vector<UBYTE> buffer(1 << 16);
        while (counter.mAnswers < kRequestsPerPeer)
        {
            const ssize_t n = ::recv(mSocket, buffer.data(), buffer.size(), 0);
            if (n <= 0)
                break;
            counter.MessageReceived(buffer.data(), static_cast<ULONG>(n));
        }
        writer.join();
        return counter.mAnswers == kRequestsPerPeer;
    }

private:
    int mSocket = -1;
    std::vector<UBYTE> mRequests;
};

// The framework with its connection table and TCP server, and peers linked to it.
struct sLinkedFramework
{
    explicit sLinkedFramework(int peers)
    {
        mEcho = std::make_unique<cEcho>();
        mServer = std::make_unique<cJXNetTCPServer>(nullptr, 0);
        sNetworkConnectionSettings settings;
        settings.tcpPort = mServer->serverPort();
        settings.udpBasePort = 0;
        cNetworkConnection::SetSettings(settings);
        cNetworkConnection::SetAvailable(true);
        cNetworkConnection::Instance();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < peers; ++i)
        {
            mPeers.push_back(std::make_unique<cPeer>(mServer->serverPort(), mEcho->GetHandle()));
            while (GetNumberOfConnections() < i + 1 && std::chrono::steady_clock::now() < deadline)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            mPeers.back()->Handshake();
        }
    }
    ~sLinkedFramework()
    {
        mPeers.clear();
        cNetworkConnection::DeleteInstance();
        cNetworkConnection::SetAvailable(false);
        cNetworkConnection::SetSettings(sNetworkConnectionSettings());
        mServer.reset();
        mEcho.reset();
    }
    // Seconds for every peer's requests to be answered; negative when some were not.
    double RoundTrips()
    {
        const auto t0 = std::chrono::steady_clock::now();
        std::atomic<bool> complete{true};
        std::vector<std::thread> threads;
        for (auto& peer : mPeers)
            threads.emplace_back([&peer, &complete] {
                if (!peer->RoundTrip())
                    complete = false;
            });
        for (std::thread& thread : threads)
            thread.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        return complete.load() ? seconds : -1;
    }

    std::unique_ptr<cEcho> mEcho;
    std::unique_ptr<cJXNetTCPServer> mServer;
    std::vector<std::unique_ptr<cPeer>> mPeers;
};
} // namespace

// Answers per second through the link, for one and four peers, beside the in-process
// hand-off of the same 8-byte messages.
static void BM_LinkRequestAnswer(benchmark::State& state)
{
    const int peers = static_cast<int>(state.range(0));
    sFramework framework;
    cJXNetMessage message = PayloadMessage(framework.mCounter->GetHandle(), 8);
    double linkSeconds = 0;
    double handoffSeconds = 0;
    bool missing = false;
    {
        sLinkedFramework linked(peers);
        for (auto _ : state)
        {
            const double seconds = linked.RoundTrips();
            if (seconds < 0)
            {
                state.SkipWithError("answers missing: a link lost them or went down");
                missing = true;
                break;
            }
            linkSeconds += seconds;
            handoffSeconds += JXNetBatch(framework, message);
        }
    }
    if (missing)
        return;
    const double answers = double(state.iterations()) * peers * kRequestsPerPeer;
    const double handedOff = double(state.iterations()) * kBatch;
    state.counters["link_answers_per_s"] = answers / linkSeconds;
    state.counters["handoff_msgs_per_s"] = handedOff / handoffSeconds;
    state.counters["handoff_over_link"] = (handedOff / handoffSeconds) / (answers / linkSeconds);
}
BENCHMARK(BM_LinkRequestAnswer)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);
