// The scene engine driven by messages on one thread: the registry queue is drained by the
// test, ticks are given by hand, and fake objects answer as scene objects do.
#include "KQXCommon/SceneManager.h"

#include "JXNet/Core/RegRoutr.h"
#include "SceneTestHelpers.h"
#include "SubscribeHelpers.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/SceneManagerFakes.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
QByteArray Bytes(const cJXNetMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.mData), message.mLength);
}

QByteArray StatusOf(const cSceneData& data, const char* name)
{
    UWORD length = 0;
    const UBYTE* status = cTestSceneManager::FindStatus(data, name, length);
    return status != nullptr ? QByteArray(reinterpret_cast<const char*>(status), length) : QByteArray();
}

QByteArray Word(UWORD value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = static_cast<char>(value >> 8);
    bytes[1] = static_cast<char>(value);
    return bytes;
}
} // namespace

class SceneManagerTest : public cRegistryFixture
{
protected:
    using M = cSceneManager;

    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mManager = std::make_unique<cTestSceneManager>("Test Scene Manager", &mStorage);
        mClient = std::make_unique<cSceneClient>("Scene Client");
        mA = std::make_unique<cFakeSceneObject>("Object A", "a1");
        mB = std::make_unique<cFakeSceneObject>("Object B", "bb2");
        mC = std::make_unique<cFakeSceneObject>("Object C", "c3");
        mManager->SetObjects({{"Object A", true, true}, {"Object B", true, false}, {"Object C", true, false}});
        for (UWORD p : {M::P_RECALL_COMPLETE, M::P_SCENE_CHANGED, M::P_ACTION_QUEUE_LENGTH, M::P_UPDATE_SCOPE,
                        M::P_UPDATE_SCOPE_COPY, M::P_UPDATE_MODE, M::P_RECALL_STARTED})
            SubscribeLocal(*mManager, *mClient, p);
        Drain();
    }
    void TearDown() override
    {
        mA.reset();
        mB.reset();
        mC.reset();
        mClient.reset();
        mPeer.reset();
        mManager.reset();
        cRegistryFixture::TearDown();
    }

    // A request from the client, as if over the given connection.
    void Request(UWORD method, const QByteArray& payload = QByteArray(), UWORD connectionId = 0,
                 cSceneManager* to = nullptr)
    {
        cJXNetMessage message = MakeMessage((to ? to : mManager.get())->GetHandle(), method,
                                            static_cast<UWORD>(payload.size()), mClient->GetHandle(), connectionId);
        if (!payload.isEmpty())
            std::memcpy(message.mData, payload.constData(), static_cast<size_t>(payload.size()));
        GetRegistryRouter()->PostToMessageBuffer(message);
    }
    void RequestNow(UWORD method, const QByteArray& payload = QByteArray(), UWORD connectionId = 0)
    {
        Request(method, payload, connectionId);
        Drain();
    }
    // A reply from a fake object to the manager.
    void ReplyFrom(const cNetObject& from, UWORD method, const QByteArray& payload = QByteArray())
    {
        cJXNetMessage message =
            MakeMessage(mManager->GetHandle(), method, static_cast<UWORD>(payload.size()), from.GetHandle(), 0);
        if (!payload.isEmpty())
            std::memcpy(message.mData, payload.constData(), static_cast<size_t>(payload.size()));
        Send(message);
        Drain();
    }
    std::vector<UWORD> ClientMethods() { return mClient->ReceivedMethods(); }
    std::vector<QByteArray> ClientPayloads(UWORD method)
    {
        std::vector<QByteArray> payloads;
        for (const cJXNetMessage& m : mClient->Received(method))
            payloads.push_back(Bytes(m));
        return payloads;
    }
    // The last M_REPLY_OK or M_REPLY_FAIL the client got; 0 when none.
    UWORD LastReply()
    {
        UWORD last = 0;
        for (UWORD method : ClientMethods())
            if (method == M_REPLY_OK || method == M_REPLY_FAIL)
                last = method;
        return last;
    }
    int ClientCount(UWORD method) { return static_cast<int>(mClient->Received(method).size()); }
    // A stored scene of three objects with statuses that name the scene.
    void PutScene(UWORD n, UWORD crossfade = 0, bool locked = false)
    {
        cSurfaceScene scene;
        scene.mHeader.SetName(QString("Stored %1").arg(n));
        scene.mHeader.mStored = true;
        scene.mHeader.mLocked = locked;
        scene.mHeader.mCrossFadeTime = crossfade;
        for (const char* name : {"Object A", "Object B", "Object C"})
            AddEntry(scene.mData, name, QByteArray(name + 7, 1) + QByteArray::number(n));
        mStorage.Put(n, scene);
    }
    bool Idle() { return mManager->IsIdle(); }

    cLogCapture mLog;
    cMemorySceneStorage mStorage;
    std::unique_ptr<cTestSceneManager> mManager;
    std::unique_ptr<cTestSceneManager> mPeer;
    std::unique_ptr<cSceneClient> mClient;
    std::unique_ptr<cFakeSceneObject> mA, mB, mC;
};

// ---------------------------------------------------------------------------------------
// Store

TEST_F(SceneManagerTest, StoringNamesAnUnnamedSceneAndKeepsOneEntryPerObject)
{
    RequestNow(M::M_STORE_SCENE, Word(4));
    EXPECT_EQ(1, ClientCount(M_REPLY_OK));
    cSurfaceScene stored = mStorage.Get(4);
    EXPECT_EQ("Scene 5", stored.mHeader.mName);
    EXPECT_TRUE(stored.mHeader.mStored);
    EXPECT_EQ(QStringList({"Object A:97", "Object B:98", "Object C:99"}), EntryNames(stored.mData));
    EXPECT_EQ(std::vector<QByteArray>({Word(4)}), ClientPayloads(M::P_SCENE_CHANGED));

    // Again, with B's status grown: B is replaced where it was and C moves up behind it.
    mB->SetStatus("B-much-longer");
    mA->SetStatus("A1");
    RequestNow(M::M_STORE_SCENE, Word(4));
    stored = mStorage.Get(4);
    EXPECT_EQ(QStringList({"Object A:65", "Object B:66", "Object C:99"}), EntryNames(stored.mData));
    EXPECT_EQ(QByteArray("B-much-longer"), StatusOf(stored.mData, "Object B"));
    EXPECT_EQ(QByteArray("c3"), StatusOf(stored.mData, "Object C"));
    EXPECT_TRUE(Idle());
}

TEST_F(SceneManagerTest, AStatusThatWouldPassTheLargestSceneIsLeftOut)
{
    std::vector<std::unique_ptr<cFakeSceneObject>> large;
    std::vector<cSceneManager::sSceneObject> table;
    for (int i = 0; i < 8; ++i)
    {
        const std::string name = "Large " + std::to_string(i);
        large.push_back(std::make_unique<cFakeSceneObject>(name.c_str(), QByteArray(60000, char('0' + i))));
        table.push_back({name});
    }
    mManager->SetObjects(table);
    RequestNow(M::M_STORE_SCENE, Word(0));
    EXPECT_TRUE(mLog.Contains("Scene exceeds maximum size, mSceneSceneNumber = 0, Size: "));
    const cSurfaceScene stored = mStorage.Get(0);
    EXPECT_EQ(7, EntryNames(stored.mData).size());
    EXPECT_LE(stored.mData.GetLength(), cSceneData::MAXIMUM_LENGTH);
    EXPECT_EQ(1, ClientCount(M_REPLY_OK));
    large.clear();
}

TEST_F(SceneManagerTest, RemovingObjectsKeepsTheEditAndAnEmptiedSceneGoes)
{
    PutScene(1);
    PutScene(2);
    RequestNow(M::M_REMOVE_OBJECTS_FROM_SCENES, Word(1) + QByteArray("Object B", 9) + Word(2) +
                                                     QByteArray("Object A", 9) + Word(2) + QByteArray("Object B", 9) +
                                                     Word(2) + QByteArray("Object C"));
    EXPECT_EQ(M_REPLY_OK, LastReply());
    // Scene 1 is no longer current: its edit was saved on the way.
    EXPECT_EQ(QStringList({"Object A:65", "Object C:67"}), EntryNames(mStorage.Get(1).mData));
    // The last record's name ends with the payload; scene 2 lost all three and went.
    EXPECT_FALSE(mStorage.Has(2));
    EXPECT_TRUE(mLog.Contains("Scene Deleted: 3", 0));
}

TEST_F(SceneManagerTest, AStoreIsRefusedWhileARecallRunsAndALockedSceneIsNotStored)
{
    PutScene(1);
    PutScene(3, 0, true);
    Request(M::P_EMBEDDED_RECALL_SCENE, Word(1));
    Request(M::M_STORE_SCENE, Word(2));
    Drain();
    EXPECT_EQ(1, ClientCount(M_REPLY_FAIL));
    EXPECT_FALSE(mStorage.Has(2));

    RequestNow(M::M_STORE_SCENE, Word(3));
    EXPECT_EQ(2, ClientCount(M_REPLY_FAIL));
    EXPECT_TRUE(mA->Methods().size() == 1); // only the recalled status
}

TEST_F(SceneManagerTest, AnObjectThatRefusesOrNeverAnswersIsDroppedAndItsRequesterTold)
{
    mManager->SetReplyTimeoutTicks(3);
    for (cFakeSceneObject::eAnswer answer : {cFakeSceneObject::REFUSE, cFakeSceneObject::SILENT})
    {
        SCOPED_TRACE(answer);
        mClient->Clear();
        mB->mAnswer = answer;
        RequestNow(M::M_ADD_OBJECT_TO_SCENE, Word(6) + QByteArray("Object B", 9));
        for (int tick = 0; tick < 3; ++tick)
            mManager->ActionTick();
        Drain();
        EXPECT_EQ(1, ClientCount(M_REPLY_FAIL));
        EXPECT_EQ(0, ClientCount(M_REPLY_OK));
        EXPECT_EQ(0u, mManager->GetActionQueueLength());
        EXPECT_TRUE(Idle());
        // An answer that comes after all is not taken for anything.
        if (answer == cFakeSceneObject::SILENT)
        {
            mLog.Clear();
            ReplyFrom(*mB, M_REPLY_OK, "late");
            EXPECT_EQ(0, mLog.Count("", 2));
        }
        // The engine goes on: a whole store still completes, without B.
        mClient->Clear();
        RequestNow(M::M_STORE_SCENE, Word(6));
        for (int tick = 0; tick < 3; ++tick)
            mManager->ActionTick();
        Drain();
        EXPECT_EQ(M_REPLY_OK, LastReply());
        EXPECT_EQ(QStringList({"Object A:97", "Object C:99"}), EntryNames(mStorage.Get(6).mData));
    }
    EXPECT_TRUE(mLog.Contains("M_REPLY_FAIL in ADD_OBJECT_TO_SCENE_ACTION for Object B"));
}

TEST_F(SceneManagerTest, ALateAnswerIsNotTakenForTheNextObjectsSearch)
{
    mManager->SetReplyTimeoutTicks(3);
    mA->mAnswer = cFakeSceneObject::SILENT;
    RequestNow(M::M_STORE_SCENE, Word(0));
    for (int tick = 0; tick < 3; ++tick)
        mManager->ActionTick();
    // A answers after all, while the engine looks for B.
    ReplyFrom(*mA, M_REPLY_OK, "xx");
    for (int tick = 0; tick < 3; ++tick)
        mManager->ActionTick();
    Drain();
    EXPECT_EQ(M_REPLY_OK, LastReply());
    EXPECT_EQ(QStringList({"Object B:98", "Object C:99"}), EntryNames(mStorage.Get(0).mData));
    EXPECT_EQ(std::vector<UWORD>({M_ALL_GET_CURRENT_STORE}), mB->Methods());
}

// A connection table that dials for ever: a search through it is never answered.
class cSilentConnectionTable : public cConnectionTableInterface
{
public:
    UWORD ConnectToHost(const std::string&) override { return 0xFFFF; }
    void ConnectThenCompleteFind(const std::string&, const cJXNetMessage&) override {}
    void SendOnConnection(const cJXNetMessage&) override {}
    void SendDatagramOnConnection(const cJXNetMessage&) override {}
};

TEST_F(SceneManagerTest, ASearchThatIsNeverAnsweredEndsAsNotFound)
{
    cSilentConnectionTable table;
    SetConnectionTable(&table);
    mManager->SetReplyTimeoutTicks(3);
    mManager->SetObjects({{"Object A"}, {"Far Unit/Object D"}, {"Object C"}});
    RequestNow(M::M_STORE_SCENE, Word(0));
    EXPECT_EQ(M::SEEKING_OBJECT_STATE, mManager->GetState());
    for (int tick = 0; tick < 3; ++tick)
        mManager->ActionTick();
    Drain();
    EXPECT_EQ(M_REPLY_OK, LastReply());
    EXPECT_EQ(QStringList({"Object A:97", "Object C:99"}), EntryNames(mStorage.Get(0).mData));
    EXPECT_TRUE(mLog.Contains("no answer to the search for \"Far Unit/Object D\"", 1));

    // A recall goes on past such an entry.
    cSurfaceScene scene;
    for (const char* name : {"Object A", "Far Unit/Object D", "Object C"})
        AddEntry(scene.mData, name, "r1");
    scene.mHeader.mStored = true;
    mStorage.Put(1, scene);
    RequestNow(M::P_EMBEDDED_RECALL_SCENE, Word(1));
    EXPECT_EQ(M::RECALLING_STATE, mManager->GetState());
    for (int tick = 0; tick < 3; ++tick)
        mManager->ActionTick();
    Drain();
    EXPECT_EQ(QByteArray("r1"), mC->Status());
    EXPECT_TRUE(Idle());
    SetConnectionTable(nullptr);
}

TEST_F(SceneManagerTest, OnlyTheRegistrysAnswerEndsASearchAndALateOneEndsNone)
{
    cSilentConnectionTable table;
    SetConnectionTable(&table);
    mManager->SetReplyTimeoutTicks(3);
    mManager->SetObjects({{"Far Unit/Object D"}, {"Object C"}});
    RequestNow(M::M_STORE_SCENE, Word(0));
    // An object's reply while the search is out neither ends it nor moves the engine on.
    ReplyFrom(*mA, M_REPLY_OK, Word(mA->GetHandle()));
    EXPECT_EQ(M::SEEKING_OBJECT_STATE, mManager->GetState());
    EXPECT_TRUE(mManager->IsSearching());
    EXPECT_TRUE(mA->Methods().empty());
    EXPECT_TRUE(mLog.Contains("which was not asked", 1));
    // Given up; the registry's "not found" for it comes after the search for C went out.
    for (int tick = 0; tick < 3; ++tick)
        mManager->ActionTick();
    cJXNetMessage late = MakeMessage(mManager->GetHandle(), M_REPLY_FAIL, 0, REGISTRY_HANDLE, 0);
    Send(late);
    Drain();
    EXPECT_EQ(M_REPLY_OK, LastReply());
    EXPECT_EQ(QStringList({"Object C:99"}), EntryNames(mStorage.Get(0).mData));
    EXPECT_EQ(std::vector<UWORD>({M_ALL_GET_CURRENT_STORE}), mC->Methods());
    SetConnectionTable(nullptr);
}

TEST_F(SceneManagerTest, OnlyTheObjectAskedIsTakenAtItsWord)
{
    mA->mAnswer = cFakeSceneObject::SILENT;
    RequestNow(M::M_STORE_SCENE, Word(0));
    ReplyFrom(*mC, M_REPLY_OK, "not asked");
    ReplyFrom(*mC, M_REPLY_FAIL);
    EXPECT_EQ(M::AWAITING_REPLY_STATE, mManager->GetState());
    EXPECT_EQ(3u, mManager->GetActionQueueLength());
    ReplyFrom(*mA, M_REPLY_OK, "a1");
    EXPECT_EQ(QStringList({"Object A:97", "Object B:98", "Object C:99"}), EntryNames(mStorage.Get(0).mData));
}

TEST_F(SceneManagerTest, TheQueueLengthIsReportedAtOnceThenAtMostEveryTenTicks)
{
    mA->mAnswer = cFakeSceneObject::SILENT;
    mManager->SetReplyTimeoutTicks(1000);
    RequestNow(M::M_STORE_SCENE, Word(0));
    mManager->ActionTick();
    Drain();
    ASSERT_EQ(1, ClientCount(M::P_ACTION_QUEUE_LENGTH));
    EXPECT_EQ(QByteArray("\0\0\0\3", 4), ClientPayloads(M::P_ACTION_QUEUE_LENGTH)[0]);
    ReplyFrom(*mA, M_REPLY_OK, "a1");
    for (int tick = 0; tick < 9; ++tick)
        mManager->ActionTick();
    Drain();
    EXPECT_EQ(1, ClientCount(M::P_ACTION_QUEUE_LENGTH));
    mManager->ActionTick();
    Drain();
    ASSERT_EQ(2, ClientCount(M::P_ACTION_QUEUE_LENGTH));
    EXPECT_EQ(QByteArray("\0\0\0\0", 4), ClientPayloads(M::P_ACTION_QUEUE_LENGTH)[1]);
}

// ---------------------------------------------------------------------------------------
// Recall

TEST_F(SceneManagerTest, RecallsArrivingDuringAStoreRunAfterItInArrivalOrder)
{
    PutScene(1);
    PutScene(2);
    mA->mAnswer = cFakeSceneObject::SILENT;
    RequestNow(M::M_STORE_SCENE, Word(0));
    Request(M::P_EMBEDDED_RECALL_SCENE, Word(1));
    Request(M::P_EMBEDDED_RECALL_SCENE + 1, Word(2));
    Drain();
    EXPECT_EQ(2u, mManager->GetRecallQueueLength());
    mA->Clear();
    ReplyFrom(*mA, M_REPLY_OK, "a1");
    EXPECT_EQ(1, ClientCount(M_REPLY_OK));
    ASSERT_EQ(2u, mA->Received().size());
    EXPECT_EQ(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, mA->Received()[0].mMethod);
    EXPECT_EQ(QByteArray("A1"), mA->Received()[0].mPayload);
    EXPECT_EQ(QByteArray("A2"), mA->Received()[1].mPayload);
    EXPECT_EQ(std::vector<QByteArray>({Word(1), Word(2)}), ClientPayloads(M::P_RECALL_STARTED));
    EXPECT_TRUE(mStorage.Has(0));
    EXPECT_TRUE(Idle());
}

TEST_F(SceneManagerTest, AnEmptySceneInformsCompletionAtOnceAndSendsNothing)
{
    RequestNow(M::P_RECALL_SCENE, Word(7));
    EXPECT_EQ(std::vector<QByteArray>({Word(7)}), ClientPayloads(M::P_RECALL_COMPLETE));
    for (cFakeSceneObject* object : {mA.get(), mB.get(), mC.get()})
        for (UWORD method : object->Methods())
            EXPECT_EQ(M_ALL_GET_CURRENT_STORE, method); // the undo snapshot only
    EXPECT_TRUE(Idle());
}

TEST_F(SceneManagerTest, TheLiveStateIsRecalledWholeAndUserScenesUnderSafes)
{
    PutScene(3);
    // The preview backup is gathered from every object and kept in memory, unanswered.
    RequestNow(M::M_STORE_SCENE, Word(M::PREVIEW_BACKUP_SCENE));
    EXPECT_EQ(0, ClientCount(M_REPLY_OK));
    // The live state is gathered the same way and sent back to the requester.
    RequestNow(M::M_GET_SCENE, Word(M::UNIT_STATE_SCENE));
    EXPECT_EQ(M::UNIT_STATE_SCENE, mManager->GetCurrentSceneNumber());
    EXPECT_EQ(4, ClientCount(M_REPLY_OK)); // header, filter, length, one chunk
    struct sCase
    {
        UWORD mScene;
        UWORD mMethod;
    };
    for (const sCase& c : {sCase{M::UNIT_STATE_SCENE, M_ALL_SET_CURRENT_STORE},
                           sCase{M::PREVIEW_BACKUP_SCENE, M_ALL_SET_CURRENT_STORE},
                           sCase{3, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED}})
    {
        SCOPED_TRACE(c.mScene);
        mA->Clear();
        RequestNow(M::P_EMBEDDED_RECALL_SCENE, Word(c.mScene));
        ASSERT_EQ(1u, mA->Received().size());
        EXPECT_EQ(c.mMethod, mA->Received()[0].mMethod);
    }
}

TEST_F(SceneManagerTest, ARecallByParameterTakesTheUndoSnapshotFirstAnEmbeddedOneDoesNot)
{
    PutScene(1);
    RequestNow(M::P_RECALL_SCENE, Word(1));
    EXPECT_EQ(std::vector<UWORD>({M_ALL_GET_CURRENT_STORE, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED}), mA->Methods());
    EXPECT_GE(mManager->UndoSnapshots(), 1);
    EXPECT_EQ(QStringList({"Object A:97", "Object B:98", "Object C:99"}), EntryNames(mManager->Undo().mData));
    EXPECT_EQ(std::vector<QByteArray>({Word(1)}), ClientPayloads(M::P_RECALL_COMPLETE));
    EXPECT_EQ(QByteArray("A1"), mA->Status());

    mA->Clear();
    RequestNow(M::P_EMBEDDED_RECALL_SCENE, Word(1));
    EXPECT_EQ(std::vector<UWORD>({M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED}), mA->Methods());
}

TEST_F(SceneManagerTest, ARecallForARefusedRoleTakesNoSnapshotAndLeavesNoCompletionBehind)
{
    PutScene(1);
    mManager->SetRefusedRoles(1u << 2);
    // Idle, for a stored scene and for the live state.
    RequestNow(M::P_RECALL_SCENE + 2, Word(1));
    RequestNow(M::P_RECALL_SCENE + 2, Word(M::UNIT_STATE_SCENE));
    EXPECT_TRUE(mA->Methods().empty());
    // Busy, during a store that waits for object A.
    mA->mAnswer = cFakeSceneObject::SILENT;
    RequestNow(M::M_STORE_SCENE, Word(0));
    RequestNow(M::P_RECALL_SCENE + 2, Word(1));
    mA->mAnswer = cFakeSceneObject::ANSWER;
    ReplyFrom(*mA, M_REPLY_OK, "a1");
    EXPECT_TRUE(Idle());
    EXPECT_EQ(std::vector<UWORD>({M_ALL_GET_CURRENT_STORE}), mA->Methods()) << "the store's question only";
    EXPECT_EQ(0, mManager->UndoSnapshots());
    EXPECT_EQ(0u, mManager->GetRecallQueueLength());

    // A later recall of another kind reports no completion on the refused ones' behalf.
    RequestNow(M::P_EMBEDDED_RECALL_SCENE, Word(1));
    EXPECT_EQ(QByteArray("A1"), mA->Status());
    EXPECT_EQ(0, ClientCount(M::P_RECALL_COMPLETE));
    // An accepted role still takes its snapshot and reports its completion.
    RequestNow(M::P_RECALL_SCENE + 1, Word(0));
    EXPECT_GE(mManager->UndoSnapshots(), 1);
    EXPECT_EQ(std::vector<QByteArray>({Word(0)}), ClientPayloads(M::P_RECALL_COMPLETE));
}

TEST_F(SceneManagerTest, TheCrossFadeIsTheSceneTimeInTicks)
{
    struct sCase
    {
        UWORD mTime;
        UWORD mTicks;
    };
    for (const sCase& c : {sCase{0, 0}, sCase{0x0100, 50}, sCase{0x0106, 51}, sCase{0xFFFF, 12799}})
    {
        SCOPED_TRACE(c.mTime);
        PutScene(2, c.mTime);
        RequestNow(M::P_EMBEDDED_RECALL_SCENE, Word(2));
        EXPECT_EQ(c.mTicks, cSceneManager::mCrossfadeTicks);
        RequestNow(M::P_EMBEDDED_RECALL_SCENE, Word(9)); // another scene current, so 2 is loaded again
    }
}

TEST_F(SceneManagerTest, DeletingTheCurrentSceneClearsItButKeepsItsNumber)
{
    PutScene(2);
    RequestNow(M::P_EMBEDDED_RECALL_SCENE, Word(2));
    RequestNow(M::M_DELETE_SCENE, Word(2));
    EXPECT_EQ(M_REPLY_OK, LastReply());
    EXPECT_EQ(2, mManager->GetCurrentSceneNumber());
    EXPECT_EQ(0u, mManager->Current().mData.GetLength());
    EXPECT_FALSE(mManager->Current().mHeader.mStored);
    EXPECT_FALSE(mStorage.Has(2));
    // Nothing brings it back when another scene becomes current.
    RequestNow(M::P_EMBEDDED_RECALL_SCENE, Word(5));
    EXPECT_FALSE(mStorage.Has(2));
}

// ---------------------------------------------------------------------------------------
// Messages from outside

TEST_F(SceneManagerTest, NamesAndCountsAreBoundedByThePayload)
{
    PutScene(1);
    // A name without a terminator ends with the payload; a long one is cut to 20 characters.
    RequestNow(M::M_SET_SCENE_NAME, Word(1) + QByteArray("Twenty-three letters!!"));
    EXPECT_EQ(QString("Twenty-three letters"), mStorage.Get(1).mHeader.mName);
    RequestNow(M::M_SET_SCENE_DESCRIPTION, Word(1) + QByteArray(400, 'd'));
    EXPECT_EQ(300, mStorage.Get(1).mHeader.mDescription.size());
    // A count far beyond the scenes that came.
    RequestNow(M::M_SET_MANUAL_UPDATE_SCOPE, QByteArray("\1\0", 2));
    RequestNow(M::M_SET_ABSOLUTE_UPDATE, QByteArray("\1", 1));
    RequestNow(M::M_APPLY_SCENE_UPDATE, Word(40000) + Word(1));
    EXPECT_EQ(M_REPLY_OK, LastReply());
    RequestNow(M::M_COPY_RECALL_FILTER, Word(1) + Word(40000) + Word(2));
    // An object status asked for with a name length beyond the payload.
    RequestNow(M::M_GET_OBJECT_STATUS, Word(1) + QByteArray("\xC8", 1) + QByteArray("Object B"));
    EXPECT_EQ(QByteArray("B1"), Bytes(mClient->Received().back()));
    // Too short for any scene number.
    RequestNow(M::M_ADD_OBJECT_TO_SCENE, QByteArray("\0", 1));
    EXPECT_EQ(M_REPLY_FAIL, LastReply());
    EXPECT_TRUE(Idle());
}

TEST_F(SceneManagerTest, LosingAConnectionEndsItsUpdateAndItsMode)
{
    // A mode from a link has a slot; from the local id 0 it has none.
    RequestNow(M::P_UPDATE_SCOPE_COPY, QByteArray("\1", 1), 0);
    EXPECT_EQ(0, ClientCount(M::P_UPDATE_MODE));
    RequestNow(M::P_UPDATE_SCOPE_COPY, QByteArray("\1", 1), 7);
    EXPECT_EQ(M::ABSOLUTE_UPDATE, mManager->GetConnectionUpdateMode(7));
    EXPECT_TRUE(mManager->IsUpdating());

    // Connection 5 starts tracking everywhere.
    RequestNow(M::M_SET_AUTO_UPDATE_SCOPE, QByteArray("\1\0", 2), 5);
    EXPECT_EQ(M::AUTOMATIC_SCOPE, mManager->GetUpdateScope());
    EXPECT_EQ(QByteArray("\1", 1), mA->Received()[0].mPayload);
    EXPECT_EQ(M_CURRENT_STORE_TRACKING_CHANGES, mA->Received()[0].mMethod);
    mA->Clear();
    mClient->Clear();
    mManager->RemoveConnection(5, true);
    Drain();
    EXPECT_EQ(M::NO_SCOPE, mManager->GetUpdateScope());
    ASSERT_FALSE(mA->Received().empty());
    EXPECT_EQ(M_CURRENT_STORE_TRACKING_CHANGES, mA->Received()[0].mMethod);
    EXPECT_EQ(QByteArray("\0", 1), mA->Received()[0].mPayload);

    mClient->Clear();
    mManager->RemoveConnection(7, true);
    Drain();
    EXPECT_EQ(std::vector<UWORD>({M::P_UPDATE_SCOPE_COPY, M::P_UPDATE_MODE}), ClientMethods());
    EXPECT_EQ(std::vector<QByteArray>({QByteArray("\2", 1)}), ClientPayloads(M::P_UPDATE_MODE));
    EXPECT_FALSE(mManager->IsUpdating());
}

// ---------------------------------------------------------------------------------------
// Scene update

TEST_F(SceneManagerTest, AnAutomaticUpdateOfNoUsableSceneStillStopsTrackingAndAnswers)
{
    PutScene(2, 0, true);
    RequestNow(M::M_SET_AUTO_UPDATE_SCOPE, QByteArray("\1\0", 2));
    RequestNow(M::M_SET_ABSOLUTE_UPDATE, QByteArray("\1", 1));
    for (cFakeSceneObject* object : {mA.get(), mB.get(), mC.get()})
        object->Clear();
    mClient->Clear();
    // Scene 2 is locked and scene 8 was never stored.
    RequestNow(M::M_APPLY_SCENE_UPDATE, Word(2) + Word(2) + Word(8));
    EXPECT_EQ(1, ClientCount(M_REPLY_OK));
    for (cFakeSceneObject* object : {mA.get(), mB.get(), mC.get()})
        EXPECT_EQ(std::vector<UWORD>({M_CURRENT_STORE_TRACKING_CHANGES}), object->Methods());
    EXPECT_EQ(M::NO_SCOPE, mManager->GetUpdateScope());
    EXPECT_EQ(M::UPDATE_OFF, mManager->GetUpdateMode());
    EXPECT_TRUE(Idle());
}

TEST_F(SceneManagerTest, ARelativeUpdateSendsPreviousAndStoredStatusOnlyToObjectsFlaggedForIt)
{
    PutScene(1);
    PutScene(2);
    PutScene(3, 0, true);
    RequestNow(M::P_RECALL_SCENE, Word(1));
    RequestNow(M::M_SET_MANUAL_UPDATE_SCOPE, QByteArray("\1\0", 2));
    EXPECT_EQ(QStringList({"Object A:65", "Object B:66", "Object C:67"}), EntryNames(mManager->PreviousState().mData));
    RequestNow(M::M_SET_RELATIVE_UPDATE, QByteArray("\1", 1));
    mA->SetStatus("A-now");
    for (cFakeSceneObject* object : {mA.get(), mB.get(), mC.get()})
        object->Clear();
    mClient->Clear();
    // Scenes 2 and 3 (locked) and 9 (never stored), objects A and B in scope.
    RequestNow(M::M_APPLY_SCENE_UPDATE,
               Word(3) + Word(2) + Word(3) + Word(9) + QByteArray("Object A", 9) + QByteArray("Object B", 9));
    ASSERT_EQ(1u, mA->Received().size());
    EXPECT_EQ(M_ALL_RELATIVE_UPDATE_CURRENT_STORE, mA->Received()[0].mMethod);
    EXPECT_EQ(QByteArray("A1A2"), mA->Received()[0].mPayload);
    ASSERT_EQ(1u, mB->Received().size());
    EXPECT_EQ(M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, mB->Received()[0].mMethod);
    EXPECT_EQ(QByteArray("B2"), mB->Received()[0].mPayload);
    EXPECT_TRUE(mC->Received().empty());
    EXPECT_EQ(M_REPLY_OK, LastReply());
    // The answers replace the statuses of scene 2; scene 3 is untouched.
    EXPECT_EQ(QByteArray("A1A2A-now"), StatusOf(mStorage.Get(2).mData, "Object A"));
    EXPECT_EQ(QStringList({"Object A:65", "Object B:66", "Object C:67"}), EntryNames(mStorage.Get(3).mData));
    EXPECT_EQ(M::NO_SCOPE, mManager->GetUpdateScope());
}

TEST_F(SceneManagerTest, AnUpdateWithoutScopeOrModeEndsAndAnswers)
{
    PutScene(1);
    // No scope: refused, and a later store is not mistaken for an update.
    RequestNow(M::M_APPLY_SCENE_UPDATE, Word(1) + Word(1));
    EXPECT_EQ(M_REPLY_FAIL, LastReply());
    EXPECT_TRUE(mLog.Contains("ApplySceneUpdate with no Scope"));
    // A scope but no mode: every entry is dropped and the update still ends.
    RequestNow(M::M_SET_MANUAL_UPDATE_SCOPE, QByteArray("\1\0", 2));
    RequestNow(M::M_APPLY_SCENE_UPDATE, Word(1) + Word(1) + QByteArray("Object A", 9));
    EXPECT_EQ(M_REPLY_OK, LastReply());
    EXPECT_TRUE(mLog.Contains("Incorrect eSceneUpdateMode in Auto Scope Update Stop"));
    EXPECT_TRUE(mA->Received().empty());
    EXPECT_TRUE(Idle());
    EXPECT_EQ(0u, mManager->GetActionQueueLength());
}

// ---------------------------------------------------------------------------------------
// Transfers and the peer link

TEST_F(SceneManagerTest, AnEmptySceneTravelsAsHeaderFilterAndLengthZero)
{
    RequestNow(M::M_GET_SCENE, Word(9));
    const std::vector<cJXNetMessage> replies = mClient->Received(M_REPLY_OK);
    ASSERT_EQ(3u, replies.size());
    EXPECT_EQ(cSceneHeader::MESSAGE_SIZE, replies[0].mLength);
    EXPECT_EQ(cSurfaceSceneSafesOrRecallFilter::MESSAGE_SIZE, replies[1].mLength);
    EXPECT_EQ(QByteArray(4, '\0'), Bytes(replies[2]));
}

TEST_F(SceneManagerTest, SceneZeroIsCopiedToTheSpareWithoutAnyAnswer)
{
    PutScene(0);
    mClient->Clear();
    mLog.Clear();
    RequestNow(M::M_COPY_SCENE_0_TO_SPARE);
    EXPECT_EQ(QStringList({"Object A:65", "Object B:66", "Object C:67"}), EntryNames(mStorage.Get(501).mData));
    EXPECT_EQ("Stored 0", mStorage.Get(501).mHeader.mName);
    EXPECT_FALSE(mManager->IsReceiving());
    EXPECT_EQ(0, mLog.Count("", 2));
    for (UWORD method : ClientMethods())
        EXPECT_TRUE(method != M_REPLY_OK && method != M_REPLY_FAIL) << method;
}

TEST_F(SceneManagerTest, ATransferIsTakenOnlyWhenPreparedFromItsConnectionAndWithinBounds)
{
    // No 263 first.
    RequestNow(M::M_RECEIVE_SCENE, QByteArray(328, '\0'));
    EXPECT_EQ(M_REPLY_FAIL, LastReply());
    // Prepared on connection 3, continued from connection 4.
    mClient->Clear();
    RequestNow(M::M_PREPARE_RECEIVE_SCENE, Word(4), 3);
    RequestNow(M::M_RECEIVE_SCENE, QByteArray(328, '\0'), 4);
    EXPECT_TRUE(mManager->IsReceiving());
    // Oversized: the receive step starts again and the sender is told.
    RequestNow(M::M_PREPARE_RECEIVE_SCENE, Word(4));
    RequestNow(M::M_RECEIVE_SCENE, QByteArray(328, '\0'));
    RequestNow(M::M_RECEIVE_SCENE, QByteArray(576, '\0'));
    RequestNow(M::M_RECEIVE_SCENE, QByteArray("\0\x07\xA1\x20", 4)); // 500000 bytes
    EXPECT_EQ(M_REPLY_FAIL, LastReply());
    EXPECT_FALSE(mManager->IsReceiving());
    EXPECT_FALSE(mStorage.Has(4));
    // A whole empty scene is saved and answered.
    RequestNow(M::M_PREPARE_RECEIVE_SCENE, Word(4));
    for (const QByteArray& part : {QByteArray(328, '\0'), QByteArray(576, '\0'), QByteArray(4, '\0')})
        RequestNow(M::M_RECEIVE_SCENE, part);
    EXPECT_EQ(M_REPLY_OK, LastReply());
    EXPECT_TRUE(mStorage.Has(4));
}

TEST_F(SceneManagerTest, AnUpdateAndAScopeChangeLeaveATransferUnderWayAlone)
{
    PutScene(1);
    RequestNow(M::M_SET_MANUAL_UPDATE_SCOPE, QByteArray("\1\0", 2));
    RequestNow(M::M_SET_ABSOLUTE_UPDATE, QByteArray("\1", 1));
    // A transfer into scene 4 begins on connection 3.
    cSceneHeader header;
    header.SetName("Sent");
    header.mStored = true;
    cJXNetMessage packed(cSceneHeader::MESSAGE_SIZE);
    header.PackJXNetMessage(packed);
    RequestNow(M::M_PREPARE_RECEIVE_SCENE, Word(4), 3);
    RequestNow(M::M_RECEIVE_SCENE, Bytes(packed), 3);
    // Meanwhile scene 1 is updated and the scope ends.
    mB->SetStatus("B-new");
    RequestNow(M::M_APPLY_SCENE_UPDATE, Word(1) + Word(1) + QByteArray("Object B", 9));
    EXPECT_EQ(QByteArray("B-new"), StatusOf(mStorage.Get(1).mData, "Object B"));
    RequestNow(M::M_SET_MANUAL_UPDATE_SCOPE, QByteArray("\0\0", 2));
    // The transfer ends as it began.
    RequestNow(M::M_RECEIVE_SCENE, QByteArray(cSurfaceSceneSafesOrRecallFilter::MESSAGE_SIZE, '\0'), 3);
    RequestNow(M::M_RECEIVE_SCENE, QByteArray(4, '\0'), 3);
    EXPECT_EQ("Sent", mStorage.Get(4).mHeader.mName);
}

class SceneManagerPeerTest : public SceneManagerTest
{
protected:
    void SetUp() override
    {
        SceneManagerTest::SetUp();
        mPeer = std::make_unique<cTestSceneManager>("Peer Scene Manager", &mPeerStorage);
    }
    cMemorySceneStorage mPeerStorage;
};

TEST_F(SceneManagerPeerTest, LinkingPushesEverySceneAndLaterChangesFollow)
{
    PutScene(3);
    mManager->SetRemoteSceneManager("Peer Scene Manager", true);
    Drain();
    EXPECT_TRUE(mManager->IsLinked());
    EXPECT_TRUE(mManager->GetSyncQueue().empty());
    EXPECT_TRUE(Idle());
    EXPECT_EQ(QStringList({"Object A:65", "Object B:66", "Object C:67"}), EntryNames(mPeerStorage.Get(3).mData));
    // Empty scenes arrive as empty scenes.
    EXPECT_TRUE(mPeerStorage.Has(0));
    EXPECT_EQ(0u, mPeerStorage.Get(0).mData.GetLength());

    // A rename and a store are pushed once the engine is idle.
    RequestNow(M::M_SET_SCENE_NAME, Word(3) + QByteArray("Renamed", 8));
    EXPECT_EQ("Renamed", mPeerStorage.Get(3).mHeader.mName);
    RequestNow(M::M_STORE_SCENE, Word(7));
    EXPECT_EQ("Scene 8", mPeerStorage.Get(7).mHeader.mName);
    // A change the peer tells of is pulled.
    cJXNetMessage notice = MakeMessage(mManager->GetHandle(), M::P_SCENE_CHANGED, 2, mPeer->GetHandle(), 0);
    notice.SetUWORD(3, 0);
    cSurfaceScene changed = mPeerStorage.Get(3);
    changed.mHeader.SetDescription("Changed over there");
    mPeerStorage.Put(3, changed);
    Send(notice);
    Drain();
    EXPECT_EQ("Changed over there", mStorage.Get(3).mHeader.mDescription);
    EXPECT_TRUE(mManager->GetSyncQueue().empty());
    EXPECT_EQ(0, mLog.Count("", 2));
}

TEST_F(SceneManagerPeerTest, ClearingTheLinkMidSyncLeavesItIdleAndALateAnswerIgnored)
{
    cFakeSceneObject silentPeer("Silent Peer", "");
    mManager->SetRemoteSceneManager("Silent Peer", true);
    Drain();
    EXPECT_EQ(M::SYNCHRONISING_STATE, mManager->GetState());
    EXPECT_EQ(500u, mManager->GetSyncQueue().size());
    // The peer's notice of the scene being pushed is its own echo; another one is pulled later.
    for (UWORD scene : {0, 5})
    {
        cJXNetMessage notice = MakeMessage(mManager->GetHandle(), M::P_SCENE_CHANGED, 2, silentPeer.GetHandle(), 0);
        notice.SetUWORD(scene, 0);
        Send(notice);
    }
    Drain();
    ASSERT_EQ(501u, mManager->GetSyncQueue().size());
    EXPECT_EQ(5, mManager->GetSyncQueue().back().mSceneNumber);
    EXPECT_EQ(M::SYNC_PULL, mManager->GetSyncQueue().back().mKind);
    mManager->SetRemoteSceneManager(nullptr, false);
    EXPECT_EQ(M::UNLINKED_IDLE_STATE, mManager->GetState());
    EXPECT_TRUE(mManager->GetSyncQueue().empty());
    mLog.Clear();
    ReplyFrom(silentPeer, M_REPLY_OK);
    EXPECT_EQ(M::UNLINKED_IDLE_STATE, mManager->GetState());
    EXPECT_EQ(0, mLog.Count("", 2));
    // A store still works unlinked.
    RequestNow(M::M_STORE_SCENE, Word(1));
    EXPECT_EQ(M_REPLY_OK, LastReply());

    // A peer that cannot be found leaves nothing queued.
    mManager->SetRemoteSceneManager("Nobody Here", true);
    Drain();
    EXPECT_TRUE(mLog.Contains("Seek Remote Scene Manager Failed"));
    EXPECT_TRUE(mManager->GetSyncQueue().empty());
    EXPECT_FALSE(mManager->IsLinked());
}

TEST_F(SceneManagerPeerTest, APeerFoundDuringARecallIsSyncedOnceTheRecallEnds)
{
    PutScene(1);
    mManager->SetRemoteSceneManager("Peer Scene Manager", true);
    Request(M::P_EMBEDDED_RECALL_SCENE, Word(1));
    Drain();
    for (cFakeSceneObject* object : {mA.get(), mB.get(), mC.get()})
        EXPECT_EQ(std::vector<UWORD>({M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED}), object->Methods());
    EXPECT_EQ(QByteArray("C1"), mC->Status());
    EXPECT_TRUE(mManager->IsLinked());
    EXPECT_TRUE(mManager->GetSyncQueue().empty());
    EXPECT_EQ(QStringList({"Object A:65", "Object B:66", "Object C:67"}), EntryNames(mPeerStorage.Get(1).mData));
    EXPECT_TRUE(Idle());
    EXPECT_EQ(0, mLog.Count("", 2));
}

TEST_F(SceneManagerPeerTest, APeerGivenUpOnIsHeardAgainWhenAskedAgain)
{
    cFakeSceneObject slowPeer("Slow Peer", "");
    mManager->SetReplyTimeoutTicks(3);
    mManager->SetRemoteSceneManager("Slow Peer", true);
    Drain();
    // The push of scene number 0 is never acknowledged: given up on, it stays at the head.
    for (int tick = 0; tick < 3; ++tick)
        mManager->ActionTick();
    Drain();
    EXPECT_TRUE(Idle());
    ASSERT_EQ(500u, mManager->GetSyncQueue().size());
    // The next change takes the queue up again; this time the peer acknowledges.
    RequestNow(M::M_SET_SCENE_CROSSFADE, Word(9) + Word(0x0100));
    EXPECT_EQ(M::SYNCHRONISING_STATE, mManager->GetState());
    ReplyFrom(slowPeer, M_REPLY_OK);
    EXPECT_EQ(500u, mManager->GetSyncQueue().size()); // 0 went, 9 came
    EXPECT_EQ(1, mManager->GetSyncQueue().front().mSceneNumber);
    EXPECT_EQ(M::SYNCHRONISING_STATE, mManager->GetState());
}

TEST_F(SceneManagerPeerTest, ATransferAnnouncedDuringAPullIsRefused)
{
    cFakeSceneObject peer("Pulled Peer", "");
    mManager->SetRemoteSceneManager("Pulled Peer", false);
    Drain();
    ASSERT_TRUE(mManager->IsReceiving()); // scene number 0 is being pulled
    RequestNow(M::M_PREPARE_RECEIVE_SCENE, Word(4));
    EXPECT_EQ(M_REPLY_FAIL, LastReply());
    // The peer's answer still makes up the scene pulled.
    cSceneHeader header;
    header.SetName("From the peer");
    header.mStored = true;
    cJXNetMessage packed(cSceneHeader::MESSAGE_SIZE);
    header.PackJXNetMessage(packed);
    for (const QByteArray& part :
         {Bytes(packed), QByteArray(cSurfaceSceneSafesOrRecallFilter::MESSAGE_SIZE, '\0'), QByteArray(4, '\0')})
        ReplyFrom(peer, M_REPLY_OK, part);
    EXPECT_EQ("From the peer", mStorage.Get(0).mHeader.mName);
    EXPECT_FALSE(mStorage.Has(4));
    EXPECT_EQ(499u, mManager->GetSyncQueue().size());
}
