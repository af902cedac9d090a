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
    // system builder's link commands.
    void Stop();

protected:
    void run() override;

private:
    std::atomic<bool> mRunning{false};
    sDispatchWakeup mWakeup;
};
