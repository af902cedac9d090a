#include "JXNet/Core/DynamicMessPool.h"
#include "JXNet/Core/JXNetMessagePool.h"
#include "JXNet/Core/NetObjectHashMap.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <string>

namespace
{
class RegistryRouter : public cRegistryFixture
{
};

// Stands in for the network connection table.
class cFakeConnectionTable : public cConnectionTableInterface
{
public:
    UWORD ConnectToHost(const std::string& host) override
    {
        mHosts.push_back(host);
        return mAnswer;
    }
    void SendOnConnection(const cJXNetMessage& message) override { mSent.push_back(message); }
    void SendDatagramOnConnection(const cJXNetMessage& message) override { mDatagrams.push_back(message); }

    UWORD mAnswer = 0xFFFF;
    std::vector<std::string> mHosts;
    std::vector<cJXNetMessage> mSent;
    std::vector<cJXNetMessage> mDatagrams;
};

cJXNetMessage FindRequest(const char* path, UWORD asker, UWORD connectionId = 0)
{
    cJXNetMessage request = MakeMessage(0, M_REG_FIND_OBJECT, static_cast<UWORD>(std::strlen(path) + 1), asker,
                                        connectionId);
    request.SetString(path, 0);
    return request;
}
} // namespace

TEST_F(RegistryRouter, HandlesAreGivenInOrderAndReusedFirstReleasedFirst)
{
    auto a = std::make_unique<cRecordingObject>("A");
    auto b = std::make_unique<cRecordingObject>("B");
    auto c = std::make_unique<cRecordingObject>("C");
    EXPECT_EQ(a->GetHandle(), 1);
    EXPECT_EQ(b->GetHandle(), 2);
    EXPECT_EQ(c->GetHandle(), 3);
    b.reset();
    cRecordingObject d("D");
    EXPECT_EQ(d.GetHandle(), 4) << "a released handle waits behind the unused ones";
    EXPECT_EQ(GetRegistryRouter()->FindObject("B"), nullptr);
    EXPECT_EQ(GetRegistryRouter()->FindObject("C"), c.get());
}

TEST_F(RegistryRouter, NamesMustBeShortAndUnique)
{
    cLogCapture log;
    const std::string name63(63, 'n');
    const std::string name64(64, 'n');
    cRecordingObject ok(name63.c_str());
    cRecordingObject tooLong(name64.c_str());
    EXPECT_TRUE(ok.IsRegistered());
    EXPECT_FALSE(tooLong.IsRegistered());
    EXPECT_EQ(tooLong.GetHandle(), 0xFFFF);
    EXPECT_TRUE(log.Contains("ObjectName length too long: 64"));

    cRecordingObject first("Twin");
    cRecordingObject second("Twin");
    EXPECT_FALSE(second.IsRegistered());
    EXPECT_TRUE(log.Contains("Net object name is not unique, Twin"));
    EXPECT_EQ(GetRegistryRouter()->FindObject("Twin"), &first);
    cRecordingObject next("Next");
    EXPECT_EQ(next.GetHandle(), first.GetHandle() + 2) << "the refused handle went to the back of the ring";
}

TEST_F(RegistryRouter, AtMost59999HandlesAreInUse)
{
    cLogCapture log;
    std::vector<std::unique_ptr<cRecordingObject>> objects;
    objects.reserve(60000);
    for (int i = 0; i < 59999; ++i)
        objects.push_back(std::make_unique<cRecordingObject>(("o" + std::to_string(i)).c_str()));
    EXPECT_TRUE(objects.back()->IsRegistered());
    EXPECT_EQ(objects.back()->GetHandle(), 59999);
    cRecordingObject refused("one too many");
    EXPECT_FALSE(refused.IsRegistered());
    EXPECT_TRUE(log.Contains("Not enough handles available!"));
    EXPECT_TRUE(log.Contains("Registry is full"));
    objects.clear();
}

TEST_F(RegistryRouter, NameMapGrowsPastItsThresholdAndKeepsEveryName)
{
    cNetObjectHashMap& map = GetRegistryRouter()->NameMap();
    std::vector<std::unique_ptr<cRecordingObject>> objects;
    for (int i = 0; i < 600; ++i)
        objects.push_back(std::make_unique<cRecordingObject>(("name " + std::to_string(i)).c_str()));
    EXPECT_EQ(map.GetBucketCount(), 800u);
    objects.push_back(std::make_unique<cRecordingObject>("name 600"));
    EXPECT_EQ(map.GetBucketCount(), 1601u);
    EXPECT_EQ(map.GetGrowthThreshold(), 1200u);
    for (int i = 0; i <= 600; ++i)
        EXPECT_EQ(GetRegistryRouter()->FindObject(("name " + std::to_string(i)).c_str()), objects[i].get());
    EXPECT_EQ(cNetObjectHashMap::HashName("ab"), 97u * 31u + 98u);
}

TEST_F(RegistryRouter, FindAnswersWithHandleOrFailure)
{
    cRecordingObject target("Action Tick Driver");
    cRecordingObject asker("Asker");
    Send(FindRequest("Action Tick Driver", asker.GetHandle()));
    Send(FindRequest("Nobody", asker.GetHandle()));
    Drain();
    const auto replies = asker.Received();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].mMethod, M_REPLY_OK);
    EXPECT_EQ(replies[0].mLength, 2);
    EXPECT_EQ(replies[0].GetUWORD(0), target.GetHandle());
    EXPECT_EQ(replies[0].mSource, 0);
    EXPECT_EQ(replies[1].mMethod, M_REPLY_FAIL);
    EXPECT_EQ(replies[1].mLength, 0);
}

TEST_F(RegistryRouter, FindWithHostGoesOverTheLinkOnlyForLocalAskers)
{
    cFakeConnectionTable table;
    table.mAnswer = 7;
    SetConnectionTable(&table);
    cRecordingObject asker("Asker");

    Send(FindRequest("rack-1/Action Tick Driver", asker.GetHandle()));
    Drain();
    ASSERT_EQ(table.mSent.size(), 1u);
    EXPECT_EQ(table.mHosts, std::vector<std::string>{"rack-1"});
    const cJXNetMessage& forwarded = table.mSent[0];
    EXPECT_EQ(forwarded.mConnectionId, 7);
    EXPECT_EQ(forwarded.mDestination, 0);
    EXPECT_EQ(forwarded.mSource, asker.GetHandle());
    EXPECT_EQ(forwarded.mLength, std::strlen("Action Tick Driver") + 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(forwarded.mData), "Action Tick Driver");

    // A peer must not make this process dial other hosts: it is refused without a connect.
    GetRegistryRouter()->PostToMessageBuffer(FindRequest("other-host/Mixer", 99, 3)); // arrived on link 3
    Drain();
    EXPECT_EQ(table.mHosts.size(), 1u);
    ASSERT_EQ(table.mSent.size(), 2u);
    EXPECT_EQ(table.mSent[1].mMethod, M_REPLY_FAIL);
    EXPECT_EQ(table.mSent[1].mConnectionId, 3);
    EXPECT_EQ(table.mSent[1].mDestination, 99);

    table.mAnswer = 0xFFFF;
    asker.Clear();
    Send(FindRequest("unreachable/Mixer", asker.GetHandle()));
    Drain();
    EXPECT_EQ(asker.ReceivedMethods(), std::vector<UWORD>{M_REPLY_FAIL});
    SetConnectionTable(nullptr);
}

TEST_F(RegistryRouter, MalformedFindIsRefused)
{
    cLogCapture log;
    cRecordingObject asker("Asker");
    cJXNetMessage unterminated = MakeMessage(0, M_REG_FIND_OBJECT, 3, asker.GetHandle());
    unterminated.mData[0] = 'A';
    unterminated.mData[1] = 'B';
    unterminated.mData[2] = 'C';
    Send(unterminated);
    Send(MakeMessage(0, M_REG_FIND_OBJECT, 0, asker.GetHandle()));
    Drain();
    EXPECT_EQ(asker.ReceivedMethods(), (std::vector<UWORD>{M_REPLY_FAIL, M_REPLY_FAIL}));
    EXPECT_EQ(log.Count("Find request without a terminated path"), 2);
}

namespace
{
// Posts a follow-up from inside its handler.
class cChainObject : public cRecordingObject
{
public:
    using cRecordingObject::cRecordingObject;
    void EntrypointMessage(cJXNetMessage& message) override
    {
        cRecordingObject::EntrypointMessage(message);
        if (message.mMethod == 300)
            Send(MakeMessage(mHandle, 302));
    }
};
} // namespace

TEST_F(RegistryRouter, MessagesPostedWhileDispatchingRunInTheSamePassInOrder)
{
    cChainObject object("Chain");
    Send(MakeMessage(object.GetHandle(), 300));
    Send(MakeMessage(object.GetHandle(), 301));
    Send(MakeMessage(1234, 301)); // a free handle: dropped silently
    Drain();
    EXPECT_EQ(object.ReceivedMethods(), (std::vector<UWORD>{300, 301, 302}));
    EXPECT_EQ(GetNumberOfQueuedMessages(), 0u);
}

TEST_F(RegistryRouter, TickRunsTickObjectsThenQueuesTock)
{
    cRecordingObject ticked("Ticked", 0, true, true);
    cRecordingObject plain("Plain");
    Send(MakeMessage(0, M_REG_TICK, 0, 0xFFFF));
    Drain();
    EXPECT_EQ(ticked.mTicks.load(), 1);
    EXPECT_EQ(ticked.mTocks.load(), 1);
    EXPECT_EQ(plain.mTicks.load(), 0);
}

TEST_F(RegistryRouter, MesspoolsDumpListsTheQueueBetweenHeaderAndEnd)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());

    cRecordingObject mixer("Mixer", 4);
    Send(MakeMessage(0, M_TEST_PRINT_MESS_POOLS, 0, mixer.GetHandle()));
    Send(MakeMessage(mixer.GetHandle(), 4097, 2, 0));
    GetRegistryRouter()->PostToMessageBuffer(MakeMessage(mixer.GetHandle(), 260, 0, 12, 5)); // from link 5
    Send(MakeMessage(777, 42, 1, mixer.GetHandle()));
    Drain();

    QFile file("Messpools.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QDir::setCurrent(previous);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith("-------------------Messpools Printout: "));
    const QString time = lines[0].mid(QString("-------------------Messpools Printout: ").size());
    EXPECT_EQ(lines[5], "----------------------------------End: " + time);
    EXPECT_EQ(lines[1], "Message - Connection ID: 0   RawMethod: 17  Adjusted: 17  Is: M_TEST_PRINT_MESS_POOLS   "
                        "Length: 0   Source: \"Mixer\"   Destination: \"Registry\"");
    EXPECT_EQ(lines[2], "Message - Connection ID: 0   RawMethod: 4097  Adjusted: 1  PARAMETER_BASE method   "
                        "Length: 2   Source: \"Registry\"   Destination: \"Mixer\"");
    EXPECT_EQ(lines[3], "Message - Connection ID: 5   RawMethod: 260  Adjusted: 4  NON_PARAMETER_BASE method   "
                        "Length: 0   Source: \"Remote Object - Handle 12\"   Destination: \"Mixer\"");
    EXPECT_EQ(lines[4], "Message - Connection ID: 0   RawMethod: 42  Adjusted: 42  unspecified base method   "
                        "Length: 1   Source: \"Mixer\"   Destination: \"NULL Object - Handle 777\"");
}

TEST_F(RegistryRouter, QueuedMessagesGoBackToThePoolOnShutdown)
{
    cRecordingObject object("Object");
    for (int i = 0; i < 10; ++i)
        Send(MakeMessage(object.GetHandle(), 300, 2000)); // dynamic-pool messages
    EXPECT_EQ(GetNumberOfQueuedMessages(), 10u);
    EXPECT_EQ(GetRegistryRouter()->Pool().DynamicPool().GetOutstandingBytes(), 20000u);
    // TearDown deletes the registry; AddressSanitizer reports any message left behind.
}

namespace
{
// Switches dispatching off from inside a handler, as a stopping dispatch thread does.
class cStopObject : public cRecordingObject
{
public:
    using cRecordingObject::cRecordingObject;
    void EntrypointMessage(cJXNetMessage& message) override
    {
        cRecordingObject::EntrypointMessage(message);
        GetRegistryRouter()->SetDispatchEnabled(false);
    }
};
} // namespace

TEST_F(RegistryRouter, StoppingMidwayLeavesTheRestQueuedInOrder)
{
    cStopObject stopper("Stopper");
    cRecordingObject other("Other");
    Send(MakeMessage(stopper.GetHandle(), 300));
    for (UWORD m = 301; m < 304; ++m)
        Send(MakeMessage(other.GetHandle(), m, 2000)); // long ones: the dynamic pool counts them
    Drain();
    EXPECT_EQ(stopper.ReceivedMethods(), std::vector<UWORD>{300});
    EXPECT_TRUE(other.Received().empty());
    EXPECT_EQ(GetNumberOfQueuedMessages(), 3u);
    EXPECT_EQ(GetRegistryRouter()->Pool().DynamicPool().GetOutstandingBytes(), 6000u);
    GetRegistryRouter()->SetDispatchEnabled(true);
    Drain();
    EXPECT_EQ(other.ReceivedMethods(), (std::vector<UWORD>{301, 302, 303}));
    EXPECT_EQ(GetRegistryRouter()->Pool().DynamicPool().GetOutstandingBytes(), 0u);
}

// A peer may not tick, tock or dump the queue: each is refused with one error line per
// link, and the next link on the same id is reported afresh.
TEST_F(RegistryRouter, SystemMethodsFromAConnectionAreRefusedOnceReportedPerLink)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    cLogCapture log;
    cRecordingObject ticked("Ticked", 0, true, true);
    for (const UWORD method : {UWORD(M_REG_TICK), UWORD(M_REG_TOCK), UWORD(M_TEST_PRINT_MESS_POOLS)})
    {
        SCOPED_TRACE(method);
        log.Clear();
        for (const UWORD link : {UWORD(4), UWORD(4), UWORD(9)})
            GetRegistryRouter()->PostToMessageBuffer(MakeMessage(0, method, 0, 0xFFFF, link));
        Drain();
        EXPECT_EQ(ticked.mTicks.load(), 0);
        EXPECT_EQ(ticked.mTocks.load(), 0);
        EXPECT_FALSE(QFile::exists("Messpools.txt"));
        EXPECT_EQ(log.Count("Registry method " + std::to_string(method) + " refused from connection 4"), 1);
        EXPECT_EQ(log.Count("Registry method " + std::to_string(method) + " refused from connection 9"), 1);
        // Link 4 closes: a new peer on id 4 is reported again.
        GetRegistryRouter()->RemoveConnectionFromObjects(4, false);
        GetRegistryRouter()->RemoveConnectionFromObjects(9, false);
    }
    // Locally they still work.
    Send(MakeMessage(0, M_REG_TICK, 0, 0xFFFF));
    Drain();
    EXPECT_EQ(ticked.mTicks.load(), 1);
    EXPECT_EQ(ticked.mTocks.load(), 1);
    QDir::setCurrent(previous);
}
