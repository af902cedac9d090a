#include "JXNet/Core/ConnectionTerminatedBehaviourDelegate.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/SystemBuilderFactory.h"
#include "JXNet/QT/ActionTickDriver.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/WaitFor.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Records when the builder says it is busy and idle, with how many links were made then.
class cObservedBuilder : public cSystemBuilder
{
public:
    cObservedBuilder(int policy = 0, cConnectionTerminatedBehaviourDelegate* delegate = nullptr)
        : cSystemBuilder("Test System Builder", 0, 40, policy, delegate)
    {
    }
    ~cObservedBuilder() override { UnregisterNetworkObject(); }

    std::vector<std::string> mBusyChanges;

protected:
    void SetBusy() override
    {
        cSystemBuilder::SetBusy();
        mBusyChanges.push_back("busy@" + std::to_string(GetMade()));
    }
    void ClearBusy() override
    {
        cSystemBuilder::ClearBusy();
        mBusyChanges.push_back("idle@" + std::to_string(GetMade()));
    }
};

// A unit that never answers: lookups on it wait until its connection closes.
class cSilentTable : public cConnectionTableInterface
{
public:
    UWORD ConnectToHost(const std::string& host) override { return host == "unitU" ? 5 : 0xFFFF; }
    void SendOnConnection(const cJXNetMessage&) override { ++mSent; }
    void SendDatagramOnConnection(const cJXNetMessage&) override {}
    std::string GetHostName(UWORD id) override { return id == 5 ? "unitU" : std::string(); }
    int mSent = 0;
};

// A unit that cannot be dialled until it is switched on; counts the attempts.
class cDialCountingTable : public cConnectionTableInterface
{
public:
    UWORD ConnectToHost(const std::string&) override
    {
        ++mDials;
        return mOn ? 7 : 0xFFFF;
    }
    UWORD FindConnectionForHost(const std::string&) override { return mDials != 0 && mOn ? 7 : 0xFFFF; }
    void SendOnConnection(const cJXNetMessage& message) override { mSent.push_back(message); }
    void SendDatagramOnConnection(const cJXNetMessage&) override {}
    int mDials = 0;
    bool mOn = false;
    std::vector<cJXNetMessage> mSent;
};

class cFixedPolicy : public cConnectionTerminatedBehaviourDelegate
{
public:
    explicit cFixedPolicy(int policy) : mPolicy(policy) {}
    int ConnectionTerminated(UWORD connectionId) override
    {
        mAsked.push_back(connectionId);
        return mPolicy;
    }
    int mPolicy;
    std::vector<UWORD> mAsked;
};

class SystemBuilder : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mBuilder = new cObservedBuilder();
        SetSystemBuilder(mBuilder);
    }
    void TearDown() override
    {
        SetConnectionTable(nullptr);
        EnableActionTicks(false);
        {
            cRegistryLocker lock;
            mTicks.reset();
            mObjects.clear();
        }
        cRegistryFixture::TearDown();
    }

    cRecordingObject* Make(const char* name, UWORD parameters = 4)
    {
        cRegistryLocker lock;
        mObjects.push_back(std::make_unique<cRecordingObject>(name, parameters));
        return mObjects.back().get();
    }
    void Delete(cRecordingObject* object)
    {
        cRegistryLocker lock;
        mObjects.erase(std::find_if(mObjects.begin(), mObjects.end(),
                                    [object](const std::unique_ptr<cRecordingObject>& o) { return o.get() == object; }));
    }
    static void Tick()
    {
        Send(MakeMessage(REGISTRY_HANDLE, M_REG_TICK));
        Drain();
    }
    static std::vector<cJXNetMessage> Requests(cRecordingObject* object, UWORD method)
    {
        std::vector<cJXNetMessage> out;
        for (const cJXNetMessage& m : object->Received())
            if (m.mMethod == method)
                out.push_back(m);
        return out;
    }

    cLogCapture mLog;
    cObservedBuilder* mBuilder = nullptr;
    std::vector<std::unique_ptr<cRecordingObject>> mObjects;
    std::unique_ptr<cActionTickDriver, cActionTickDriver::sDeleter> mTicks;
};

TEST_F(SystemBuilder, ThreeLinksCompleteInOrderAndBusyCoversTheBatch)
{
    cRecordingObject* source = Make("Src");
    cRecordingObject* d1 = Make("Dst 01");
    cRecordingObject* d2 = Make("Dst 02");
    cRecordingObject* d3 = Make("Dst 03");

    QueueParameterLink("Src", 4096, "Dst 01", 4096, false, false, false);
    EXPECT_TRUE(mBuilder->IsBusy());
    QueueParameterLink("Src", 4097, "Dst 02", 4098, false, false, false);
    QueueParameterLink("Src", 4098, "Dst 03", 4099, false, false, false);
    EXPECT_EQ(mBuilder->GetQueued(), 3);
    Drain();

    EXPECT_EQ(mBuilder->GetRequested(), 3u);
    EXPECT_EQ(mBuilder->GetMade(), 3u);
    EXPECT_EQ(mBuilder->GetQueued(), 0);
    EXPECT_FALSE(mBuilder->IsBusy());
    EXPECT_EQ(mBuilder->GetState(), cSystemBuilder::IDLE);
    EXPECT_EQ(mBuilder->mBusyChanges, (std::vector<std::string>{"busy@0", "idle@3"}));

    const std::vector<cJXNetMessage> adds = Requests(source, M_OBJECT_ADD_TO_INFORM_LIST);
    ASSERT_EQ(adds.size(), 3u);
    const cRecordingObject* destinations[] = {d1, d2, d3};
    const UWORD methods[] = {4096, 4098, 4099};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_EQ(adds[i].mLength, 10);
        EXPECT_EQ(adds[i].GetUWORD(0), 0);
        EXPECT_EQ(adds[i].GetUWORD(2), destinations[i]->GetHandle());
        EXPECT_EQ(adds[i].GetUWORD(4), methods[i]);
        EXPECT_EQ(adds[i].GetUWORD(6), 4096 + i);
        EXPECT_EQ(source->GetNumberOfInformListItems(UWORD(4096 + i)), 1);
    }
    // One source resolved once per batch: four lookups for three links.
    EXPECT_EQ(mBuilder->GetNumberOfRegistryRequests(), 4u);

    // A new batch starts with an empty cache.
    QueueParameterLink("Src", 4099, "Dst 01", 4097, false, false, false);
    Drain();
    EXPECT_EQ(mBuilder->GetNumberOfRegistryRequests(), 6u);
    EXPECT_EQ(mBuilder->GetMade(), 4u);
}

// Many more links than one block of queue nodes, queued from several threads while the
// dispatch thread makes them, then one more after the queue ran empty.
TEST_F(SystemBuilder, LinksQueuedFromSeveralThreadsAreAllMadeInEachThreadsOrder)
{
    constexpr int kThreads = 4;
    constexpr int kLinksPerThread = 150;
    cRecordingObject* source = Make("Src", kLinksPerThread);
    std::vector<cRecordingObject*> destinations;
    for (int t = 0; t < kThreads; ++t)
        destinations.push_back(Make(("Dst " + std::to_string(t)).c_str()));
    StartDispatch();

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            const std::string destination = "Dst " + std::to_string(t);
            for (int i = 0; i < kLinksPerThread; ++i)
                QueueParameterLink("Src", UWORD(4096 + i), destination.c_str(), 4096, false, false, false);
        });
    for (std::thread& thread : threads)
        thread.join();
    const size_t total = kThreads * kLinksPerThread;
    ASSERT_TRUE(WaitFor([&] { return Requests(source, M_OBJECT_ADD_TO_INFORM_LIST).size() == total; }));
    ASSERT_TRUE(WaitFor([&] { return !mBuilder->IsBusy(); }));
    QueueParameterLink("Src", 4097, "Dst 0", 4098, false, false, true);
    ASSERT_TRUE(WaitFor([&] { return Requests(source, M_OBJECT_ADD_TO_INFORM_LIST).size() == total + 1; }));

    std::vector<std::vector<UWORD>> sourceMethods(kThreads);
    const std::vector<cJXNetMessage> adds = Requests(source, M_OBJECT_ADD_TO_INFORM_LIST);
    for (size_t a = 0; a < total; ++a)
        for (int t = 0; t < kThreads; ++t)
            if (adds[a].GetUWORD(2) == destinations[t]->GetHandle())
                sourceMethods[t].push_back(adds[a].GetUWORD(6));
    for (int t = 0; t < kThreads; ++t)
    {
        ASSERT_EQ(sourceMethods[t].size(), size_t(kLinksPerThread)) << t;
        for (int i = 0; i < kLinksPerThread; ++i)
            EXPECT_EQ(sourceMethods[t][i], 4096 + i) << t;
    }
    EXPECT_EQ(adds[total].GetUWORD(2), destinations[0]->GetHandle());
    EXPECT_EQ(adds[total].GetUWORD(4), 4098);
    EXPECT_EQ(adds[total].GetUWORD(6), 4097);
    EXPECT_EQ(mBuilder->GetMade(), total + 1);
}

TEST_F(SystemBuilder, MissingEndIsReportedOnceRetriedPerTickAndLinkedWhenItAppears)
{
    cRecordingObject* source = Make("Src");
    Make("Dst 01");
    QueueParameterLink("Src", 4096, "Late", 4096, false, false, false);
    QueueParameterLink("Src", 4097, "Dst 01", 4096, false, false, false);

    // Without ticks the queue runs dry: no lookup loop on the dispatch thread.
    Drain();
    EXPECT_EQ(mBuilder->GetNumberOfRegistryRequests(), 2u);
    EXPECT_EQ(mLog.Count("Can't find = Late"), 1);
    EXPECT_TRUE(mLog.Contains("mSourcePath = Src, mDestinationPath = Late"));
    EXPECT_TRUE(mLog.Contains("SourceParam: 4096,  DestParam: 4096,  Remove: False,  Sync: False,  Bidirect: False,  DataGram: False,"));
    EXPECT_EQ(mBuilder->GetQueued(), 2);
    EXPECT_TRUE(mBuilder->IsBusy());

    Tick();
    Tick();
    EXPECT_EQ(mBuilder->GetNumberOfRegistryRequests(), 4u);
    EXPECT_EQ(mLog.Count("Can't find = Late"), 1);
    EXPECT_TRUE(Requests(source, M_OBJECT_ADD_TO_INFORM_LIST).empty()) << "the command behind must wait";

    cRecordingObject* late = Make("Late");
    Tick();
    const std::vector<cJXNetMessage> adds = Requests(source, M_OBJECT_ADD_TO_INFORM_LIST);
    ASSERT_EQ(adds.size(), 2u);
    EXPECT_EQ(adds[0].GetUWORD(2), late->GetHandle());
    EXPECT_EQ(mBuilder->GetMade(), 2u);
    EXPECT_FALSE(mBuilder->IsBusy());

    // Idle ticks cost nothing.
    const ULONG requests = mBuilder->GetNumberOfRegistryRequests();
    Tick();
    EXPECT_EQ(mBuilder->GetNumberOfRegistryRequests(), requests);
}

TEST_F(SystemBuilder, RetriesOnRealThreadsArePacedByTheTick)
{
    Make("Src");
    cRecordingObject* counter = nullptr;
    {
        cRegistryLocker lock;
        mObjects.push_back(std::make_unique<cRecordingObject>("Tick Counter", 0, true));
        counter = mObjects.back().get();
        mTicks.reset(new cActionTickDriver(nullptr, 2));
    }
    StartDispatch();
    mTicks->Start();
    EnableActionTicks(true);

    QueueParameterLink("Src", 4096, "Late", 4096, false, false, false);
    ASSERT_TRUE(WaitFor([&] { return mLog.Contains("Can't find = Late"); }));
    const int ticksBefore = counter->mTicks.load();
    const ULONG requestsBefore = mBuilder->GetNumberOfRegistryRequests();
    ASSERT_TRUE(WaitFor([&] { return counter->mTicks.load() >= ticksBefore + 20; }));
    const ULONG retries = mBuilder->GetNumberOfRegistryRequests() - requestsBefore;
    EXPECT_GE(retries, 5u);
    EXPECT_LE(retries, ULONG(counter->mTicks.load() - ticksBefore + 2));

    Make("Late");
    EXPECT_TRUE(WaitFor([&] { return mBuilder->GetMade() == 1 && !mBuilder->IsBusy(); }));
    EXPECT_EQ(mLog.Count("Can't find = Late"), 1);
}

void RecordNotFound(const sParameterLinkingCommand& command);
std::vector<std::string> gNotFound;
void RecordNotFound(const sParameterLinkingCommand& command)
{
    gNotFound.push_back(std::string(command.mDestinationPath) + "#" + std::to_string(command.mValue));
}

TEST_F(SystemBuilder, RemoveCommandsAndCallbacksDropMissingEndsWithoutRetry)
{
    cRecordingObject* source = Make("Src");
    Make("Dst 01");
    gNotFound.clear();

    sParameterLinkingCommand withCallback("Src", 4096, "Nowhere", 4096, false, false, false);
    withCallback.mValue = 7;
    withCallback.mNotFoundCallback = &RecordNotFound;
    mBuilder->AddLinkCommandToList(withCallback, false);
    QueueParameterLink("Missing", 4096, "Dst 01", 4096, false, true, false);
    QueueParameterLink("Src", 4097, "Dst 01", 4096, false, false, false);
    QueueParameterLink("Src", 4097, "Dst 01", 4096, false, true, false);
    Drain();
    Tick();

    EXPECT_EQ(gNotFound, (std::vector<std::string>{"Nowhere#7"}));
    EXPECT_EQ(mLog.Count("Can't find = Nowhere"), 0);
    EXPECT_EQ(mLog.Count("Can't find = Missing"), 1);
    EXPECT_EQ(mBuilder->GetMade(), 4u);
    EXPECT_EQ(mBuilder->GetQueued(), 0);
    EXPECT_FALSE(mBuilder->IsBusy());
    EXPECT_EQ(Requests(source, M_OBJECT_ADD_TO_INFORM_LIST).size(), 1u);
    const std::vector<cJXNetMessage> removes = Requests(source, M_OBJECT_REMOVE_FROM_INFORM_LIST);
    ASSERT_EQ(removes.size(), 1u);
    EXPECT_EQ(removes[0].mLength, 8);
    EXPECT_EQ(source->GetNumberOfInformListItems(4097), 0);
    // Src, Nowhere, Missing (asked once, not again on the tick) and Dst 01; the rest is cached.
    EXPECT_EQ(mBuilder->GetNumberOfRegistryRequests(), 4u);
}

TEST_F(SystemBuilder, BidirectionalLinkSwapsParametersAndClearsSync)
{
    cRecordingObject* a = Make("A");
    cRecordingObject* b = Make("B");
    a->mEchoSets = false;
    b->mEchoSets = false;
    sParameterLinkingCommand command("A", 4096, "B", 4097, false, false, true);
    command.mDatagram = 1;
    mBuilder->AddLinkCommandToList(command, true);
    Drain();

    const std::vector<cJXNetMessage> toA = Requests(a, M_OBJECT_ADD_TO_INFORM_LIST);
    const std::vector<cJXNetMessage> toB = Requests(b, M_OBJECT_ADD_TO_INFORM_LIST);
    ASSERT_EQ(toA.size(), 1u);
    ASSERT_EQ(toB.size(), 1u);
    const UWORD expectA[] = {0, b->GetHandle(), 4097, 4096};
    const UWORD expectB[] = {0, a->GetHandle(), 4096, 4097};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(toA[0].GetUWORD(UWORD(2 * i)), expectA[i]) << i;
        EXPECT_EQ(toB[0].GetUWORD(UWORD(2 * i)), expectB[i]) << i;
    }
    EXPECT_EQ(toA[0].GetUBYTE(8), 1);
    EXPECT_EQ(toA[0].GetUBYTE(9), 1);
    EXPECT_EQ(toB[0].GetUBYTE(8), 1);
    EXPECT_EQ(toB[0].GetUBYTE(9), 0);
    EXPECT_EQ(a->GetNumberOfInformListItems(4096), 1);
    EXPECT_EQ(b->GetNumberOfInformListItems(4097), 1);

    // Unlinking takes both directions down.
    QueueParameterLink("A", 4096, "B", 4097, true, true, false);
    Drain();
    EXPECT_EQ(a->GetNumberOfInformListItems(4096), 0);
    EXPECT_EQ(b->GetNumberOfInformListItems(4097), 0);
}

struct sClosedConnectionCase
{
    int policy;
    bool delegate;
    ULONG linksMade; // of the command that does not wait for the lost unit
};

class SystemBuilderClosedConnection : public SystemBuilder, public ::testing::WithParamInterface<sClosedConnectionCase>
{
};

TEST_P(SystemBuilderClosedConnection, DropsCommandsWaitingForTheLostUnit)
{
    const sClosedConnectionCase c = GetParam();
    // Replace the fixture's builder with one of the case's policy. The old registry goes
    // first, with nobody holding its lock; the new builder is made under the new one's.
    cFixedPolicy delegate(c.policy);
    ShutdownSyscall();
    InitSyscall(0, false);
    {
        cRegistryLocker lock;
        mBuilder = c.delegate ? new cObservedBuilder(99, &delegate) : new cObservedBuilder(c.policy);
        SetSystemBuilder(mBuilder);
    }
    cSilentTable table;
    SetConnectionTable(&table);
    cRecordingObject* source = Make("Src");
    Make("Dst 01");

    QueueParameterLink("unitU/Obj", 4096, "Dst 01", 4096, false, false, false);
    QueueParameterLink("Dst 01", 4096, "unitU/Other", 4096, false, false, false);
    QueueParameterLink("Src", 4096, "Dst 01", 4096, false, false, false);
    Drain();
    EXPECT_EQ(table.mSent, 1);
    EXPECT_EQ(mBuilder->GetQueued(), 3);

    {
        cRegistryLocker lock;
        GetRegistryRouter()->RemoveConnectionFromObjects(5, true);
    }
    Drain();
    EXPECT_EQ(mBuilder->GetQueued(), 0);
    EXPECT_FALSE(mBuilder->IsBusy());
    EXPECT_EQ(Requests(source, M_OBJECT_ADD_TO_INFORM_LIST).size(), c.linksMade);
    EXPECT_FALSE(mLog.Contains("Can't find"));
    EXPECT_EQ(table.mSent, 1);
    if (c.delegate)
    {
        EXPECT_EQ(delegate.mAsked, std::vector<UWORD>{5});
    }
}

INSTANTIATE_TEST_SUITE_P(Policies, SystemBuilderClosedConnection,
                         ::testing::Values(sClosedConnectionCase{0, false, 1}, sClosedConnectionCase{1, false, 0},
                                           sClosedConnectionCase{0, true, 1}, sClosedConnectionCase{1, true, 0}));

// A configuration change deletes objects whose links may still be queued. Such a link is
// dropped as a made one would go with its object, while links to objects that have not
// registered yet wait as before, and a name that is back is linked to its new object.
TEST_F(SystemBuilder, LinksToEndsDeletedWhileQueuedAreDroppedOthersWaitOrFindTheNewObject)
{
    cRecordingObject* source = Make("Src");
    Make("Dst");
    cRecordingObject* gone = Make("Gone");
    cRecordingObject* back = Make("Back");
    Delete(Make("Old"));

    QueueParameterLink("Back", 4096, "Dst", 4096, false, false, false); // caches "Back"
    QueueParameterLink("Src", 4096, "Late", 4096, false, false, false);
    QueueParameterLink("Src", 4097, "Gone", 4096, false, false, false);
    QueueParameterLink("Gone", 4096, "Dst", 4097, false, true, false);
    QueueParameterLink("Back", 4097, "Dst", 4098, false, false, false);
    QueueParameterLink("Src", 4098, "Dst", 4096, false, false, false);
    QueueParameterLink("Src", 4099, "Old", 4096, false, false, false);
    Drain();
    EXPECT_EQ(mBuilder->GetMade(), 1u);
    EXPECT_EQ(mLog.Count("Can't find = Late"), 1);

    // Deleted while their commands wait behind "Late", which has not registered yet.
    Delete(gone);
    Delete(back);
    back = Make("Back");
    Tick();
    Tick();
    EXPECT_EQ(mBuilder->GetMade(), 1u) << "a link to an object that has not registered yet still waits";

    cRecordingObject* late = Make("Late");
    Tick();
    EXPECT_EQ(Requests(source, M_OBJECT_ADD_TO_INFORM_LIST)[0].GetUWORD(2), late->GetHandle());
    EXPECT_EQ(source->GetNumberOfInformListItems(4096), 1);
    EXPECT_EQ(source->GetNumberOfInformListItems(4097), 0);
    EXPECT_EQ(mLog.Count("Link end deleted = Gone", 3), 2);
    EXPECT_EQ(mLog.Count("Can't find = Gone"), 0);
    EXPECT_EQ(back->GetNumberOfInformListItems(4097), 1) << "the name that is back has the link, not its old handle";
    EXPECT_EQ(source->GetNumberOfInformListItems(4098), 1);
    EXPECT_EQ(mBuilder->GetDroppedForDeletedEnd(), 2u);

    // "Old" went before its command was queued: it waits like any end that has not registered.
    EXPECT_EQ(mBuilder->GetQueued(), 1);
    EXPECT_EQ(mLog.Count("Can't find = Old"), 1);
    Tick();
    EXPECT_EQ(mBuilder->GetQueued(), 1);
    Make("Old");
    Tick();
    EXPECT_EQ(source->GetNumberOfInformListItems(4099), 1);
    EXPECT_EQ(mBuilder->GetRequested(), 7u);
    EXPECT_EQ(mBuilder->GetMade(), 7u);
    EXPECT_EQ(mBuilder->GetQueued(), 0);
    EXPECT_FALSE(mBuilder->IsBusy());
    EXPECT_EQ(mBuilder->GetDroppedForDeletedEnd(), 2u);
}

// An object that runs a step of the test when a message reaches it on the dispatch thread.
class cStepObject : public cRecordingObject
{
public:
    cStepObject(const char* name, std::function<void()> step) : cRecordingObject(name), mStep(std::move(step)) {}
    ~cStepObject() override { UnregisterNetworkObject(); }
    void EntrypointMessage(cJXNetMessage&) override { mStep(); }

private:
    std::function<void()> mStep;
};

// The source goes after its handle has been found and before the link is sent: the command
// seeks it again and links the object now holding the name, or is dropped when none does.
TEST_F(SystemBuilder, SourceDeletedWhileTheDestinationIsSoughtIsSoughtAgain)
{
    for (const bool recreate : {true, false})
    {
        SCOPED_TRACE(recreate ? "re-created" : "deleted");
        mLog.Clear();
        const ULONG made = mBuilder->GetMade();
        cRecordingObject* source = Make("Moving Src");
        Make("Moving Dst");
        cRecordingObject* replacement = nullptr;
        std::unique_ptr<cStepObject> step;
        {
            cRegistryLocker lock;
            step = std::make_unique<cStepObject>("Step", [&] {
                Delete(source);
                if (recreate)
                    replacement = Make("Moving Src");
            });
        }
        // The source's find is queued at once; the step runs before its answer arrives.
        QueueParameterLink("Moving Src", 4096, "Moving Dst", 4096, false, false, false);
        Send(MakeMessage(step->GetHandle(), 300));
        Drain();
        EXPECT_EQ(mBuilder->GetMade(), made + 1);
        EXPECT_FALSE(mBuilder->IsBusy());
        if (recreate)
        {
            ASSERT_NE(nullptr, replacement);
            EXPECT_EQ(replacement->GetNumberOfInformListItems(4096), 1);
            EXPECT_FALSE(mLog.Contains("Link end deleted", 3));
        }
        else
            EXPECT_TRUE(mLog.Contains("Link end deleted = Moving Src", 3));
        EXPECT_FALSE(mLog.Contains("Can't find"));
        cRegistryLocker lock;
        step.reset();
        mObjects.clear();
    }
}

TEST_F(SystemBuilder, PoolsFullReportShowsCurrentLinkAndCounters)
{
    Make("Src");
    QueueParameterLink("Src", 4097, "Late", 4098, false, false, true);
    Drain();
    mLog.Clear();
    mBuilder->ReportPoolsFullState();
    EXPECT_TRUE(mLog.Contains("SysBuild is busy. Current link is:"));
    EXPECT_TRUE(mLog.Contains("mSourcePath = Src, mDestinationPath = Late"));
    EXPECT_TRUE(mLog.Contains("SysBuild LinkPerformance:-  Requested: 1   Made: 0   Queued: 1"));

    sParameterLinkingCommand current;
    mBuilder->GetCurrentLinkCommand(current);
    EXPECT_STREQ(current.mDestinationPath, "Late");
    EXPECT_EQ(current.mSync, 1);
}

TEST_F(SystemBuilder, StoppingTheDispatchThreadClearsTheQueue)
{
    Make("Src");
    StartDispatch();
    QueueParameterLink("Src", 4096, "Late", 4096, false, false, false);
    QueueParameterLink("Src", 4097, "Late", 4096, false, false, false);
    ASSERT_TRUE(WaitFor([&] { return mLog.Contains("Can't find = Late"); }));
    mDispatch->Stop();
    EXPECT_EQ(mBuilder->GetQueued(), 0);
    EXPECT_EQ(mBuilder->GetPending(), 0u);
    EXPECT_EQ(mBuilder->GetRequested(), 2u);
    EXPECT_FALSE(mBuilder->IsBusy());
    EXPECT_EQ(mBuilder->GetState(), cSystemBuilder::IDLE);
    sParameterLinkingCommand current;
    mBuilder->GetCurrentLinkCommand(current);
    EXPECT_STREQ(current.mSourcePath, "");
}

// A seek object that records its answers.
class cSeeker : public cSeekObject
{
public:
    explicit cSeeker(UWORD cacheSize) : cSeekObject("Seeker", 0, false, cacheSize) {}
    ~cSeeker() override { UnregisterNetworkObject(); }
    using cSeekObject::ClearSearching;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override
    {
        mFound.push_back(std::string(path) + ":" + std::to_string(connectionId) + ":" + std::to_string(handle));
    }
    std::vector<std::string> mFound;
};

TEST_F(SystemBuilder, SeekObjectAnswersOneSearchAtATimeAndCachesRegistryAnswers)
{
    cRecordingObject* target = Make("Target");
    cSeeker* seeker = nullptr;
    std::unique_ptr<cSeeker> owner;
    {
        cRegistryLocker lock;
        owner = std::make_unique<cSeeker>(2);
        seeker = owner.get();
    }
    const std::string found = "Target:0:" + std::to_string(target->GetHandle());
    EXPECT_FALSE(seeker->FindObject("Target"));
    EXPECT_TRUE(seeker->FindObject("Other"));
    Drain();
    EXPECT_EQ(seeker->mFound, std::vector<std::string>{found});

    EXPECT_FALSE(seeker->FindObject("Target"));
    Drain();
    EXPECT_FALSE(seeker->FindObject("Absent"));
    Drain();
    EXPECT_EQ(seeker->GetNumberOfRegistryRequests(), 2u);
    EXPECT_EQ(seeker->mFound, (std::vector<std::string>{found, found, "Absent:65535:65535"}));

    // A closed connection empties the cache.
    seeker->RemoveConnection(3, false);
    EXPECT_FALSE(seeker->FindObject("Target"));
    Drain();
    EXPECT_EQ(seeker->GetNumberOfRegistryRequests(), 3u);

    // An answer that arrives with no search under way is ignored.
    cJXNetMessage stray = MakeMessage(seeker->GetHandle(), M_REPLY_OK, 2);
    stray.SetUWORD(1, 0);
    Send(stray);
    Drain();
    EXPECT_EQ(seeker->mFound.size(), 4u);
    {
        cRegistryLocker lock;
        owner.reset();
    }
}

std::unique_ptr<cSeeker> MakeSeeker(UWORD cacheSize)
{
    cRegistryLocker lock;
    return std::make_unique<cSeeker>(cacheSize);
}

void DeleteSeeker(std::unique_ptr<cSeeker>& seeker)
{
    cRegistryLocker lock;
    seeker.reset();
}

cJXNetMessage Answer(const cNetObject& to, UWORD method, UWORD handle, UWORD source = REGISTRY_HANDLE,
                     UWORD connectionId = 0)
{
    cJXNetMessage answer = MakeMessage(to.GetHandle(), method, method == M_REPLY_OK ? 2 : 0, source, connectionId);
    if (method == M_REPLY_OK)
        answer.SetUWORD(handle, 0);
    return answer;
}

TEST_F(SystemBuilder, SeekObjectTakesNoOtherReplyForTheRegistrysAnswer)
{
    cRecordingObject* target = Make("Target");
    cRecordingObject* other = Make("Other");
    std::unique_ptr<cSeeker> seeker = MakeSeeker(0);
    EXPECT_FALSE(seeker->FindObject("Target"));
    // Ahead of the registry's answer: an object's reply, a peer's, and a registry's
    // answer over a link, which cannot answer a plain name.
    Send(Answer(*seeker, M_REPLY_OK, other->GetHandle(), other->GetHandle()));
    GetRegistryRouter()->PostToMessageBuffer(Answer(*seeker, M_REPLY_FAIL, 0, 9, 5));
    GetRegistryRouter()->PostToMessageBuffer(Answer(*seeker, M_REPLY_OK, other->GetHandle(), REGISTRY_HANDLE, 5));
    Drain();
    EXPECT_EQ(seeker->mFound, std::vector<std::string>{"Target:0:" + std::to_string(target->GetHandle())});
    DeleteSeeker(seeker);
}

TEST_F(SystemBuilder, SeekObjectIgnoresTheLateAnswerOfASearchGivenUp)
{
    cRecordingObject* target = Make("Target");
    const std::string found = "Target:0:" + std::to_string(target->GetHandle());
    std::unique_ptr<cSeeker> seeker = MakeSeeker(4);
    // The registry's "not found" comes after the next search has gone out.
    EXPECT_FALSE(seeker->FindObject("Absent"));
    seeker->ClearSearching();
    EXPECT_FALSE(seeker->FindObject("Target"));
    Drain();
    EXPECT_EQ(seeker->mFound, std::vector<std::string>{found});

    // The same for an answer from the cache, and for two searches given up in a row.
    EXPECT_FALSE(seeker->FindObject("Target"));
    seeker->ClearSearching();
    EXPECT_FALSE(seeker->FindObject("Absent"));
    seeker->ClearSearching();
    EXPECT_FALSE(seeker->FindObject("Target"));
    Drain();
    EXPECT_EQ(seeker->mFound, (std::vector<std::string>{found, found}));
    EXPECT_EQ(seeker->GetNumberOfRegistryRequests(), 3u);

    // Given up with no search under way later: the answer changes nothing.
    EXPECT_FALSE(seeker->FindObject("Absent"));
    seeker->ClearSearching();
    Drain();
    EXPECT_EQ(seeker->mFound.size(), 2u);
    DeleteSeeker(seeker);
}

// Links 7 and 8 lead to units "unit-a" and "unit-b"; what goes over them is kept.
class cTwoLinkTable : public cConnectionTableInterface
{
public:
    UWORD ConnectToHost(const std::string& host) override { return FindConnectionForHost(host); }
    UWORD FindConnectionForHost(const std::string& host) override
    {
        return host == "unit-a" ? 7 : host == "unit-b" ? 8 : 0xFFFF;
    }
    void SendOnConnection(const cJXNetMessage& message) override { mSent.push_back(message); }
    void SendDatagramOnConnection(const cJXNetMessage&) override {}
    std::string GetHostName(UWORD connectionId) override
    {
        return connectionId == 7 ? "unit-a" : connectionId == 8 ? "unit-b" : std::string();
    }
    std::vector<cJXNetMessage> mSent;
};

TEST_F(SystemBuilder, SeekObjectTakesARemoteAnswerOnlyOverTheLinkToTheUnitAsked)
{
    cTwoLinkTable table;
    SetConnectionTable(&table);
    std::unique_ptr<cSeeker> seeker = MakeSeeker(0);
    auto remoteAnswer = [&](UWORD connectionId, UWORD handle) {
        GetRegistryRouter()->PostToMessageBuffer(Answer(*seeker, M_REPLY_OK, handle, REGISTRY_HANDLE, connectionId));
        Drain();
    };
    EXPECT_FALSE(seeker->FindObject("unit-a/Mixer"));
    Drain();
    seeker->ClearSearching();
    EXPECT_FALSE(seeker->FindObject("unit-a/Desk"));
    Drain();
    ASSERT_EQ(table.mSent.size(), 2u);
    EXPECT_STREQ(reinterpret_cast<const char*>(table.mSent[1].mData), "Desk");
    remoteAnswer(7, 11); // the late one, for "Mixer"
    remoteAnswer(8, 21); // another unit's registry
    // A plain-name answer from this process cannot answer a path with a unit either.
    Send(Answer(*seeker, M_REPLY_OK, seeker->GetHandle()));
    Drain();
    EXPECT_TRUE(seeker->mFound.empty());
    remoteAnswer(7, 12);
    EXPECT_EQ(seeker->mFound, std::vector<std::string>{"unit-a/Desk:7:12"});

    // A link that closes owes nothing: its unit's next answer is the next search's.
    EXPECT_FALSE(seeker->FindObject("unit-a/Mixer"));
    Drain();
    seeker->ClearSearching();
    seeker->RemoveConnection(7, true);
    EXPECT_FALSE(seeker->FindObject("unit-a/Desk"));
    Drain();
    remoteAnswer(7, 13);
    EXPECT_EQ(seeker->mFound, (std::vector<std::string>{"unit-a/Desk:7:12", "unit-a/Desk:7:13"}));
    // So does one that closes while a search is under way and is then given up.
    EXPECT_FALSE(seeker->FindObject("unit-a/Mixer"));
    Drain();
    seeker->RemoveConnection(7, true);
    seeker->ClearSearching();
    EXPECT_FALSE(seeker->FindObject("unit-a/Desk"));
    Drain();
    remoteAnswer(7, 14);
    EXPECT_EQ(seeker->mFound.back(), "unit-a/Desk:7:14");
    DeleteSeeker(seeker);
}
} // namespace

// A host that cannot be dialled is tried again after a wait that doubles each time, not on
// every tick; once it answers the link goes on within the longest wait.
TEST_F(SystemBuilder, HostThatCannotBeDialledIsRetriedWithAGrowingWait)
{
    cDialCountingTable table;
    SetConnectionTable(&table);
    Make("Dst");
    QueueParameterLink("rack-1/Mixer", 4096, "Dst", 4096, false, false, false);
    Drain();
    EXPECT_EQ(table.mDials, 1);
    for (int tick = 0; tick < 64; ++tick)
        Tick();
    // Attempts after 1, 2, 4, ... 32 ticks: seven in all, where every tick would make 65.
    EXPECT_EQ(table.mDials, 7);
    EXPECT_EQ(mLog.Count("Can't find = rack-1/Mixer"), 1);

    table.mOn = true;
    int ticks = 0;
    while (table.mSent.empty() && ticks < int(cSystemBuilder::kMaximumBackOffTicks) + 1)
    {
        Tick();
        ++ticks;
    }
    ASSERT_EQ(table.mSent.size(), 1u) << "the find goes over the new link";
    EXPECT_STREQ(reinterpret_cast<const char*>(table.mSent[0].mData), "Mixer");
    EXPECT_EQ(table.mSent[0].mConnectionId, 7);
}
