#include "JXNet/Core/Syscall.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/SystemBuilderFactory.h"

namespace
{
cRegistryRouter* gRegistry = nullptr;
cSystemBuilder* gSystemBuilder = nullptr;
std::atomic<cConnectionTableInterface*> gConnectionTable{nullptr};
std::atomic<sDispatchWakeup*> gDispatchWakeup{nullptr};

std::recursive_mutex gTicksMutex;
bool gActionTicksEnabled = false;
} // namespace

void InitSyscall(int removalPolicy, bool createSystemBuilder)
{
    gRegistry = new cRegistryRouter();
    if (createSystemBuilder)
        SetSystemBuilder(CreateDefaultSystemBuilder(removalPolicy));
}

void ShutdownSyscall()
{
    DeleteSystemBuilder(gSystemBuilder);
    gSystemBuilder = nullptr;
    delete gRegistry;
    gRegistry = nullptr;
}

void SetSystemBuilder(cSystemBuilder* builder)
{
    if (gSystemBuilder != nullptr)
    {
        LogError(JX_HERE, "SystemBuilder allready set!");
        return;
    }
    gSystemBuilder = builder;
}

cRegistryRouter* GetRegistryRouter()
{
    return gRegistry;
}

cSystemBuilder* GetSystemBuilder()
{
    return gSystemBuilder;
}

void SetConnectionTable(cConnectionTableInterface* table)
{
    gConnectionTable.store(table);
}

cConnectionTableInterface* GetConnectionTable()
{
    return gConnectionTable.load();
}

void Send(const cJXNetMessage& message)
{
    if (message.mConnectionId == 0)
    {
        if (gRegistry != nullptr)
            gRegistry->PostToMessageBuffer(message);
        return;
    }
    if (cConnectionTableInterface* table = gConnectionTable.load())
        table->SendOnConnection(message);
}

void SendDatagram(const cJXNetMessage& message)
{
    if (message.mConnectionId == 0)
    {
        if (gRegistry != nullptr)
            gRegistry->PostToMessageBuffer(message);
        return;
    }
    if (cConnectionTableInterface* table = gConnectionTable.load())
        table->SendDatagramOnConnection(message);
}

void LockRegistry()
{
    if (gRegistry != nullptr)
        gRegistry->LockObjects();
}

void UnlockRegistry()
{
    if (gRegistry != nullptr)
        gRegistry->UnlockObjects();
}

ULONG GetNumberOfQueuedMessages()
{
    return gRegistry != nullptr ? gRegistry->GetNumberOfQueuedMessages() : 0;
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
