#pragma once

#include "JXNet/Core/JXTypes.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

class cJXNetMessage;
class cRegistryRouter;
class cSystemBuilder;

// What the syscall layer needs of the network connection table, which lives above it.
class cConnectionTableInterface
{
public:
    virtual ~cConnectionTableInterface() = default;
    // An existing link to the host or a new one; 0xFFFF when neither works.
    virtual UWORD ConnectToHost(const std::string& host) = 0;
    virtual void SendOnConnection(const cJXNetMessage& message) = 0;
    virtual void SendDatagramOnConnection(const cJXNetMessage& message) = 0;
    // The link's host name; empty for an id not in use.
    virtual std::string GetHostName(UWORD connectionId) { (void)connectionId; return std::string(); }
};

// The dispatch thread's wake-up: a poster wakes it only when it is waiting.
struct sDispatchWakeup
{
    std::mutex mMutex;
    std::condition_variable mCondition;
    std::atomic<bool> mWaiting{false};
};

// removalPolicy and createSystemBuilder: see the system builder; the editor installs its own.
void InitSyscall(int removalPolicy, bool createSystemBuilder);
void ShutdownSyscall();
void SetSystemBuilder(cSystemBuilder* builder);

cRegistryRouter* GetRegistryRouter();
cSystemBuilder* GetSystemBuilder();

void SetConnectionTable(cConnectionTableInterface* table);
cConnectionTableInterface* GetConnectionTable();

// Connection id 0: queued for the dispatch thread; otherwise sent on that link.
void Send(const cJXNetMessage& message);
void SendDatagram(const cJXNetMessage& message);

void LockRegistry();
void UnlockRegistry();
ULONG GetNumberOfQueuedMessages();

void EnableActionTicks(bool enabled);
bool AreActionTicksEnabled();

void SetDispatchWakeup(sDispatchWakeup* wakeup);
void WakeDispatchThread();

// Holds the registry lock for a scope, for code that creates or deletes net objects
// off the dispatch thread.
class cRegistryLocker
{
public:
    cRegistryLocker() { LockRegistry(); }
    ~cRegistryLocker() { UnlockRegistry(); }
    cRegistryLocker(const cRegistryLocker&) = delete;
    cRegistryLocker& operator=(const cRegistryLocker&) = delete;
};
