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
    // An existing link to the host or a new one; 0xFFFF when neither works. Blocks until
    // a new link's connect has succeeded or failed.
    virtual UWORD ConnectToHost(const std::string& host) = 0;
    // An existing link to the host, or 0xFFFF; never dials.
    virtual UWORD FindConnectionForHost(const std::string& host) { (void)host; return 0xFFFF; }
    // Opens a link to the host and then completes the find request ("host/name") with
    // CompleteRemoteFind. A table that dials on a thread of its own returns at once, so
    // the registry never waits for a connect; this plain form dials on the caller's thread.
    virtual void ConnectThenCompleteFind(const std::string& host, const cJXNetMessage& request);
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

// Sends a find request for "host/name" on to the host's registry over link connectionId,
// or answers its asker M_REPLY_FAIL when connectionId is 0xFFFF. Any thread.
void CompleteRemoteFind(const cJXNetMessage& request, UWORD connectionId);

// Holds the registry lock for a scope, for code that creates or deletes net objects
// off the dispatch thread. It unlocks the registry it locked, even if the syscall layer
// has been restarted meanwhile (which a holder must not do).
class cRegistryLocker
{
public:
    cRegistryLocker();
    ~cRegistryLocker();
    cRegistryLocker(const cRegistryLocker&) = delete;
    cRegistryLocker& operator=(const cRegistryLocker&) = delete;

private:
    cRegistryRouter* mRegistry;
};
