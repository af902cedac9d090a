// The scene show modules against the real scene front end and the rack's and the surface's
// scene managers: a whole show's scenes stored, then restored into cleared managers.
#include "Surface/Core/ShowManagement/SceneArchiverRestorer.h"

#include "KQXCommon/KQXSceneStorageManager.h"
#include "KQXCommon/SceneTestHelpers.h"
#include "KQXCommon/StageBoxScene.h"
#include "KQXCommon/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "KQXCommon/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"
#include "KQXCommon/SurfaceScene.h"
#include "StageBox/Core/KQXStageBoxSceneManager.h"
#include "Surface/Core/KQXSurfaceSceneManager.h"
#include "Surface/Core/SceneManagerIntermediate.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/SceneManagerFakes.h"
#include "support/WaitFor.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using eTarget = cSceneArchiverRestorer::eSceneDataTarget;
constexpr eTarget kRack = cSceneManagerIntermediateData::STAGEBOX_TARGET;
constexpr eTarget kSurface = cSceneManagerIntermediateData::SURFACE_TARGET;

QByteArray Stream(const cScene& scene)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    scene.Write(buffer);
    return buffer.data();
}

template <class tScene>
tScene DistinctScene(UWORD n)
{
    tScene scene;
    scene.mHeader.SetName(QString("Scene %1").arg(n));
    scene.mHeader.SetDescription(QString("Stored as %1").arg(n));
    scene.mHeader.mCrossFadeTime = n;
    scene.mHeader.mStored = true;
    AddEntry(scene.mData, "Input 1", QByteArray::number(n));
    return scene;
}
} // namespace

class SceneArchiverRestorerTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mRackStorage = std::make_unique<cKQXSceneStorageManager>(cKQXSceneStorageManager::STAGEBOX_SCENES);
    }
    void TearDown() override
    {
        TearDownSystem();
        for (UWORD n = 0; n < cSceneArchiverRestorer::NUMBER_OF_SCENES; ++n)
            mRackStorage->DeleteScene(n);
        mRackStorage.reset();
        cRegistryFixture::TearDown();
    }

    // The two scene managers over the storages, then the front end that finds them and
    // reads their headers.
    void BuildSystem()
    {
        mRack = std::make_unique<cKQXStageBoxSceneManager>("StageBox Scene Manager", nullptr, mRackStorage.get());
        mSurface = std::make_unique<cKQXSurfaceSceneManager>("Surface Scene Manager", nullptr, &mSurfaceStorage);
        mIntermediate = std::make_unique<cSceneManagerIntermediate>();
        ASSERT_TRUE(Run([this] {
            return mIntermediate->GetStageBoxSceneManagerIntermediateData()->IsFound()
                   && mIntermediate->GetSurfaceSceneManagerIntermediateData()->IsFound()
                   && mIntermediate->GetStageBoxSceneManagerIntermediateData()->GetState()
                          == cSceneManagerIntermediateData::STATE_IDLE
                   && mIntermediate->GetSurfaceSceneManagerIntermediateData()->GetState()
                          == cSceneManagerIntermediateData::STATE_IDLE;
        }));
    }
    void TearDownSystem()
    {
        mIntermediate.reset();
        mSurface.reset();
        mRack.reset();
    }
    // This thread plays the syscall thread and the helpers' thread at once.
    bool Run(const std::function<bool()>& done)
    {
        return WaitFor(
            [&] {
                Drain();
                return done();
            },
            120000);
    }

    QTemporaryDir mShow;
    cLogCapture mLog;
    std::unique_ptr<cKQXSceneStorageManager> mRackStorage;
    cMemorySceneStorage mSurfaceStorage;
    std::unique_ptr<cKQXStageBoxSceneManager> mRack;
    std::unique_ptr<cKQXSurfaceSceneManager> mSurface;
    std::unique_ptr<cSceneManagerIntermediate> mIntermediate;
};

TEST_F(SceneArchiverRestorerTest, BothTargetsStoredTogetherComeBackEqualInClearedManagers)
{
    for (UWORD n = 0; n < cSceneArchiverRestorer::NUMBER_OF_SCENES; ++n)
    {
        cStageBoxScene rack = DistinctScene<cStageBoxScene>(n);
        rack.mRecallFilter.mInputs[n % 32].mGate = 1;
        ASSERT_TRUE(mRackStorage->SaveScene(n, rack));
        cSurfaceScene surface = DistinctScene<cSurfaceScene>(n);
        surface.mRecallFilter.mGlobal.mSurfaceIllumination = n % 2;
        mSurfaceStorage.SaveScene(n, surface);
    }
    BuildSystem();
    const QDir show(mShow.path() + "/Show");
    {
        cSceneArchiverRestorer rackModule(kRack, mIntermediate.get());
        cSceneArchiverRestorer surfaceModule(kSurface, mIntermediate.get());
        surfaceModule.Archive(show);
        rackModule.Archive(show);
        ASSERT_TRUE(Run([&] { return rackModule.IsArchiveComplete() && surfaceModule.IsArchiveComplete(); }));
        EXPECT_FALSE(rackModule.HasArchiveFailed());
        EXPECT_FALSE(surfaceModule.HasArchiveFailed());
        EXPECT_EQ(501, rackModule.GetArchiveProgress());
    }
    const QDir scenes(show.path() + "/Scenes");
    EXPECT_EQ(501, scenes.entryList({"StageBoxScene*.tar.gz"}, QDir::Files).size());
    EXPECT_EQ(501, scenes.entryList({"SurfaceScene*.tar.gz"}, QDir::Files).size());
    EXPECT_EQ(1002, scenes.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());

    // Cleared managers: nothing stored on either side.
    TearDownSystem();
    for (UWORD n = 0; n < cSceneArchiverRestorer::NUMBER_OF_SCENES; ++n)
    {
        mRackStorage->DeleteScene(n);
        mSurfaceStorage.DeleteScene(n);
    }
    BuildSystem();
    {
        cSceneArchiverRestorer rackModule(kRack, mIntermediate.get());
        cSceneArchiverRestorer surfaceModule(kSurface, mIntermediate.get());
        rackModule.Restore(show, 10);
        surfaceModule.Restore(show, 10);
        ASSERT_TRUE(Run([&] { return rackModule.IsRestoreComplete() && surfaceModule.IsRestoreComplete(); }));
        EXPECT_FALSE(mLog.Contains("Set Scenes Failed"));
        EXPECT_EQ(501, rackModule.GetRestoreProgress());
    }
    for (UWORD n = 0; n < cSceneArchiverRestorer::NUMBER_OF_SCENES; ++n)
    {
        cStageBoxScene rack;
        ASSERT_TRUE(mRackStorage->LoadScene(n, rack)) << n;
        cStageBoxScene rackExpected = DistinctScene<cStageBoxScene>(n);
        rackExpected.mRecallFilter.mInputs[n % 32].mGate = 1;
        ASSERT_EQ(Stream(rackExpected), Stream(rack)) << "rack scene " << n;
        cSurfaceScene surface;
        ASSERT_TRUE(mSurfaceStorage.LoadScene(n, surface)) << n;
        cSurfaceScene surfaceExpected = DistinctScene<cSurfaceScene>(n);
        surfaceExpected.mRecallFilter.mGlobal.mSurfaceIllumination = n % 2;
        ASSERT_EQ(Stream(surfaceExpected), Stream(surface)) << "surface scene " << n;
    }
    EXPECT_TRUE(scenes.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
