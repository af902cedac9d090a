// Message hand-off through the registry queue to the dispatch thread, fan-out to
// subscribers, and the same hand-off through a Qt queued connection for comparison.
#include "HandoffFramework.h"
#include "JXNet/Core/RegRoutr.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace
{
class cQtReceiver : public QObject
{
    Q_OBJECT
public:
    std::atomic<long> mCount{0};
    long mBytes = 0;
public slots:
    void Receive(const QByteArray& payload)
    {
        mBytes += payload.size();
        mCount.fetch_add(1, std::memory_order_release);
    }
};

class cQtSender : public QObject
{
    Q_OBJECT
signals:
    void Message(const QByteArray& payload);
};

struct sQtPair
{
    sQtPair()
    {
        mReceiver.moveToThread(&mThread);
        QObject::connect(&mSender, &cQtSender::Message, &mReceiver, &cQtReceiver::Receive, Qt::QueuedConnection);
        mThread.start();
    }
    ~sQtPair()
    {
        mThread.quit();
        mThread.wait(10000);
    }
    QThread mThread;
    cQtReceiver mReceiver;
    cQtSender mSender;
};

double QtBatch(sQtPair& pair, int bytes)
{
    const long start = pair.mReceiver.mCount.load();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i)
        emit pair.mSender.Message(QByteArray(bytes, 'x')); // a fresh payload per message, as a message copy is
    WaitUntil(pair.mReceiver.mCount, start + kBatch);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

// Send -> queue -> dispatch thread -> EntrypointMessage, per message.
static void BM_JXNetHandoff(benchmark::State& state)
{
    sFramework framework;
    cJXNetMessage message = PayloadMessage(framework.mCounter->GetHandle(), static_cast<UWORD>(state.range(0)));
    for (auto _ : state)
    {
        state.SetIterationTime(JXNetBatch(framework, message));
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_JXNetHandoff)->Arg(8)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same hand-off through a Qt queued signal-slot connection between two threads.
static void BM_QtQueuedHandoff(benchmark::State& state)
{
    sQtPair pair;
    for (auto _ : state)
        state.SetIterationTime(QtBatch(pair, static_cast<int>(state.range(0))));
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_QtQueuedHandoff)->Arg(8)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both hand-offs in one run, alternating, so the ratio is not skewed by machine drift.
static void BM_HandoffRatio(benchmark::State& state)
{
    const UWORD bytes = static_cast<UWORD>(state.range(0));
    sFramework framework;
    sQtPair pair;
    cJXNetMessage message = PayloadMessage(framework.mCounter->GetHandle(), bytes);
    double jxnetSeconds = 0;
    double qtSeconds = 0;
    for (auto _ : state)
    {
        jxnetSeconds += JXNetBatch(framework, message);
        qtSeconds += QtBatch(pair, bytes);
    }
    const double messages = double(state.iterations()) * kBatch;
    state.counters["jxnet_msgs_per_s"] = messages / jxnetSeconds;
    state.counters["qt_msgs_per_s"] = messages / qtSeconds;
    state.counters["ratio"] = qtSeconds / jxnetSeconds;
}
BENCHMARK(BM_HandoffRatio)->Arg(8)->Arg(1024)->Unit(benchmark::kMillisecond);

// SendToInformList to N local subscribers, including the dispatch of every copy.
static void BM_SendToInformList(benchmark::State& state)
{
    InitSyscall(0, false);
    const int subscribers = static_cast<int>(state.range(0));
    {
        cCounter source("Source", 1);
        std::vector<std::unique_ptr<cCounter>> sinks;
        for (int i = 0; i < subscribers; ++i)
        {
            sinks.push_back(std::make_unique<cCounter>(("Sink " + std::to_string(i)).c_str()));
            cJXNetMessage add = PayloadMessage(source.GetHandle(), 10);
            add.mMethod = M_OBJECT_ADD_TO_INFORM_LIST;
            add.SetUWORD(0, 0);
            add.SetUWORD(sinks.back()->GetHandle(), 2);
            add.SetUWORD(4096, 4);
            add.SetUWORD(4096, 6);
            add.SetUBYTE(0, 8);
            add.SetUBYTE(0, 9);
            source.cNetObject::EntrypointMessage(add);
        }
        GetRegistryRouter()->ProcessMessageBuffer();
        cJXNetMessage change = PayloadMessage(source.GetHandle(), 2);
        change.mMethod = 4096;
        for (auto _ : state)
        {
            source.SendToInformList(change);
            GetRegistryRouter()->ProcessMessageBuffer();
        }
        state.SetItemsProcessed(state.iterations() * subscribers);
        state.counters["fanout_msgs_per_s"] =
            benchmark::Counter(double(state.iterations()) * subscribers, benchmark::Counter::kIsRate);
    }
    ShutdownSyscall();
}
BENCHMARK(BM_SendToInformList)->Arg(1)->Arg(10)->Arg(100);

int main(int argc, char** argv)
{
    // Widget benchmarks need the GUI application; no display is needed for them.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "DispatchBench.moc"
