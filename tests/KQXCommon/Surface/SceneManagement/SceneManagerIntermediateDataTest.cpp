// The scene-manager proxies against a scene manager on the engine and a scripted one: the
// header cache, one request at a time, transfers both ways, and requests that always end.
#include "KQXCommon/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "KQXCommon/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"

#include "IntermediateDataFakes.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/QT/ActionTickDriver.h"
#include "KQXCommon/SceneTestHelpers.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "support/ConnectionTableFixture.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/SceneManagerFakes.h"
#include "support/WaitFor.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// The engine's manager, noting each header request in the shared log.
class cNotingSceneManager : public cTestSceneManager
{
public:
    cNotingSceneManager(const char* name, cSceneStorageManagerBase* storage, std::vector<std::string>& log)
        : cTestSceneManager(name, storage)
        , mLog(log)
    {
    }
    void EntrypointMessage(cJXNetMessage& message) override
    {
        if (message.mMethod == M_GET_SCENE_HEADER && message.mLength >= 2)
            mLog.push_back("ask header " + std::to_string(message.GetUWORD(0)));
        if (message.mMethod == M_GET_SCENE && message.mLength >= 2)
            mLog.push_back("ask scene " + std::to_string(message.GetUWORD(0)));
        cTestSceneManager::EntrypointMessage(message);
    }

private:
    std::vector<std::string>& mLog;
};

// The log's lines that start with one of the words.
std::vector<std::string> Only(const std::vector<std::string>& log, const std::vector<std::string>& words)
{
    std::vector<std::string> kept;
    for (const std::string& line : log)
        for (const std::string& word : words)
            if (line.compare(0, word.size(), word) == 0)
            {
                kept.push_back(line);
                break;
            }
    return kept;
}

QByteArray Bytes(const cJXNetMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetPointer(0)), message.mLength);
}

QByteArray ULONGBytes(ULONG value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
}
} // namespace

class SceneManagerIntermediateDataTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetSystemBuilder(new cSystemBuilder("Test System Builder", 0, 40, 0));
        for (UWORD n : {UWORD(2), UWORD(3)})
        {
            cSurfaceScene scene;
            scene.mHeader.SetName(QString("Stored %1").arg(n));
            scene.mHeader.mStored = true;
            scene.mRecallFilter.mSoftKeys[n] = 1;
            AddEntry(scene.mData, "Object A", QByteArray(40000, 'a'));
            AddEntry(scene.mData, "Object B", QByteArray::number(n));
            mStorage.Put(n, scene);
        }
        mSurfaceManager = std::make_unique<cNotingSceneManager>("Surface Scene Manager", &mStorage, mLog);
        mRackManager = std::make_unique<cScriptedSceneManager>("StageBox Scene Manager", mLog);
        mSubscriber = std::make_unique<cRecordingObject>("Subscriber", 8);
    }
    void TearDown() override
    {
        mRack.reset();
        mSurface.reset();
        mSubscriber.reset();
        mRackManager.reset();
        mSurfaceManager.reset();
        cRegistryFixture::TearDown();
    }

    // Both proxies, with every header read.
    void CreateProxies()
    {
        mSurface = std::make_unique<cSurfaceSceneManagerIntermediateData>("Surface Scene Manager Intermediate Data",
                                                                          &mParent, "", "Surface Scene Manager");
        mRack = std::make_unique<cStageBoxSceneManagerIntermediateData>("StageBox Scene Manager Intermediate Data",
                                                                        &mParent, "", "StageBox Scene Manager");
        Drain();
        mLog.clear();
    }
    void Notice(cNetObject& to, UWORD method, const QByteArray& payload)
    {
        cJXNetMessage message = MakeMessage(to.GetHandle(), method, static_cast<UWORD>(payload.size()), 0);
        std::memcpy(message.GetPointer(0), payload.constData(), static_cast<size_t>(payload.size()));
        Send(message);
        Drain();
    }
    // The scripted rack answers a scene request with a header, the eight filter messages,
    // then the given data messages.
    void ScriptRackScene(const std::vector<QByteArray>& dataMessages)
    {
        cStageBoxSceneSafesOrRecallFilter filter;
        filter.mInputs[5].mGate = 1;
        cSceneHeader header;
        header.SetName("Rack scene");
        cJXNetMessage message;
        header.PackJXNetMessage(message);
        mRackManager->mSceneReplies = {Bytes(message)};
        filter.AddInputSceneSafesOrRecallFilterToJXNetMessage(message);
        mRackManager->mSceneReplies.push_back(Bytes(message));
        filter.AddMixSceneSafesOrRecallFilterToJXNetMessage(message);
        mRackManager->mSceneReplies.push_back(Bytes(message));
        filter.AddFXUnitSceneSafesOrRecallFilterToJXNetMessage(message);
        mRackManager->mSceneReplies.push_back(Bytes(message));
        filter.AddFXSendSceneSafesOrRecallFilterToJXNetMessage(message);
        mRackManager->mSceneReplies.push_back(Bytes(message));
        filter.AddFXReturnSceneSafesOrRecallFilterToJXNetMessage(message);
        mRackManager->mSceneReplies.push_back(Bytes(message));
        filter.AddDCASceneSafesOrRecallFilterToJXNetMessage(message);
        mRackManager->mSceneReplies.push_back(Bytes(message));
        filter.AddGlobalSceneSafesOrRecallFilterToJXNetMessage(message);
        mRackManager->mSceneReplies.push_back(Bytes(message));
        filter.AddMixerConfigurationToJXNetMessage(message);
        mRackManager->mSceneReplies.push_back(Bytes(message));
        for (const QByteArray& data : dataMessages)
            mRackManager->mSceneReplies.push_back(data);
    }
    void Tick(cSceneManagerIntermediateData& proxy, int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            proxy.ActionTick();
            Drain();
        }
    }

    cLogCapture mLogCapture;
    std::vector<std::string> mLog;
    cRecordingParent mParent{mLog};
    cMemorySceneStorage mStorage;
    std::unique_ptr<cNotingSceneManager> mSurfaceManager;
    std::unique_ptr<cScriptedSceneManager> mRackManager;
    std::unique_ptr<cRecordingObject> mSubscriber;
    std::unique_ptr<cSurfaceSceneManagerIntermediateData> mSurface;
    std::unique_ptr<cStageBoxSceneManagerIntermediateData> mRack;
};

TEST_F(SceneManagerIntermediateDataTest, AllHeadersAreReadOneAtATimeInOrderThenReported)
{
    mSurface = std::make_unique<cSurfaceSceneManagerIntermediateData>("Surface Scene Manager Intermediate Data",
                                                                      &mParent, "", "Surface Scene Manager");
    Drain();

    std::vector<std::string> expected;
    for (int n = 0; n < 500; ++n)
    {
        expected.push_back("ask header " + std::to_string(n));
        expected.push_back("header " + std::to_string(n));
    }
    expected.push_back("all headers");
    EXPECT_EQ(expected, Only(mLog, {"ask header", "header", "all headers"}));
    EXPECT_EQ(cSceneManagerIntermediateData::STATE_IDLE, mSurface->GetState());
    EXPECT_EQ("Stored 3", mSurface->GetSceneName(3));
    EXPECT_TRUE(mSurface->IsSceneStored(2));
    EXPECT_FALSE(mSurface->IsSceneStored(4));
    EXPECT_EQ("", mSurface->GetSceneName(500));
    EXPECT_FALSE(mSurface->IsSceneStored(500));
}

TEST_F(SceneManagerIntermediateDataTest, AFailedHeaderReadLeavesItEmptyAndReadingGoesOn)
{
    mRackManager->mFailedHeader = 9;
    mRack = std::make_unique<cStageBoxSceneManagerIntermediateData>("StageBox Scene Manager Intermediate Data",
                                                                    &mParent, "", "StageBox Scene Manager");
    Drain();
    EXPECT_EQ("Scene 9", mRack->GetSceneName(8));
    EXPECT_EQ("", mRack->GetSceneName(9));
    EXPECT_FALSE(mRack->IsSceneLocked(9));
    EXPECT_EQ("Scene 11", mRack->GetSceneName(10));
    EXPECT_EQ(499, mRack->GetSceneCrossFadeTime(499));
    EXPECT_EQ("all headers", mLog.back());
    EXPECT_EQ(1, std::count(mLog.begin(), mLog.end(), "ask header 9"));
    EXPECT_EQ(0, std::count(mLog.begin(), mLog.end(), "header 9"));
}

TEST_F(SceneManagerIntermediateDataTest, AHeaderNoticeDuringASceneReadIsReadAfterIt)
{
    CreateProxies();
    // The rename's acknowledgement arrives while the scene is read: it is no part of it.
    mSurface->SetSceneName(3, QString("Renamed"));
    mSurface->GetScene(3);
    Notice(*mSurface, cSceneManagerIntermediateData::P_SCENE_HEADER_CHANGED, QByteArray("\x00\x07", 2));

    const std::vector<std::string> expected = {"ask scene 3", "received", "ask header 3", "header 3",
                                               "ask header 7", "header 7", "all headers"};
    EXPECT_EQ(expected, mLog);
    const cSurfaceScene stored = mStorage.Get(3);
    EXPECT_EQ(stored.mHeader, mSurface->GetReceivedSurfaceScene().mHeader);
    EXPECT_TRUE(stored.mRecallFilter == mSurface->GetReceivedSurfaceScene().mRecallFilter);
    EXPECT_EQ(stored.mData, mSurface->GetReceivedSurfaceScene().mData);
    EXPECT_EQ(cSceneManagerIntermediateData::STATE_IDLE, mSurface->GetState());

    // A notice of no scene is reported and changes nothing.
    mLog.clear();
    Notice(*mSurface, cSceneManagerIntermediateData::P_SCENE_HEADER_CHANGED, QByteArray("\x01\xF4", 2));
    EXPECT_TRUE(mLog.empty());
    EXPECT_TRUE(mLogCapture.Contains("Received invalid scene number 500"));
}

TEST_F(SceneManagerIntermediateDataTest, StoringAndDeletingFollowTheCurrentScene)
{
    CreateProxies();
    SubscribeLocal(*mSurface, *mSubscriber, cSceneManagerIntermediateData::P_CURRENT_SCENE);
    Drain();

    // The live state is stored without becoming the current scene.
    mSurface->StoreScene(0xFFFE);
    Drain();
    mSurface->StoreScene(5);
    Drain();
    // The manager's notice of the stored scene has its header read again.
    EXPECT_EQ((std::vector<std::string>{"stored 65534", "current 5", "stored 5", "ask header 5", "header 5",
                                        "all headers"}),
              mLog);
    EXPECT_EQ(5, mSurface->GetCurrentScene());
    EXPECT_TRUE(mStorage.Has(5));

    mLog.clear();
    mSurface->SetRole(2);
    mSurface->DeleteScene(5);
    Drain();
    EXPECT_EQ(0xFFFF, mSurface->GetCurrentScene());
    EXPECT_EQ("current 65535", mLog.front());
    const std::vector<cJXNetMessage> informed = ReceivedWithMethod(*mSubscriber, cSceneManagerIntermediateData::P_CURRENT_SCENE);
    ASSERT_EQ(1u, informed.size());
    EXPECT_EQ(QByteArray("\xFF\xFF\x02", 3), Bytes(informed[0]));
    EXPECT_FALSE(mStorage.Has(5));
}

TEST_F(SceneManagerIntermediateDataTest, CurrentSceneNoticesOfAnotherRoleAreIgnored)
{
    CreateProxies();
    mSurface->SetRole(2);
    struct sCase
    {
        UBYTE mRole;
        UWORD mScene;
        UWORD mExpected;
    };
    for (const sCase& c : {sCase{3, 7, 0xFFFF}, sCase{0, 7, 7}, sCase{2, 8, 8}, sCase{4, 9, 8}})
    {
        SCOPED_TRACE(c.mRole);
        QByteArray payload(3, '\0');
        payload[0] = static_cast<char>(c.mScene >> 8);
        payload[1] = static_cast<char>(c.mScene);
        payload[2] = static_cast<char>(c.mRole);
        Notice(*mSurface, cSceneManagerIntermediateData::P_CURRENT_SCENE, payload);
        EXPECT_EQ(c.mExpected, mSurface->GetCurrentScene());
    }
    EXPECT_EQ((std::vector<std::string>{"current 7", "current 8"}), mLog);
    // Too short to name a role: refused before it is read.
    Notice(*mSurface, cSceneManagerIntermediateData::P_CURRENT_SCENE, QByteArray("\x00\x01", 2));
    EXPECT_EQ(8, mSurface->GetCurrentScene());
}

TEST_F(SceneManagerIntermediateDataTest, AWholeSceneWrittenIsStoredAndReadBackEqual)
{
    CreateProxies();
    cSurfaceScene scene;
    scene.mHeader.SetName("Written");
    scene.mHeader.SetDescription("Through the proxy");
    scene.mHeader.mCrossFadeTime = 512;
    scene.mHeader.mStored = true;
    scene.mRecallFilter.mGPIOUnits[3].mOutputs[2] = 1;
    AddEntry(scene.mData, "Object A", QByteArray(70000, 'w'));
    AddEntry(scene.mData, "Object B", QByteArray("b"));

    mSurface->SetSurfaceScene(40, scene);
    // The header is cached at once.
    EXPECT_EQ("Written", mSurface->GetSceneName(40));
    Drain();
    // The manager's notice of the changed header is passed on, not read again.
    EXPECT_EQ((std::vector<std::string>{"header 40", "set"}), mLog);
    const cSurfaceScene stored = mStorage.Get(40);
    EXPECT_EQ(scene.mHeader, stored.mHeader);
    EXPECT_TRUE(scene.mRecallFilter == stored.mRecallFilter);
    EXPECT_EQ(scene.mData, stored.mData);

    mLog.clear();
    mSurface->GetScene(40);
    Drain();
    EXPECT_EQ((std::vector<std::string>{"ask scene 40", "received"}), mLog);
    EXPECT_EQ(scene.mData, mSurface->GetReceivedSurfaceScene().mData);
    EXPECT_TRUE(scene.mRecallFilter == mSurface->GetReceivedSurfaceScene().mRecallFilter);
}

TEST_F(SceneManagerIntermediateDataTest, RackScenesEndByTheirAnnouncedLength)
{
    CreateProxies();
    struct sCase
    {
        const char* mName;
        std::vector<QByteArray> mData;
        const char* mResult;
        ULONG mLength;
    };
    const std::vector<sCase> cases = {
        {"empty", {ULONGBytes(0)}, "received", 0},
        {"two chunks", {ULONGBytes(6), QByteArray("abc"), QByteArray("def")}, "received", 6},
        {"chunk past the length", {ULONGBytes(4), QByteArray("abcdef")}, "get failed", 0},
        {"length past the largest scene", {ULONGBytes(450000)}, "get failed", 0},
        {"short length", {QByteArray("\x00\x00", 2)}, "get failed", 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ScriptRackScene(c.mData);
        mLog.clear();
        mRack->GetScene(12);
        Drain();
        EXPECT_EQ((std::vector<std::string>{"ask scene 12", c.mResult}), mLog);
        EXPECT_EQ(cSceneManagerIntermediateData::STATE_IDLE, mRack->GetState());
        EXPECT_EQ(c.mLength, mRack->GetReceivedStageBoxScene().mData.GetLength());
        if (std::string(c.mResult) == "received")
        {
            EXPECT_EQ("Rack scene", mRack->GetReceivedStageBoxScene().mHeader.mName);
            EXPECT_EQ(1, mRack->GetReceivedStageBoxScene().mRecallFilter.mInputs[5].mGate);
        }
    }
}

TEST_F(SceneManagerIntermediateDataTest, RequestsAlwaysEnd)
{
    CreateProxies();
    // No answer at all: the request fails after the time limit and the proxy is free again.
    mRackManager->mSceneReplies.clear();
    mRack->SetReplyTimeoutTicks(5);
    mRack->GetScene(3);
    Tick(*mRack, 4);
    EXPECT_EQ(cSceneManagerIntermediateData::STATE_GETTING_SCENE, mRack->GetState());
    // Busy: a second fetch is refused and said so at once.
    mRack->GetScene(4);
    EXPECT_EQ((std::vector<std::string>{"ask scene 3", "get failed"}), mLog);
    Tick(*mRack, 1);
    EXPECT_EQ((std::vector<std::string>{"ask scene 3", "get failed", "get failed"}), mLog);
    EXPECT_EQ(cSceneManagerIntermediateData::STATE_IDLE, mRack->GetState());

    // A write the manager never answers ends the same way.
    mLog.clear();
    const std::unique_ptr<cStageBoxScene> scene(new cStageBoxScene());
    mRack->SetStageBoxScene(0xFFFE, *scene);
    Tick(*mRack, 5);
    EXPECT_EQ((std::vector<std::string>{"set failed"}), mLog);
    EXPECT_EQ(1u, mRackManager->Received(263).size());
    // Header, eight filter messages, the length.
    EXPECT_EQ(10u, mRackManager->Received(264).size());

    // A number that is neither a scene nor the live state is refused at once too.
    mLog.clear();
    mRack->SetStageBoxScene(500, *scene);
    mRack->GetScene(0xFFFD);
    EXPECT_EQ((std::vector<std::string>{"set failed", "get failed"}), mLog);

    // Without its scene manager the proxy refuses at once.
    mLog.clear();
    cSurfaceSceneManagerIntermediateData lost("Lost Intermediate Data", &mParent, "", "No Such Manager");
    Drain();
    EXPECT_FALSE(lost.IsFound());
    lost.GetScene(1);
    lost.SetSurfaceScene(1, cSurfaceScene());
    EXPECT_EQ((std::vector<std::string>{"get failed", "set failed"}), mLog);
}

TEST_F(SceneManagerIntermediateDataTest, CrossFadeEditsSettleBeforeTheyAreSent)
{
    CreateProxies();
    mParent.mSelectedScene = 4;
    Notice(*mRack, cSceneManagerIntermediateData::P_CROSS_FADE_EDIT, QByteArray("\x00\x64", 2));
    Tick(*mRack, 5);
    Notice(*mRack, cSceneManagerIntermediateData::P_CROSS_FADE_EDIT, QByteArray("\x00\xC8", 2));
    Tick(*mRack, 9);
    EXPECT_TRUE(mRackManager->Received(271).empty());
    Tick(*mRack, 30);
    const std::vector<cJXNetMessage> sent = mRackManager->Received(271);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(QByteArray("\x00\x04\x00\xC8", 4), Bytes(sent[0]));
    EXPECT_EQ(0u, mRack->GetNumberOfPendingCrossFadeEdits());

    // No scene selected: nothing is kept.
    mParent.mSelectedScene = 0xFFFF;
    Notice(*mRack, cSceneManagerIntermediateData::P_CROSS_FADE_EDIT, QByteArray("\x00\x01", 2));
    EXPECT_EQ(0u, mRack->GetNumberOfPendingCrossFadeEdits());
}

TEST_F(SceneManagerIntermediateDataTest, RequestsSendWhatTheManagerExpects)
{
    CreateProxies();
    mRack->SetRole(3);
    mRack->SetSceneName(7, QString("Seven"));
    mRack->ToggleSceneLocked(9);
    mRack->SelectScene(11);
    mRack->SetManualSceneUpdateScope(1);
    mRack->CopySceneRecallFilter(2, {3, 4, 5});
    Drain();
    auto only = [&](UWORD method) {
        const std::vector<cJXNetMessage> received = mRackManager->Received(method);
        return received.size() == 1 ? Bytes(received[0]) : QByteArray("none");
    };
    EXPECT_EQ(QByteArray("\x00\x07Seven\x00", 8), only(268));
    // Scene 10 is locked in the cache: the toggle unlocks it.
    EXPECT_EQ(QByteArray("\x00\x09\x00", 3), only(270));
    EXPECT_EQ(QByteArray("\x00\x0B", 2), only(4099));
    EXPECT_EQ(QByteArray("\x01\x03", 2), only(279));
    EXPECT_EQ(QByteArray("\x00\x02\x00\x03\x00\x03\x00\x04\x00\x05", 10), only(284));

    // The preview switch and the cleared current scene travel over the two-way links.
    mRack->SetPreviewMode(false, 1);
    mRack->ClearCurrentScene();
    Drain();
    EXPECT_EQ(QByteArray("\x00\x01", 2), only(4115));
    EXPECT_EQ(QByteArray("\xFF\xFF\x03", 3), only(4109));

    // An update names the scenes there are, then sends its filter in the eight parts.
    cStageBoxSceneSafesOrRecallFilter scope;
    scope.mDCAs[1].mLevel = 1;
    mRack->UpdateScenes({1, 600, 2}, &scope);
    Drain();
    const std::vector<cJXNetMessage> update = mRackManager->Received(281);
    ASSERT_EQ(9u, update.size());
    EXPECT_EQ(QByteArray("\x00\x02\x00\x01\x00\x02", 6), Bytes(update[0]));
    cStageBoxSceneSafesOrRecallFilter sent;
    EXPECT_TRUE(sent.GetDCASceneSafesOrRecallFilterFromJXNetMessage(update[6], 0));
    EXPECT_EQ(1, sent.mDCAs[1].mLevel);
    EXPECT_EQ(cSceneManagerIntermediateData::STATE_UPDATING_SCENES, mRack->GetState());
    mRack->SetReplyTimeoutTicks(2);
    Tick(*mRack, 2);
    EXPECT_EQ("updated", mLog.back());

    // While a request is under way the others are refused with the state report.
    mRack->GetSceneRecallFilter(1);
    mRack->SetSceneName(7, QString("Again"));
    Drain();
    EXPECT_EQ(1u, mRackManager->Received(268).size());
    EXPECT_TRUE(mLogCapture.Contains(
        "Expected state STATE_IDLE, actual state STATE_GETTING_SCENE_RECALL_FILTER, - StageBox Scene Manager"));
}

// A rack reached over a real link on 127.0.0.1, with the dispatch thread and the system
// builder running as in the program.
class SceneManagerIntermediateDataLinkTest : public cConnectionTableFixture
{
protected:
    void SetUp() override
    {
        cConnectionTableFixture::SetUp();
        SetSystemBuilder(new cSystemBuilder("Test System Builder", 0, 40, 0));
        {
            cRegistryLocker lock;
            mManager = std::make_unique<cScriptedSceneManager>("StageBox Scene Manager", mLog);
            // Fast ticks: a manager that went away is sought again within a few of them.
            mTicks.reset(new cActionTickDriver(nullptr, 2));
        }
        StartDispatch();
        mTicks->Start();
        EnableActionTicks(true);
    }
    void TearDown() override
    {
        EnableActionTicks(false);
        mDispatch->Stop();
        {
            cRegistryLocker lock;
            mTicks.reset();
            mProxy.reset();
            mManager.reset();
        }
        cConnectionTableFixture::TearDown();
    }
    std::vector<std::string> Log()
    {
        cRegistryLocker lock;
        return mLog;
    }

    cLogCapture mLogCapture;
    std::vector<std::string> mLog;
    cRecordingParent mParent{mLog};
    std::unique_ptr<cScriptedSceneManager> mManager;
    std::unique_ptr<cStageBoxSceneManagerIntermediateData> mProxy;
    std::unique_ptr<cActionTickDriver, cActionTickDriver::sDeleter> mTicks;
};

TEST_F(SceneManagerIntermediateDataLinkTest, AClosedLinkEndsTheRequestAtOnceAndTheManagerIsFoundAgain)
{
    ASSERT_EQ(1, mTable->OutgoingRemoteConnection("127.0.0.1"));
    ASSERT_TRUE(WaitFor([&] { return mTable->GetHostName(2) == "127.0.0.1"; }));
    {
        cRegistryLocker lock;
        mProxy = std::make_unique<cStageBoxSceneManagerIntermediateData>("Linked Intermediate Data", &mParent,
                                                                         "127.0.0.1/", "StageBox Scene Manager");
    }
    auto count = [&](const std::string& line) {
        const std::vector<std::string> log = Log();
        return std::count(log.begin(), log.end(), line);
    };
    ASSERT_TRUE(WaitFor([&] { return count("all headers") == 1; }, 15000));
    {
        cRegistryLocker lock;
        EXPECT_EQ("Scene 500", mProxy->GetSceneName(499));
        // The manager never answers this fetch.
        mProxy->GetScene(3);
    }
    ASSERT_TRUE(WaitFor([&] { return count("ask scene 3") == 1; }, 5000));
    EXPECT_EQ(0, count("get failed"));

    mTable->DisconnectFromHost("127.0.0.1");
    EXPECT_TRUE(WaitFor([&] { return count("get failed") == 1; }, 5000));
    EXPECT_TRUE(mLogCapture.Contains("link to \"127.0.0.1/StageBox Scene Manager\" closed in STATE_GETTING_SCENE"));

    // Sought again (the next search dials the link anew), then every header is read anew.
    EXPECT_TRUE(WaitFor([&] { return count("all headers") == 2; }, 15000));
    cRegistryLocker lock;
    EXPECT_TRUE(mProxy->IsFound());
    EXPECT_EQ(cSceneManagerIntermediateData::STATE_IDLE, mProxy->GetState());
}
