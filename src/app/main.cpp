#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/Syscall.h"
#include "JXNet/QT/ActionTickDriver.h"
#include "JXNet/QT/SyscallThread.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>

namespace
{
// Counts the ticks it is given, to show the framework running.
class cTickCounter : public cNetObject
{
public:
    cTickCounter() : cNetObject("Tick Counter", 0, true, false) {}
    ~cTickCounter() override { UnregisterNetworkObject(); }
    void ActionTick() override { ++mTicks; }
    std::atomic<unsigned> mTicks{0};
};

void QuitOnSignal(int)
{
    QCoreApplication::quit();
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::signal(SIGINT, QuitOnSignal);
    std::signal(SIGTERM, QuitOnSignal);

    InitSyscall(0, true);
    cTickCounter* counter;
    cActionTickDriver* ticks;
    {
        cRegistryLocker lock;
        counter = new cTickCounter();
        ticks = new cActionTickDriver(nullptr);
    }
    cSyscallThread dispatch;
    dispatch.Start();
    ticks->Start();
    EnableActionTicks(true);
    std::printf("Mivra Maestrel framework running: dispatch thread and 20 ms action ticks (Ctrl+C to stop)\n");
    std::fflush(stdout);

    QTimer report;
    QObject::connect(&report, &QTimer::timeout, [counter] {
        std::printf("ticks so far: %u\n", counter->mTicks.load());
        std::fflush(stdout);
    });
    report.start(1000);
    const int result = app.exec();

    EnableActionTicks(false);
    {
        cRegistryLocker lock;
        delete ticks;
        delete counter;
    }
    dispatch.Stop();
    ShutdownSyscall();
    return result;
}
