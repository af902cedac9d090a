// The rack's scene manager on the engine: its scenes travel with their eight filter parts
// and come back whole.
#include "StageBox/Core/KQXStageBoxSceneManager.h"

#include "JXNet/Core/RegRoutr.h"
#include "KQXCommon/KQXSceneStorageManager.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/SceneManagerFakes.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

class KQXStageBoxSceneManagerTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mStorage = std::make_unique<cKQXSceneStorageManager>(cKQXSceneStorageManager::STAGEBOX_SCENES);
        mManager = std::make_unique<cKQXStageBoxSceneManager>("StageBox Scene Manager", nullptr, mStorage.get());
        mClient = std::make_unique<cSceneClient>("Scene Client");
    }
    void TearDown() override
    {
        mClient.reset();
        mManager.reset();
        for (UWORD n : {UWORD(3), UWORD(5), UWORD(9), cSceneManager::CLIPBOARD_SCENE})
            mStorage->DeleteScene(n);
        mStorage.reset();
        cRegistryFixture::TearDown();
    }
    void Request(UWORD method, UWORD scene, UWORD source)
    {
        cJXNetMessage message = MakeMessage(mManager->GetHandle(), method, 2, source);
        message.SetUWORD(scene, 0);
        Send(message);
        Drain();
    }

    cLogCapture mLog;
    std::unique_ptr<cKQXSceneStorageManager> mStorage;
    std::unique_ptr<cKQXStageBoxSceneManager> mManager;
    std::unique_ptr<cSceneClient> mClient;
};

TEST_F(KQXStageBoxSceneManagerTest, ASceneSentWithItsFilterPartsIsReceivedWhole)
{
    std::unique_ptr<cStageBoxScene> scene(new cStageBoxScene());
    scene->mHeader.SetName("Rack three");
    scene->mHeader.mStored = true;
    scene->mRecallFilter.mInputs[7].mGate = 1;
    scene->mRecallFilter.mDCAs[2].mMute = 1;
    scene->mRecallFilter.mGlobal.mGanging = 1;
    for (ULONG i = 0; i < 40000; ++i)
        scene->mData.GetBuffer()[i] = static_cast<UBYTE>(i);
    // One entry of 39998 bytes: a name, then a status.
    scene->mData.GetBuffer()[0] = static_cast<UBYTE>(39998 >> 8);
    scene->mData.GetBuffer()[1] = static_cast<UBYTE>(39998 & 0xFF);
    std::memcpy(scene->mData.GetBuffer() + 2, "Big Object", 11);
    scene->mData.SetLength(40000);
    ASSERT_TRUE(mStorage->SaveScene(3, *scene));

    Request(cSceneManager::M_GET_SCENE, 3, mClient->GetHandle());
    const std::vector<cJXNetMessage> parts = mClient->Received(M_REPLY_OK);
    // Header, seven filter parts, the mixer configuration, the length, two chunks.
    ASSERT_EQ(12u, parts.size());
    EXPECT_EQ(cSceneHeader::MESSAGE_SIZE, parts[0].mLength);
    EXPECT_EQ(cStageBoxSceneSafesOrRecallFilter::GetInputMessageSize(), parts[1].mLength);
    EXPECT_EQ(cStageBoxSceneSafesOrRecallFilter::GetMixerConfigurationMessageSize(), parts[8].mLength);

    // Handed back as scene 5, part by part, it is stored as it was sent.
    Request(cSceneManager::M_PREPARE_RECEIVE_SCENE, 5, mClient->GetHandle());
    for (cJXNetMessage part : parts)
    {
        part.mDestination = mManager->GetHandle();
        part.mSource = mClient->GetHandle();
        part.mConnectionId = 0;
        part.mMethod = cSceneManager::M_RECEIVE_SCENE;
        Send(part);
    }
    Drain();
    EXPECT_EQ(M_REPLY_OK, mClient->Received().back().mMethod);
    std::unique_ptr<cStageBoxScene> five(new cStageBoxScene());
    ASSERT_TRUE(mStorage->LoadScene(5, *five));
    EXPECT_EQ(scene->mHeader, five->mHeader);
    EXPECT_TRUE(scene->mRecallFilter == five->mRecallFilter);
    EXPECT_EQ(scene->mData, five->mData);
    EXPECT_EQ(0, mLog.Count("", 2));
}

TEST_F(KQXStageBoxSceneManagerTest, AnUnstoredSceneCarriesNoFilterOfTheSceneReadBeforeIt)
{
    std::unique_ptr<cStageBoxScene> filtered(new cStageBoxScene());
    filtered->mHeader.SetName("Filtered");
    filtered->mRecallFilter.mInputs[7].mGate = 1;
    filtered->mRecallFilter.mGlobal.mGanging = 1;
    ASSERT_TRUE(mStorage->SaveScene(3, *filtered));
    const cStageBoxSceneSafesOrRecallFilter none;
    // Each request first reads scene 3, so its filter is what the manager last held.
    auto afterThree = [&](UWORD method, UWORD scene, const QByteArray& text = QByteArray()) {
        Request(cSceneManager::M_GET_SCENE, 3, mClient->GetHandle());
        mClient->Clear();
        cJXNetMessage message =
            MakeMessage(mManager->GetHandle(), method, static_cast<UWORD>(2 + text.size()), mClient->GetHandle());
        message.SetUWORD(scene, 0);
        std::memcpy(message.GetPointer(2), text.constData(), static_cast<size_t>(text.size()));
        Send(message);
        Drain();
    };

    // Sent: header, the seven filter parts with no flag set, the configuration, length 0.
    afterThree(cSceneManager::M_GET_SCENE, 9);
    const std::vector<cJXNetMessage> parts = mClient->Received(M_REPLY_OK);
    ASSERT_EQ(10u, parts.size());
    for (size_t i = 1; i <= 7; ++i)
    {
        SCOPED_TRACE(i);
        const QByteArray part(reinterpret_cast<const char*>(parts[i].GetPointer(0)), parts[i].mLength);
        EXPECT_EQ(QByteArray(part.size(), '\0'), part);
    }

    // Named, or copied to the clipboard, it is written with no filter.
    afterThree(cSceneManager::M_SET_SCENE_NAME, 9, QByteArray("Nine", 5));
    std::unique_ptr<cStageBoxScene> stored(new cStageBoxScene());
    ASSERT_TRUE(mStorage->LoadScene(9, *stored));
    EXPECT_EQ("Nine", stored->mHeader.mName);
    EXPECT_TRUE(stored->mRecallFilter == none);
    mStorage->DeleteScene(9);
    afterThree(cSceneManager::M_COPY_SCENE, 9);
    ASSERT_TRUE(mStorage->LoadScene(cSceneManager::CLIPBOARD_SCENE, *stored));
    EXPECT_TRUE(stored->mRecallFilter == none);
    EXPECT_EQ(0, mLog.Count("", 2));

    // A file of another version reads nothing, so it too goes out with no filter.
    QFile other(mStorage->GetSceneFilePath(9));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("\x02", 1);
    other.close();
    afterThree(cSceneManager::M_GET_SCENE, 9);
    const std::vector<cJXNetMessage> again = mClient->Received(M_REPLY_OK);
    ASSERT_EQ(10u, again.size());
    for (size_t i = 1; i <= 7; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(QByteArray(again[i].mLength, '\0'),
                  QByteArray(reinterpret_cast<const char*>(again[i].GetPointer(0)), again[i].mLength));
    }
    EXPECT_EQ(1, mLog.Count("Invalid Scene Version: 2"));
}

TEST_F(KQXStageBoxSceneManagerTest, EachRoleRecallIsNotedAndTheCopyNoticesPassOn)
{
    cSceneClient follower("Follower");
    SubscribeLocal(*mManager, follower, cSceneManager::P_RECALL_SCENE + 2);
    SubscribeLocal(*mManager, follower, cSceneManager::P_COPY_FILTER_PROGRESS);
    Drain();
    Request(cSceneManager::P_RECALL_SCENE + 2, 44, 0);
    EXPECT_EQ(44, mManager->GetRoleCurrentScene(2));
    EXPECT_EQ(cSceneManager::NO_SCENE, mManager->GetRoleCurrentScene(0));
    cJXNetMessage progress = MakeMessage(mManager->GetHandle(), cSceneManager::P_COPY_FILTER_PROGRESS, 1, 0);
    progress.SetUBYTE(50, 0);
    Send(progress);
    Drain();
    EXPECT_EQ(1u, follower.Received(cSceneManager::P_RECALL_SCENE + 2).size());
    ASSERT_EQ(1u, follower.Received(cSceneManager::P_COPY_FILTER_PROGRESS).size());
    EXPECT_EQ(50, follower.Received(cSceneManager::P_COPY_FILTER_PROGRESS)[0].GetUBYTE(0));
    EXPECT_EQ(0, mLog.Count("", 2));
}
