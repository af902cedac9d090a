// The rack's scene manager on the engine: its scenes travel with their eight filter parts
// and come back whole.
#include "StageBox/Core/KQXStageBoxSceneManager.h"

#include "JXNet/Core/RegRoutr.h"
#include "KQXCommon/KQXSceneStorageManager.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/SceneManagerFakes.h"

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
        for (UWORD n : {3, 5})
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
