#include "JXNet/Core/Syscall.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/SystemBuilderFactory.h"

#include <cstring>

namespace
{
// Read by every thread that posts or locks; written only while no other thread uses them.
std::atomic<cRegistryRouter*> gRegistry{nullptr};
std::atomic<cSystemBuilder*> gSystemBuilder{nullptr};
std::atomic<cConnectionTableInterface*> gConnectionTable{nullptr};
std::atomic<sDispatchWakeup*> gDispatchWakeup{nullptr};

std::recursive_mutex gTicksMutex;
bool gActionTicksEnabled = false;
} // namespace

void InitSyscall(int removalPolicy, bool createSystemBuilder)
{
    gRegistry.store(new cRegistryRouter());
    if (createSystemBuilder)
        SetSystemBuilder(CreateDefaultSystemBuilder(removalPolicy));
}

void ShutdownSyscall()
{
    DeleteSystemBuilder(gSystemBuilder.exchange(nullptr));
    delete gRegistry.exchange(nullptr);
}

void SetSystemBuilder(cSystemBuilder* builder)
{
    cSystemBuilder* expected = nullptr;
    if (!gSystemBuilder.compare_exchange_strong(expected, builder))
        LogError(JX_HERE, "SystemBuilder allready set!");
}

cRegistryRouter* GetRegistryRouter()
{
    return gRegistry.load();
}

cSystemBuilder* GetSystemBuilder()
{
    return gSystemBuilder.load();
}

void SetConnectionTable(cConnectionTableInterface* table)
{
    gConnectionTable.store(table);
}

cConnectionTableInterface* GetConnectionTable()
{
    return gConnectionTable.load();
}

void cConnectionTableInterface::ConnectThenCompleteFind(const std::string& host, const cJXNetMessage& request)
{
    CompleteRemoteFind(request, ConnectToHost(host));
}

void CompleteRemoteFind(const cJXNetMessage& request, UWORD connectionId)
{
    const char* path = request.mLength != 0 && request.mData != nullptr
                           ? static_cast<const char*>(std::memchr(request.mData, '\0', request.mLength))
                           : nullptr;
    const char* slash = path != nullptr ? std::strchr(reinterpret_cast<const char*>(request.mData), '/') : nullptr;
    cConnectionTableInterface* table = gConnectionTable.load();
    if (connectionId == INVALID_HANDLE || slash == nullptr || table == nullptr)
    {
        cJXNetMessage fail;
        fail.mConnectionId = request.mConnectionId;
        fail.mDestination = request.mSource;
        fail.mSource = REGISTRY_HANDLE;
        fail.mMethod = M_REPLY_FAIL;
        Send(fail);
        return;
    }
    // The other unit's registry is asked for the name alone and answers the asker directly.
    const std::string name(slash + 1);
    cJXNetMessage forward(static_cast<UWORD>(name.size() + 1));
    forward.SetString(name.c_str(), 0);
    forward.mConnectionId = connectionId;
    forward.mDestination = request.mDestination;
    forward.mSource = request.mSource;
    forward.mMethod = request.mMethod;
    table->SendOnConnection(forward);
}

cRegistryLocker::cRegistryLocker()
    : mRegistry(gRegistry.load())
{
    if (mRegistry != nullptr)
        mRegistry->LockObjects();
}

cRegistryLocker::~cRegistryLocker()
{
    if (mRegistry != nullptr)
        mRegistry->UnlockObjects();
}

void Send(const cJXNetMessage& message)
{
    if (message.mConnectionId == 0)
    {
        if (cRegistryRouter* registry = gRegistry.load())
            registry->PostToMessageBuffer(message);
        return;
    }
    if (cConnectionTableInterface* table = gConnectionTable.load())
        table->SendOnConnection(message);
}

void SendDatagram(const cJXNetMessage& message)
{
    if (message.mConnectionId == 0)
    {
        if (cRegistryRouter* registry = gRegistry.load())
            registry->PostToMessageBuffer(message);
        return;
    }
    if (cConnectionTableInterface* table = gConnectionTable.load())
        table->SendDatagramOnConnection(message);
}

void LockRegistry()
{
    if (cRegistryRouter* registry = gRegistry.load())
        registry->LockObjects();
}

void UnlockRegistry()
{
    if (cRegistryRouter* registry = gRegistry.load())
        registry->UnlockObjects();
}

ULONG GetNumberOfQueuedMessages()
{
    cRegistryRouter* registry = gRegistry.load();
    return registry != nullptr ? registry->GetNumberOfQueuedMessages() : 0;
}

void EnableActionTicks(bool enabled)
{
    std::lock_guard<std::recursive_mutex> lock(gTicksMutex);
    gActionTicksEnabled = enabled;
}

bool AreActionTicksEnabled()
{
    std::lock_guard<std::recursive_mutex> lock(gTicksMutex);
    return gActionTicksEnabled;
}

void SetDispatchWakeup(sDispatchWakeup* wakeup)
{
    gDispatchWakeup.store(wakeup);
}

void WakeDispatchThread()
{
    sDispatchWakeup* wakeup = gDispatchWakeup.load();
    if (wakeup == nullptr || !wakeup->mWaiting.load())
        return;
    std::lock_guard<std::mutex> lock(wakeup->mMutex);
    wakeup->mCondition.notify_all();
}
