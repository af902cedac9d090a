// The scene front end between the show's scene modules and the two scene managers: each
// module hears only its own target's fetches and writes, and always hears how they ended.
#include "Surface/Core/SceneManagerIntermediate.h"

#include "JXNet/Core/SysBuild.h"
#include "KQXCommon/KQXSceneStorageManager.h"
#include "KQXCommon/SceneTestHelpers.h"
#include "KQXCommon/Surface/SceneManagement/IntermediateDataFakes.h"
#include "KQXCommon/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "KQXCommon/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"
#include "StageBox/Core/KQXStageBoxSceneManager.h"
#include "Surface/Core/ShowManagement/SceneArchiverRestorer.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/SceneManagerFakes.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A scene module that notes its reports and keeps the last scene it was given.
class cRecordingModule : public cSceneArchiverRestorer
{
public:
    // Not tied to an intermediate: the tests register it themselves.
    cRecordingModule() : cSceneArchiverRestorer(cSceneManagerIntermediateData::STAGEBOX_TARGET, nullptr) {}

    void SceneReceived(const cScene& scene) override
    {
        mReports.push_back("received");
        mHeader = scene.mHeader;
        mData = scene.mData;
        if (const cStageBoxScene* rack = dynamic_cast<const cStageBoxScene*>(&scene))
            mRackFilter = rack->mRecallFilter;
        if (const cSurfaceScene* surface = dynamic_cast<const cSurfaceScene*>(&scene))
            mSurfaceFilter = surface->mRecallFilter;
    }
    void GetScenesFailed() override { mReports.push_back("get failed"); }
    void SceneSet() override { mReports.push_back("set"); }
    void SetScenesFailed() override { mReports.push_back("set failed"); }

    std::vector<std::string> mReports;
    cSceneHeader mHeader;
    cSceneData mData;
    cStageBoxSceneSafesOrRecallFilter mRackFilter;
    cSurfaceSceneSafesOrRecallFilter mSurfaceFilter;
};
} // namespace

class SceneManagerIntermediateTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetSystemBuilder(new cSystemBuilder("Test System Builder", 0, 40, 0));
        mRackStorage = std::make_unique<cKQXSceneStorageManager>(cKQXSceneStorageManager::STAGEBOX_SCENES);
        mRackManager = std::make_unique<cKQXStageBoxSceneManager>("StageBox Scene Manager", nullptr, mRackStorage.get());
        mSurfaceManager = std::make_unique<cTestSceneManager>("Surface Scene Manager", &mSurfaceStorage);
        mIntermediate = std::make_unique<cSceneManagerIntermediate>("");
        Drain();
    }
    void TearDown() override
    {
        mIntermediate.reset();
        mSurfaceManager.reset();
        mRackManager.reset();
        mRackStorage->DeleteScene(12);
        mRackStorage.reset();
        cRegistryFixture::TearDown();
    }

    cLogCapture mLog;
    std::unique_ptr<cKQXSceneStorageManager> mRackStorage;
    cMemorySceneStorage mSurfaceStorage;
    std::unique_ptr<cKQXStageBoxSceneManager> mRackManager;
    std::unique_ptr<cTestSceneManager> mSurfaceManager;
    std::unique_ptr<cSceneManagerIntermediate> mIntermediate;
    cRecordingModule mRackModule;
    cRecordingModule mSurfaceModule;
};

TEST_F(SceneManagerIntermediateTest, EachTargetsScenesGoToAndComeFromItsOwnModule)
{
    ASSERT_TRUE(mIntermediate->GetStageBoxSceneManagerIntermediateData()->IsFound());
    ASSERT_TRUE(mIntermediate->GetSurfaceSceneManagerIntermediateData()->IsFound());
    mIntermediate->SetSceneArchiverRestorer(cSceneManagerIntermediateData::STAGEBOX_TARGET, &mRackModule);
    mIntermediate->SetSceneArchiverRestorer(cSceneManagerIntermediateData::SURFACE_TARGET, &mSurfaceModule);

    const std::unique_ptr<cStageBoxScene> rack(new cStageBoxScene());
    rack->mHeader.SetName("Rack twelve");
    rack->mHeader.mStored = true;
    rack->mHeader.mLocked = true;
    rack->mRecallFilter.mInputs[3].mGate = 1;
    rack->mRecallFilter.mGlobal.mGanging = 1;
    AddEntry(rack->mData, "Rack Object", QByteArray(60000, 'r'));
    cSurfaceScene surface;
    surface.mHeader.SetName("Surface twelve");
    surface.mHeader.mStored = true;
    surface.mRecallFilter.mSoftKeys[4] = 1;
    AddEntry(surface.mData, "Surface Object", QByteArray("s"));

    mIntermediate->SetStageBoxScene(12, *rack);
    mIntermediate->SetSurfaceScene(12, surface);
    Drain();
    EXPECT_EQ((std::vector<std::string>{"set"}), mRackModule.mReports);
    EXPECT_EQ((std::vector<std::string>{"set"}), mSurfaceModule.mReports);
    EXPECT_TRUE(mIntermediate->IsSceneLocked(12));
    EXPECT_FALSE(mIntermediate->IsSceneLocked(11));

    mIntermediate->GetStageBoxScene(12);
    mIntermediate->GetSurfaceScene(12);
    Drain();
    EXPECT_EQ((std::vector<std::string>{"set", "received"}), mRackModule.mReports);
    EXPECT_EQ(rack->mHeader, mRackModule.mHeader);
    EXPECT_EQ(rack->mData, mRackModule.mData);
    EXPECT_TRUE(rack->mRecallFilter == mRackModule.mRackFilter);
    EXPECT_EQ((std::vector<std::string>{"set", "received"}), mSurfaceModule.mReports);
    EXPECT_EQ(surface.mHeader, mSurfaceModule.mHeader);
    EXPECT_EQ(surface.mData, mSurfaceModule.mData);
    EXPECT_TRUE(surface.mRecallFilter == mSurfaceModule.mSurfaceFilter);

    // The live state of the rack is gathered and handed over like a stored scene.
    mIntermediate->GetStageBoxScene(0xFFFE);
    Drain();
    EXPECT_EQ((std::vector<std::string>{"set", "received", "received"}), mRackModule.mReports);
}

TEST_F(SceneManagerIntermediateTest, ASceneThatCannotBeStoredIsReportedAsNotSet)
{
    mIntermediate->SetSceneArchiverRestorer(cSceneManagerIntermediateData::SURFACE_TARGET, &mSurfaceModule);
    cSurfaceScene surface;
    surface.mHeader.mStored = true;
    AddEntry(surface.mData, "Surface Object", QByteArray("s"));
    mSurfaceStorage.mFailSaves = true;
    mIntermediate->SetSurfaceScene(7, surface);
    Drain();
    EXPECT_EQ((std::vector<std::string>{"set failed"}), mSurfaceModule.mReports);
    EXPECT_TRUE(mLog.Contains("Received scene 7 could not be stored"));

    mSurfaceStorage.mFailSaves = false;
    mIntermediate->SetSurfaceScene(7, surface);
    Drain();
    EXPECT_EQ((std::vector<std::string>{"set failed", "set"}), mSurfaceModule.mReports);
}

TEST_F(SceneManagerIntermediateTest, AFetchThatCannotStartIsReportedAtOnce)
{
    mIntermediate->SetSceneArchiverRestorer(cSceneManagerIntermediateData::STAGEBOX_TARGET, &mRackModule);
    mIntermediate->GetStageBoxScene(3);
    // The first is still under way.
    mIntermediate->GetStageBoxScene(4);
    EXPECT_EQ((std::vector<std::string>{"get failed"}), mRackModule.mReports);
    Drain();
    EXPECT_EQ((std::vector<std::string>{"get failed", "received"}), mRackModule.mReports);

    // Once the module has gone, nobody is told.
    mIntermediate->SetSceneArchiverRestorer(cSceneManagerIntermediateData::STAGEBOX_TARGET, nullptr);
    mIntermediate->GetStageBoxScene(3);
    Drain();
    EXPECT_EQ(2u, mRackModule.mReports.size());
}

TEST_F(SceneManagerIntermediateTest, AnUnknownTargetIsReported)
{
    const auto other = static_cast<cSceneManagerIntermediateData::eSceneDataTarget>(2);
    mIntermediate->SetSceneArchiverRestorer(other, &mRackModule);
    EXPECT_TRUE(mLog.Contains("Unhandled Unit Type"));
    mIntermediate->GetSceneFailed(other);
    mIntermediate->SceneSet(other);
    EXPECT_EQ(2, mLog.Count("Unhandled eSceneDataTarget: 2"));
    EXPECT_TRUE(mRackModule.mReports.empty());
}

TEST_F(SceneManagerIntermediateTest, RackFiltersComeInEightPartsAndCopiesReportTheirProgress)
{
    std::vector<std::string> log;
    cRecordingParent parent(log);
    const std::unique_ptr<cStageBoxSceneManagerIntermediateData> rack(new cStageBoxSceneManagerIntermediateData(
        "Test Rack Intermediate Data", &parent, "", "StageBox Scene Manager"));
    Drain();
    const std::unique_ptr<cStageBoxScene> scene(new cStageBoxScene());
    scene->mHeader.SetName("Filtered");
    scene->mRecallFilter.mInputs[100].mDelay = 1;
    scene->mRecallFilter.mFXReturns[31].mSendOn[63] = 1;
    scene->mRecallFilter.mDCAs[30].mMute = 1;
    ASSERT_TRUE(mRackStorage->SaveScene(12, *scene));

    log.clear();
    rack->GetSceneRecallFilter(12);
    Drain();
    EXPECT_EQ((std::vector<std::string>{"filter 12"}), log);
    EXPECT_TRUE(scene->mRecallFilter == rack->GetRecallFilter());
    EXPECT_EQ(cSceneManagerIntermediateData::STATE_IDLE, rack->GetState());

    // The copy's progress reaches the owner through the links the proxy made.
    log.clear();
    rack->CopySceneRecallFilter(12, {13, 14});
    Drain();
    const std::vector<std::string> progress = {"rack copy started", "rack copy 50", "rack copy 100",
                                               "rack copy complete"};
    std::vector<std::string> copyLines;
    for (const std::string& line : log)
        if (line.compare(0, 9, "rack copy") == 0)
            copyLines.push_back(line);
    EXPECT_EQ(progress, copyLines);
    mRackStorage->DeleteScene(13);
    mRackStorage->DeleteScene(14);
}
