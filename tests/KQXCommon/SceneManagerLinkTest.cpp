// Two scene managers kept in step over a real link on 127.0.0.1, with the dispatch thread,
// the connection table and the system builder running as in the program.
#include "KQXCommon/SceneManager.h"

#include "JXNet/Core/SysBuild.h"
#include "SceneTestHelpers.h"
#include "support/ConnectionTableFixture.h"
#include "support/LogCapture.h"
#include "support/SceneManagerFakes.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
// A peer manager that notes each transfer message as it arrives.
class cRecordingSceneManager : public cTestSceneManager
{
public:
    using cTestSceneManager::cTestSceneManager;

    struct sArrival
    {
        UWORD mMethod;
        UWORD mLength;
        UWORD mScene;
        bool mReceiving;
        UWORD mConnectionId;
    };
    void EntrypointMessage(cJXNetMessage& message) override
    {
        if (message.mMethod == M_PREPARE_RECEIVE_SCENE || message.mMethod == M_RECEIVE_SCENE)
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mArrivals.push_back({message.mMethod, message.mLength,
                                 message.mLength >= 2 ? message.GetUWORD(0) : UWORD(0), IsReceiving(),
                                 message.mConnectionId});
        }
        cTestSceneManager::EntrypointMessage(message);
    }
    std::vector<sArrival> Arrivals()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mArrivals;
    }

private:
    std::mutex mMutex;
    std::vector<sArrival> mArrivals;
};
} // namespace

class SceneManagerLinkTest : public cConnectionTableFixture
{
protected:
    void SetUp() override
    {
        cConnectionTableFixture::SetUp();
        SetSystemBuilder(new cSystemBuilder("Test System Builder", 0, 40, 0));
        for (UWORD n : {0, 3, 499})
        {
            cSurfaceScene scene;
            scene.mHeader.SetName(QString("Here %1").arg(n));
            scene.mHeader.mStored = true;
            AddEntry(scene.mData, "Object A", QByteArray(40000, 'a'));
            AddEntry(scene.mData, "Object B", QByteArray::number(n));
            mLocalStorage.Put(n, scene);
        }
        {
            cRegistryLocker lock;
            mLocal = std::make_unique<cTestSceneManager>("Local Scene Manager", &mLocalStorage);
            mRemote = std::make_unique<cRecordingSceneManager>("Remote Scene Manager", &mRemoteStorage);
            mClient = std::make_unique<cSceneClient>("Scene Client");
        }
        StartDispatch();
    }
    void TearDown() override
    {
        mDispatch->Stop();
        {
            cRegistryLocker lock;
            mLocal.reset();
            mRemote.reset();
            mClient.reset();
        }
        cConnectionTableFixture::TearDown();
    }

    void Rename(cSceneManager& manager, UWORD scene, const QByteArray& name)
    {
        cJXNetMessage message(static_cast<UWORD>(2 + name.size() + 1));
        {
            cRegistryLocker lock;
            message = MakeMessage(manager.GetHandle(), cSceneManager::M_SET_SCENE_NAME,
                                  static_cast<UWORD>(2 + name.size() + 1), mClient->GetHandle());
        }
        message.SetUWORD(scene, 0);
        message.SetString(name.constData(), 2);
        Send(message);
    }
    std::string Describe()
    {
        cRegistryLocker lock;
        std::string text = "state " + std::to_string(mLocal->GetState()) + ", linked " +
                           std::to_string(mLocal->IsLinked()) + ", queued " +
                           std::to_string(mLocal->GetSyncQueue().size()) + ", arrivals " +
                           std::to_string(mRemote->Arrivals().size()) + "\n";
        for (const cLogCapture::sReport& r : mLog.Reports())
            text += std::to_string(r.mType) + " " + r.mText + "\n";
        return text;
    }
    bool SettledAndLinked()
    {
        cRegistryLocker lock;
        return mLocal->IsLinked() && mLocal->GetSyncQueue().empty() && mLocal->GetState() == cSceneManager::IDLE_STATE;
    }

    cLogCapture mLog;
    cMemorySceneStorage mLocalStorage;
    cMemorySceneStorage mRemoteStorage;
    std::unique_ptr<cTestSceneManager> mLocal;
    std::unique_ptr<cRecordingSceneManager> mRemote;
    std::unique_ptr<cSceneClient> mClient;
};

TEST_F(SceneManagerLinkTest, LinkingPushesEverySceneInTurnAndRenamesOnEitherSideReachTheOther)
{
    // The link is up, both ends past their greeting, before the managers use it.
    ASSERT_EQ(1, mTable->OutgoingRemoteConnection("127.0.0.1"));
    ASSERT_TRUE(WaitFor([&] { return mTable->GetHostName(2) == "127.0.0.1"; }));
    {
        cRegistryLocker lock;
        mLocal->SetRemoteSceneManager("127.0.0.1/Remote Scene Manager", true);
    }
    ASSERT_TRUE(WaitFor(
        [&] { return SettledAndLinked() && mRemoteStorage.Has(499) && !mRemote->IsReceiving(); }, 15000))
        << Describe();

    // Each scene in turn: 263, header, filter, length and its chunks, the next one only once
    // the previous transfer had ended.
    const std::vector<cRecordingSceneManager::sArrival> arrivals = mRemote->Arrivals();
    size_t at = 0;
    for (UWORD n = 0; n < cSceneManager::NUMBER_OF_SCENES; ++n)
    {
        SCOPED_TRACE(n);
        ASSERT_LT(at + 3, arrivals.size());
        EXPECT_EQ(cSceneManager::M_PREPARE_RECEIVE_SCENE, arrivals[at].mMethod);
        EXPECT_EQ(n, arrivals[at].mScene);
        EXPECT_FALSE(arrivals[at].mReceiving);
        EXPECT_NE(0, arrivals[at].mConnectionId); // over the link, not the local queue
        EXPECT_EQ(cSceneHeader::MESSAGE_SIZE, arrivals[at + 1].mLength);
        EXPECT_EQ(cSurfaceSceneSafesOrRecallFilter::MESSAGE_SIZE, arrivals[at + 2].mLength);
        EXPECT_EQ(4u, arrivals[at + 3].mLength);
        const bool stored = n == 0 || n == 3 || n == 499;
        at += stored ? 6 : 4; // 40000 bytes and more come as two chunks
    }
    EXPECT_EQ(at, arrivals.size());
    EXPECT_EQ(mLocalStorage.Get(3).mData, mRemoteStorage.Get(3).mData);
    EXPECT_EQ("Here 499", mRemoteStorage.Get(499).mHeader.mName);
    EXPECT_TRUE(mRemoteStorage.Has(250));

    // A rename here is pushed there; one there is pulled here.
    Rename(*mLocal, 3, "Renamed here");
    EXPECT_TRUE(WaitFor([&] { return mRemoteStorage.Get(3).mHeader.mName == "Renamed here"; }, 10000));
    Rename(*mRemote, 7, "Renamed there");
    EXPECT_TRUE(WaitFor([&] { return mLocalStorage.Get(7).mHeader.mName == "Renamed there" && SettledAndLinked(); },
                        10000));
    EXPECT_EQ(0, mLog.Count("", 2));
}
