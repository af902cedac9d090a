#pragma once

#include "JXNet/Core/Syscall.h"

#include <QThread>
#include <atomic>

// The dispatch thread: the only thread that runs net-object handlers, ticks and tocks.
class cSyscallThread : public QThread
{
    Q_OBJECT
public:
    explicit cSyscallThread(QObject* parent = nullptr);
    ~cSyscallThread() override;

    void Start();
    // Stops dispatching for good (queued messages stay undelivered) and clears the
    // system builder's link commands. A handler that does not return within the stop time
    // is reported and ends the program: tearing the objects down under a running handler
    // would corrupt them, and a hung shutdown keeps the single-instance guard for good.
    void Stop();

    static constexpr unsigned long DEFAULT_STOP_TIMEOUT_MS = 10000;
    static void SetStopTimeout(unsigned long timeoutMs);

protected:
    void run() override;

private:
    std::atomic<bool> mRunning{false};
    sDispatchWakeup mWakeup;
};
