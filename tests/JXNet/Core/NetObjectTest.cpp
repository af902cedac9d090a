#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

namespace
{
class NetObject : public cRegistryFixture
{
protected:
    // The subscription request a builder would send to `source` for its parameter.
    static cJXNetMessage Subscribe(const cNetObject& source, UWORD connectionId, UWORD handle,
                                   UWORD destinationMethod, UWORD sourceMethod, UBYTE datagram = 0, UBYTE sync = 0)
    {
        cJXNetMessage m = MakeMessage(source.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10, handle, connectionId);
        m.SetUWORD(connectionId, 0);
        m.SetUWORD(handle, 2);
        m.SetUWORD(destinationMethod, 4);
        m.SetUWORD(sourceMethod, 6);
        m.SetUBYTE(datagram, 8);
        m.SetUBYTE(sync, 9);
        return m;
    }
    static cJXNetMessage Unsubscribe(const cNetObject& source, UWORD connectionId, UWORD handle,
                                     UWORD destinationMethod, UWORD sourceMethod)
    {
        cJXNetMessage m = MakeMessage(source.GetHandle(), M_OBJECT_REMOVE_FROM_INFORM_LIST, 8, handle, connectionId);
        m.SetUWORD(connectionId, 0);
        m.SetUWORD(handle, 2);
        m.SetUWORD(destinationMethod, 4);
        m.SetUWORD(sourceMethod, 6);
        return m;
    }
    static cJXNetMessage SetValue(const cNetObject& target, UWORD method, UWORD value, UWORD source,
                                  UWORD connectionId = 0)
    {
        cJXNetMessage m = MakeMessage(target.GetHandle(), method, 2, source, connectionId);
        m.SetUWORD(value, 0);
        return m;
    }
};

// Records the sync-up requests it is asked for.
class cSyncObject : public cRecordingObject
{
public:
    using cRecordingObject::cRecordingObject;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        mSyncs.push_back({connectionId, handle, destinationMethod, sourceMethod});
        cJXNetMessage value = MakeMessage(handle, destinationMethod, 2, mHandle, connectionId);
        value.SetUWORD(0xBEEF, 0);
        Send(value);
    }
    std::vector<std::vector<UWORD>> mSyncs;
};
} // namespace

TEST_F(NetObject, ChangesReachSubscribersNewestFirstButNeverTheSender)
{
    cRecordingObject source("Source", 2);
    cRecordingObject a("A");
    cRecordingObject b("B");
    Send(Subscribe(source, 0, a.GetHandle(), 300, 4096));
    Send(Subscribe(source, 0, b.GetHandle(), 301, 4096));
    Drain();
    EXPECT_EQ(a.ReceivedMethods(), std::vector<UWORD>{M_OBJECT_ADD_TO_DELETE_LIST});
    EXPECT_EQ(source.GetNumberOfInformListItems(4096), 2);
    a.Clear();
    b.Clear();

    // A set from A is echoed to B only.
    Send(SetValue(source, 4096, 0x1234, a.GetHandle()));
    Drain();
    EXPECT_TRUE(a.Received().empty());
    ASSERT_EQ(b.Received().size(), 1u);
    EXPECT_EQ(b.Received()[0].mMethod, 301);
    EXPECT_EQ(b.Received()[0].mSource, source.GetHandle());
    EXPECT_EQ(b.Received()[0].GetUWORD(0), 0x1234);

    // The same handle on another connection is somebody else: local A hears it.
    b.Clear();
    GetRegistryRouter()->PostToMessageBuffer(SetValue(source, 4096, 7, a.GetHandle(), 4)); // as arrived on link 4
    Drain();
    EXPECT_EQ(a.ReceivedMethods(), std::vector<UWORD>{300});
}

TEST_F(NetObject, DeliveryOrderIsNewestSubscriptionFirst)
{
    cRecordingObject source("Source", 1);
    cRecordingObject a("A");
    cRecordingObject b("B");
    cRecordingObject log("Log");
    // Both subscribers forward to one recorder so the order is visible in one list.
    Send(Subscribe(source, 0, log.GetHandle(), 500, 4096));
    Send(Subscribe(source, 0, log.GetHandle(), 501, 4096));
    Drain();
    log.Clear();
    source.SendToInformList(SetValue(source, 4096, 1, 0));
    Drain();
    EXPECT_EQ(log.ReceivedMethods(), (std::vector<UWORD>{501, 500}));
}

TEST_F(NetObject, DuplicateSubscriptionsAddNothing)
{
    cSyncObject source("Source", 1);
    cRecordingObject a("A");
    Send(Subscribe(source, 0, a.GetHandle(), 300, 4096, 0, 1));
    Send(Subscribe(source, 0, a.GetHandle(), 300, 4096, 1, 1)); // same triple
    Send(Subscribe(source, 0, a.GetHandle(), 302, 4096, 0, 0)); // other method: a second entry
    Drain();
    EXPECT_EQ(source.GetNumberOfInformListItems(4096), 2);
    EXPECT_EQ(source.mSyncs.size(), 1u);
    // The delete-list request comes before the synced value.
    EXPECT_EQ(a.ReceivedMethods(), (std::vector<UWORD>{M_OBJECT_ADD_TO_DELETE_LIST, 300, M_OBJECT_ADD_TO_DELETE_LIST}));
    EXPECT_EQ(a.GetDeleteListCount(0, source.GetHandle()), 2);
}

TEST_F(NetObject, OutOfRangeAndShortRequestsAreReportedAndIgnored)
{
    cLogCapture log;
    cRecordingObject source("Source", 1);
    cRecordingObject none("None");
    cRecordingObject a("A");
    Send(Subscribe(source, 0, a.GetHandle(), 300, 4095));
    Send(Subscribe(none, 0, a.GetHandle(), 300, 4096));
    cJXNetMessage shortAdd = Subscribe(source, 0, a.GetHandle(), 300, 4096);
    shortAdd.SetLength(9);
    Send(shortAdd);
    cJXNetMessage shortRemove = Unsubscribe(source, 0, a.GetHandle(), 300, 4096);
    shortRemove.SetLength(7);
    Send(shortRemove);
    Send(Unsubscribe(source, 0, a.GetHandle(), 300, 4096)); // never subscribed
    Drain();
    EXPECT_TRUE(a.Received().empty());
    EXPECT_EQ(log.Count("Add Parameter out of range"), 2);
    EXPECT_TRUE(log.Contains("Inform list request too short"));
    EXPECT_TRUE(log.Contains("Inform list removal too short"));
    EXPECT_EQ(source.GetNumberOfInformListItems(4095), 0);
    EXPECT_TRUE(log.Contains("Parameter out of range Object Name: \"Source\""));
}

TEST_F(NetObject, DeleteListCountsSubscriptionsAndDeathDropsThemAll)
{
    cRecordingObject source("Source", 2);
    auto watcher = std::make_unique<cRecordingObject>("Watcher");
    const UWORD w = watcher->GetHandle();
    Send(Subscribe(source, 0, w, 300, 4096));
    Send(Subscribe(source, 0, w, 301, 4097));
    Drain();
    EXPECT_EQ(watcher->GetDeleteListCount(0, source.GetHandle()), 2);

    Send(Unsubscribe(source, 0, w, 301, 4097));
    Drain();
    EXPECT_EQ(watcher->GetDeleteListCount(0, source.GetHandle()), 1);
    EXPECT_EQ(source.GetNumberOfInformListItems(4097), 0);

    Send(Subscribe(source, 0, w, 301, 4097));
    Drain();
    watcher.reset(); // tells Source it is gone
    Drain();
    EXPECT_EQ(source.GetNumberOfInformListItems(4096), 0);
    EXPECT_EQ(source.GetNumberOfInformListItems(4097), 0);
}

TEST_F(NetObject, ClosingAConnectionForgetsOnlyItsEntries)
{
    cRecordingObject source("Source", 1);
    cRecordingObject local("Local");
    source.EntrypointMessage(*std::make_unique<cJXNetMessage>(Subscribe(source, 3, 40, 300, 4096)));
    source.EntrypointMessage(*std::make_unique<cJXNetMessage>(Subscribe(source, 3, 41, 300, 4096)));
    Send(Subscribe(source, 0, local.GetHandle(), 300, 4096));
    Drain();
    EXPECT_EQ(source.GetNumberOfInformListItems(4096), 3);
    GetRegistryRouter()->RemoveConnectionFromObjects(3, false);
    EXPECT_EQ(source.GetNumberOfInformListItems(4096), 1);
}

TEST_F(NetObject, StoreMethodsWithoutHandlersGetTheirAnswers)
{
    cLogCapture log;
    cRecordingObject target("Target");
    cRecordingObject asker("Asker");
    Send(MakeMessage(target.GetHandle(), M_ALL_SET_CURRENT_STORE, 0, asker.GetHandle()));
    Send(MakeMessage(target.GetHandle(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, 0, asker.GetHandle()));
    Send(MakeMessage(target.GetHandle(), M_ALL_RELATIVE_UPDATE_CURRENT_STORE, 0, asker.GetHandle()));
    Drain();
    EXPECT_TRUE(log.Contains("Unknown Method: 10"));
    EXPECT_TRUE(log.Contains("NYI - M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE for Target on 15"));
    EXPECT_TRUE(log.Contains("NYI - M_ALL_RELATIVE_UPDATE_CURRENT_STORE for Target on 19"));
    EXPECT_EQ(asker.ReceivedMethods(), (std::vector<UWORD>{M_REPLY_FAIL, M_REPLY_FAIL}));
}

TEST_F(NetObject, TooManyParametersAreReportedButKept)
{
    cLogCapture log;
    cRecordingObject big("Big", 0xF001);
    EXPECT_EQ(big.GetNumberOfParameters(), 0xF001);
    EXPECT_TRUE(log.Contains("Big - NumberOfParameters  = 0xF001, exceeds maximum"));
}
