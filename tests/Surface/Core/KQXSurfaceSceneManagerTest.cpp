// The surface's scene manager inside the surface core, driven by messages on one thread: the
// registry queue is drained by the test and fake objects stand in for the surface's objects.
#include "Surface/Core/KQXSurfaceSceneManager.h"

#include "Common/Qt/FileLocations.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/SystemBuilderFactory.h"
#include "KQXCommon/KQXSceneStorageManager.h"
#include "KQXCommon/SceneTestHelpers.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "KQXCommon/SurfaceRoleManager.h"
#include "StageBox/Core/KQXStageBoxSceneManager.h"
#include "Surface/Core/Surface.h"
#include "Surface/SoftControls/SurfaceSoftControlManager.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/SceneManagerFakes.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using M = cKQXSurfaceSceneManager;

QByteArray Bytes(const cJXNetMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.mData), message.mLength);
}

QByteArray Word(UWORD value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = static_cast<char>(value >> 8);
    bytes[1] = static_cast<char>(value);
    return bytes;
}

QByteArray Block(const cSurfaceSceneSafesOrRecallFilter& block)
{
    cJXNetMessage message(cSurfaceSceneSafesOrRecallFilter::MESSAGE_SIZE);
    int offset = 0;
    block.AddToJXNetMessage(message, offset);
    return QByteArray(reinterpret_cast<const char*>(message.GetPointer(0)), cSurfaceSceneSafesOrRecallFilter::MESSAGE_SIZE);
}

// The manager with its pending work in view: what a manual update queues, before it runs.
class cInspectedSurfaceSceneManager : public cKQXSurfaceSceneManager
{
public:
    using cKQXSurfaceSceneManager::cKQXSurfaceSceneManager;
    void QueueUpdate(const std::vector<UWORD>& scenes, const cSurfaceSceneSafesOrRecallFilter& scope)
    {
        mUpdateSceneList = scenes;
        mSceneUpdateInProgress = true;
        cJXNetMessage message(static_cast<UWORD>(2 + cSurfaceSceneSafesOrRecallFilter::MESSAGE_SIZE));
        int offset = 2;
        scope.AddToJXNetMessage(message, offset);
        QueueManualSceneUpdate(message, 2);
    }
    std::vector<std::string> Pending() const
    {
        std::vector<std::string> entries;
        for (const sSceneActionEntry& entry : mActionQueue)
            entries.push_back(std::string(entry.mObjectName) + (entry.mRelativeUpdateAllowed ? " R" : "")
                              + (entry.mUpdateWithStoredStatus ? " S" : ""));
        return entries;
    }
};
} // namespace

class KQXSurfaceSceneManagerTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetSystemBuilder(CreateDefaultSystemBuilder(0));
        QFile::remove(cFileLocations::SurfaceSRAMFilePath());
        QDir(cFileLocations::ScenesFolderPath()).removeRecursively();
        mSurface = std::make_unique<cSurface>(nullptr);
        mManager = mSurface->GetSceneManager();
        mStorage = mSurface->GetSceneStorageManager();
        mClient = std::make_unique<cSceneClient>("Scene Client");
        for (UWORD p = 4096; p <= 4125; ++p)
            SubscribeLocal(*mManager, *mClient, p);
        Drain();
        mClient->Clear();
    }
    void TearDown() override
    {
        mObjects.clear();
        mClient.reset();
        mRack.reset();
        mSurface.reset();
        mRackStorage.reset();
        QDir(cFileLocations::ScenesFolderPath()).removeRecursively();
        cRegistryFixture::TearDown();
    }

    cFakeSceneObject& Object(const char* name, const char* status)
    {
        mObjects.push_back(std::make_unique<cFakeSceneObject>(name, status));
        return *mObjects.back();
    }
    void Request(UWORD method, const QByteArray& payload, UWORD handle = 0)
    {
        cJXNetMessage message = MakeMessage(handle != 0 ? handle : mManager->GetHandle(), method,
                                            static_cast<UWORD>(payload.size()), mClient->GetHandle());
        if (!payload.isEmpty())
            std::memcpy(message.GetPointer(0), payload.constData(), static_cast<size_t>(payload.size()));
        Send(message);
        Drain();
    }
    std::vector<QByteArray> Informed(UWORD parameter)
    {
        std::vector<QByteArray> payloads;
        for (const cJXNetMessage& m : mClient->Received(parameter))
            payloads.push_back(Bytes(m));
        return payloads;
    }
    void Store(UWORD scene, const cSurfaceScene& contents)
    {
        ASSERT_TRUE(mStorage->SaveScene(scene, contents));
    }
    cSurfaceScene Stored(UWORD scene)
    {
        cSurfaceScene contents;
        mStorage->LoadScene(scene, contents);
        return contents;
    }

    cLogCapture mLog;
    std::unique_ptr<cSurface> mSurface;
    cKQXSurfaceSceneManager* mManager = nullptr;
    cKQXSceneStorageManager* mStorage = nullptr;
    std::unique_ptr<cSceneClient> mClient;
    std::vector<std::unique_ptr<cFakeSceneObject>> mObjects;
    std::unique_ptr<cKQXSceneStorageManager> mRackStorage;
    std::unique_ptr<cKQXStageBoxSceneManager> mRack;
};

TEST_F(KQXSurfaceSceneManagerTest, AStoreAsksTheCardObjectsThenEveryObjectOfTheTable)
{
    const std::vector<cSceneManager::sSceneObject> table = mManager->GetSceneObjects();
    ASSERT_EQ(682u, table.size());
    EXPECT_EQ("Channel Left Bank Switcher", table.front().mName);
    EXPECT_EQ("Surface Port B Varlin Digital Output, Slot 5, Number 64", table.back().mName);

    mSurface->SetOptionCardObjectName(0, "Surface Option Card A");
    mSurface->SetOptionCardObjectName(1, "Surface Option Card B");
    const std::vector<cSceneManager::sSceneObject> objects = mManager->GetSceneObjects();
    ASSERT_EQ(684u, objects.size());
    EXPECT_EQ("Surface Option Card A", objects[0].mName);
    EXPECT_EQ("Surface Option Card B", objects[1].mName);
    EXPECT_EQ("Channel Left Bank Switcher", objects[2].mName);
    // The seek cache holds every name of a store.
    EXPECT_LE(objects.size(), size_t(M::SEEK_CACHE_SIZE));

    // Present objects give their status, in table order, with the card first.
    Object("Surface Port B Varlin Analogue Input, Slot 5 Number 128", "p");
    Object("Surface Option Card B", "c");
    Object("Surface Strip, MIDI 07", "m");
    Object("Channel Left Bank Switcher", "b");
    Request(M::M_STORE_SCENE, Word(4));
    ASSERT_FALSE(mClient->Received(M_REPLY_OK).empty());
    const cSurfaceScene scene = Stored(4);
    EXPECT_TRUE(scene.mHeader.mStored);
    // The MIDI strips' name manager is the surface's own.
    EXPECT_EQ((QStringList{"Surface Option Card B:99", "Channel Left Bank Switcher:98", "MIDI Strip Name Colour Manager:1",
                           "Surface Strip, MIDI 07:109", "Surface Port B Varlin Analogue Input, Slot 5 Number 128:112"}),
              EntryNames(scene.mData));
    EXPECT_EQ(679, mLog.Count("Object could not be found", 1));
    EXPECT_EQ(std::vector<QByteArray>{Word(4)}, Informed(M::P_SCENE_CHANGED));
}

TEST_F(KQXSurfaceSceneManagerTest, ARecallIsTakenForRoleZeroAndTheSurfacesOwnRoleOnly)
{
    cSurfaceScene three;
    three.mHeader.mStored = true;
    three.mRecallFilter.mGlobal.mOutputPolarity = 1;
    AddEntry(three.mData, "Surface Soft Controls", "s3");
    Store(2, three);
    cFakeSceneObject& softControls = Object("Surface Soft Controls", "live");
    mSurface->GetSurfaceRoleManager()->SetCurrentRole(1);
    ASSERT_EQ(1, mSurface->GetCurrentRole());
    // The requester does not get its own recall back; another subscriber does.
    cSceneClient listener("Recall Listener");
    for (UWORD p = 4096; p <= 4100; ++p)
        SubscribeLocal(*mManager, listener, p);
    Drain();

    struct sCase
    {
        UWORD mMethod;
        bool mTaken;
        bool mPassedOn;
    };
    for (const sCase& c : {sCase{4098, false, true}, sCase{4124, false, false}, sCase{4097, true, true},
                           sCase{4096, true, true}, sCase{4120, true, false}})
    {
        SCOPED_TRACE(c.mMethod);
        mClient->Clear();
        listener.Clear();
        softControls.SetStatus("live");
        Request(c.mMethod, Word(2));
        const UBYTE role = static_cast<UBYTE>(c.mMethod >= M::P_QUIET_RECALL_SCENE ? c.mMethod - 4120 : c.mMethod - 4096);
        EXPECT_EQ(c.mTaken ? QByteArray("s3") : QByteArray("live"), softControls.Status());
        EXPECT_EQ(c.mTaken ? 1u : 0u, Informed(M::P_CURRENT_SCENE).size());
        if (c.mTaken)
        {
            EXPECT_EQ(Word(2) + QByteArray(1, char(role)), Informed(M::P_CURRENT_SCENE).front());
            // The recalled scene's filter goes to the surface core for the recall.
            EXPECT_EQ(1, mSurface->GetWorkingSceneSafes().mGlobal.mOutputPolarity);
        }
        // Only the parameter recalls pass themselves on and report.
        EXPECT_EQ(c.mPassedOn ? 1u : 0u, listener.Received(c.mMethod).size());
        EXPECT_EQ(0u, mClient->Received(c.mMethod).size());
        EXPECT_EQ(c.mPassedOn ? 1u : 0u, Informed(M::P_RECALL_REPORTED).size());
    }
}

TEST_F(KQXSurfaceSceneManagerTest, EndingAPreviewRestoresTheStateBeforeItOnlyWhenAsked)
{
    struct sCase
    {
        QByteArray mEnd;
        QByteArray mAfter;
    };
    cFakeSceneObject& softControls = Object("Surface Soft Controls", "before");
    for (const sCase& c : {sCase{QByteArray("\x00\x01", 2), "before"}, sCase{QByteArray("\x00", 1), "previewed"},
                           sCase{QByteArray("\x00\x00", 2), "previewed"}})
    {
        SCOPED_TRACE(c.mEnd.toHex().constData());
        mClient->Clear();
        softControls.SetStatus("before");

        Request(M::P_PREVIEW, QByteArray("\x01", 1));
        EXPECT_TRUE(mManager->IsPreviewOn());
        EXPECT_TRUE(mSurface->IsPreviewMode());
        EXPECT_EQ((QStringList{"MIDI Strip Name Colour Manager:1", "Surface Soft Controls:98"}),
                  EntryNames(mManager->GetPreviewBackup().mData));
        EXPECT_EQ(std::vector<QByteArray>{QByteArray("\x01", 1)}, Informed(M::P_PREVIEW));

        softControls.SetStatus("previewed");
        softControls.Clear();
        Request(M::P_PREVIEW, c.mEnd);
        EXPECT_FALSE(mManager->IsPreviewOn());
        EXPECT_FALSE(mSurface->IsPreviewMode());
        EXPECT_EQ(c.mAfter, softControls.Status());
        // The state comes back whole, to every object.
        std::vector<cFakeSceneObject::sReceived> received = softControls.Received();
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(M_ALL_SET_CURRENT_STORE, received.back().mMethod);
        EXPECT_EQ(c.mEnd, Informed(M::P_PREVIEW).back());
    }
}

TEST_F(KQXSurfaceSceneManagerTest, APreviewAskedForWhileTheEngineIsBusyIsRefusedWithItsState)
{
    cFakeSceneObject& silent = Object("Channel Left Bank Switcher", "x");
    silent.mAnswer = cFakeSceneObject::SILENT;
    Request(M::M_STORE_SCENE, Word(1));
    ASSERT_FALSE(mManager->IsIdle());
    Request(M::P_PREVIEW, QByteArray("\x01", 1));
    EXPECT_FALSE(mManager->IsPreviewOn());
    EXPECT_EQ(std::vector<QByteArray>{QByteArray("\x00", 1)}, Informed(M::P_PREVIEW));
}

TEST_F(KQXSurfaceSceneManagerTest, ARecallFilterCopiedToThreeScenesReportsItsProgressInThirds)
{
    cSurfaceScene source;
    source.mHeader.mStored = true;
    source.mRecallFilter.mSoftKeys[3] = 1;
    source.mRecallFilter.mGPIOUnits[7].mOutputs[2] = 1;
    Store(0, source);
    cSurfaceScene target;
    target.mHeader.mStored = true;
    AddEntry(target.mData, "LED Brightness", "l");
    for (UWORD n : {5, 6, 7})
        Store(n, target);

    Request(M::M_COPY_RECALL_FILTER, Word(0) + Word(3) + Word(5) + Word(6) + Word(7));
    EXPECT_EQ(1u, Informed(M::P_COPY_FILTER_STARTED).size());
    EXPECT_EQ((std::vector<QByteArray>{QByteArray(1, char(85)), QByteArray(1, char(170)), QByteArray(1, char(255))}),
              Informed(M::P_COPY_FILTER_PROGRESS));
    EXPECT_EQ(1u, Informed(M::P_COPY_FILTER_FINISHED).size());
    for (UWORD n : {5, 6, 7})
    {
        const cSurfaceScene copied = Stored(n);
        EXPECT_TRUE(copied.mRecallFilter == source.mRecallFilter) << n;
        EXPECT_TRUE(copied.mHeader.mRecallFilter) << n;
        EXPECT_EQ(QStringList{"LED Brightness:108"}, EntryNames(copied.mData)) << n;
    }
}

TEST_F(KQXSurfaceSceneManagerTest, RecallFiltersSetAndSentComeBackAsSet)
{
    cSurfaceSceneSafesOrRecallFilter filter;
    filter.mMIDIStrips[4].mNameColour = 1;
    Request(M::M_SET_RECALL_FILTERS, Word(8) + Block(filter));
    EXPECT_TRUE(Stored(8).mRecallFilter == filter);
    EXPECT_TRUE(Stored(8).mHeader.mRecallFilter);
    Request(M::M_GET_RECALL_FILTER, Word(8));
    ASSERT_EQ(1u, mClient->Received(M_REPLY_OK).size());
    EXPECT_EQ(Block(filter), Bytes(mClient->Received(M_REPLY_OK).front()));

    // A short request changes nothing.
    Request(M::M_SET_RECALL_FILTERS, Word(8) + Block(cSurfaceSceneSafesOrRecallFilter()).left(100));
    EXPECT_TRUE(Stored(8).mRecallFilter == filter);
    EXPECT_TRUE(mLog.Contains("needs 578 bytes"));
}

TEST_F(KQXSurfaceSceneManagerTest, HeaderEditsAreRefusedOnTheSurfaceYetAnswered)
{
    cSurfaceScene scene;
    scene.mHeader.mStored = true;
    Store(3, scene);
    Request(M::M_SET_SCENE_NAME, Word(3) + QByteArray("Loud", 5));
    EXPECT_TRUE(mLog.Contains("Scene names are not set on surface"));
    EXPECT_EQ(1u, mClient->Received(M_REPLY_OK).size());
    EXPECT_TRUE(Stored(3).mHeader.mName.isEmpty());
    Request(M::M_SET_SCENE_LOCKED, Word(3) + QByteArray("\x01", 1));
    EXPECT_TRUE(mLog.Contains("Scene locks are not set on surface"));
    EXPECT_FALSE(Stored(3).mHeader.mLocked);
}

TEST_F(KQXSurfaceSceneManagerTest, AManualUpdateQueuesWhatItsScopeNamesInTheSurfacesOrder)
{
    mObjects.clear();
    std::unique_ptr<cInspectedSurfaceSceneManager> manager(
        new cInspectedSurfaceSceneManager("Inspected Surface Scene Manager", mSurface.get(), mStorage));
    mSurface->SetOptionCardObjectName(1, "Surface Option Card B");
    cSurfaceScene stored;
    stored.mHeader.mStored = true;
    Store(4, stored);

    cSurfaceSceneSafesOrRecallFilter scope;
    scope.mGlobal.mStripAssigns[2] = 1;
    scope.mGlobal.mIOPortSetup[0] = 1; // slot 1 has no card object
    scope.mGlobal.mIOPortSetup[1] = 1;
    scope.mSoftRotaries.mRightPages[1] = 1;
    scope.mGlobal.mOutputPolarity = 1;
    scope.mLocalInputPreamps[7] = 1;
    scope.mVarlinPreamps[2] = 1;  // input 3, odd: its digital pair 2 too
    scope.mVarlinPreamps[3] = 1;  // input 4, even
    scope.mIOPortPreamps[1][127] = 1;
    scope.mMIDIStrips[4].mMIDI = 1;
    scope.mMIDIStrips[5].mNameColour = 1; // the second flag alone updates no strip
    scope.mRemoteControllers.mRC8[15] = 1;
    scope.mGPIOUnits[1].mInputs[0] = 1;
    // Scene 9 was never stored: nothing is queued for it.
    manager->QueueUpdate({4, 9}, scope);
    EXPECT_EQ((std::vector<std::string>{"Channel Right Bank Switcher", "Soft Rotaries Control Manager S",
                                        "Surface Soft Controls S", "Surface Output Socket Polarity",
                                        "Surface Analogue Input, Number 08 R",
                                        "Surface Varlin Analogue Input, Number 03 R",
                                        "Surface Varlin Digital Input, Number 02",
                                        "Surface Varlin Analogue Input, Number 04 R",
                                        "Surface Port B Varlin Analogue Input, Slot 5 Number 128 R",
                                        "Surface Strip, MIDI 05", "MIDI Strip Name Colour Manager S",
                                        "Surface RC8 Manager 16", "Surface RC GPIO Manager 02 S",
                                        "Surface Option Card B"}),
              manager->Pending());
    // The scope goes to the core for the objects that filter their own updates.
    EXPECT_TRUE(mSurface->GetSceneUpdateFilters() == scope);

    // The expander outputs come as a group of sixteen.
    cSurfaceSceneSafesOrRecallFilter outputs;
    outputs.mGlobal.mSourceSelectors = 1;
    std::unique_ptr<cInspectedSurfaceSceneManager> second(
        new cInspectedSurfaceSceneManager("Second Surface Scene Manager", mSurface.get(), mStorage));
    second->QueueUpdate({4}, outputs);
    const std::vector<std::string> pending = second->Pending();
    ASSERT_EQ(18u, pending.size());
    EXPECT_EQ("Surface Varlin Digital Output, Number 01", pending[1]);
    EXPECT_EQ("Surface Varlin Digital Output, Number 16", pending[16]);
    Drain();
}

TEST_F(KQXSurfaceSceneManagerTest, AnUpdateOfUnstoredScenesEndsAtOnceAndAnswers)
{
    // Manual scope, then an update of two scenes that hold nothing.
    Request(M::M_SET_MANUAL_UPDATE_SCOPE, QByteArray("\x01\x00", 2));
    mClient->Clear();
    Request(M::M_APPLY_SCENE_UPDATE, Word(2) + Word(10) + Word(11) + Block(cSurfaceSceneSafesOrRecallFilter()));
    EXPECT_EQ(1u, mClient->Received(M_REPLY_OK).size());
    EXPECT_EQ(std::vector<QByteArray>{QByteArray(1, char(cSceneManager::NO_SCOPE))}, Informed(M::P_UPDATE_SCOPE));
    EXPECT_EQ(cSceneManager::NO_SCOPE, mManager->GetUpdateScope());
}

TEST_F(KQXSurfaceSceneManagerTest, ARackRecallByParameterIsFollowedByTheSurface)
{
    mRackStorage = std::make_unique<cKQXSceneStorageManager>(cKQXSceneStorageManager::STAGEBOX_SCENES);
    mRack = std::make_unique<cKQXStageBoxSceneManager>("StageBox Scene Manager", nullptr, mRackStorage.get());
    cSurfaceScene surfaceScene;
    surfaceScene.mHeader.mStored = true;
    AddEntry(surfaceScene.mData, "Surface Soft Controls", "recalled");
    Store(6, surfaceScene);

    // The rack's expander-link objects that the surface's rack status managers watch.
    std::vector<std::unique_ptr<cRecordingObject>> rackLinks;
    for (const char* name : {"Stagebox Varlin NetObject", "Stagebox Port B Plus Varlin Option Card, 1",
                             "Stagebox Port B Plus Varlin Option Card, 2", "Stagebox Port B Plus Varlin Option Card, 3"})
        rackLinks.push_back(std::make_unique<cRecordingObject>(name, 31));
    // The rack's channel mapper, which the soft-assignment helpers mirror the short-FX flags from.
    rackLinks.push_back(std::make_unique<cRecordingObject>("Channel Mapper", 4422 - 4096 + 1));

    cSystemBuilder* builder = GetSystemBuilder();
    ASSERT_NE(nullptr, builder);
    // Stage two: the rack status managers' 40 links, the 10 scene-manager links and those of
    // the objects it creates; the users are not linked, as this rack has no profile manager.
    const auto before = builder->GetRequested();
    mSurface->InitialiseStageBoxObjects("");
    for (int i = 0; i < 200 && (builder->GetQueued() != 0 || builder->IsBusy()); ++i)
    {
        Send(MakeMessage(REGISTRY_HANDLE, M_REG_TICK));
        Drain();
    }
    const auto requested = builder->GetRequested();
    ASSERT_LE(before + 50u, requested);
    ASSERT_EQ(requested, builder->GetMade());
    // Stage two runs once per surface.
    mSurface->InitialiseStageBoxObjects("");
    EXPECT_EQ(requested, builder->GetRequested());
    mLog.Clear();
    Request(cSceneManager::P_RECALL_SCENE, Word(6), mRack->GetHandle());
    // The surface's own soft-key manager, made in stage two, takes the recalled settings.
    const std::vector<UBYTE>& keys = mSurface->GetSoftControlManager()->GetSceneStatus();
    EXPECT_EQ("recalled", std::string(keys.begin(), keys.end()));
    // Each side recalls once: the surface does not send the recall back to the rack.
    EXPECT_EQ(1, mLog.Count("Surface Scene Recall: 7", 0));
    EXPECT_EQ(2, mLog.Count("Scene Recall: 7", 0));
    EXPECT_EQ(6, mRack->GetRoleCurrentScene(0));
}

TEST_F(KQXSurfaceSceneManagerTest, UndoGoesBackToTheStateBeforeTheLastRecallAndItsNumber)
{
    cFakeSceneObject& softControls = Object("Surface Soft Controls", "live");
    for (UWORD n : {2, 3})
    {
        cSurfaceScene scene;
        scene.mHeader.mStored = true;
        AddEntry(scene.mData, "Surface Soft Controls", n == 2 ? "s2" : "s3");
        Store(n, scene);
    }
    Request(cSceneManager::P_RECALL_SCENE, Word(2));
    Request(cSceneManager::P_RECALL_SCENE, Word(3));
    ASSERT_EQ("s3", softControls.Status());
    EXPECT_EQ(2, mManager->GetPreviousRecalledScene());

    mClient->Clear();
    Request(cSceneManager::M_UNDO_RECALL, QByteArray("\x04", 1));
    EXPECT_EQ("s2", softControls.Status());
    EXPECT_TRUE(mLog.Contains("Undo Scene Recall", 0));
    EXPECT_EQ(std::vector<QByteArray>{Word(2) + QByteArray("\x04", 1)}, Informed(M::P_CURRENT_SCENE));

    // After a reset there is no scene to go back to.
    Request(cSceneManager::M_RESET_UNDO, QByteArray());
    EXPECT_EQ(cSceneManager::NO_SCENE, mManager->GetPreviousRecalledScene());
}

TEST_F(KQXSurfaceSceneManagerTest, APastedSceneIsTheCopiedOneWholeAndIsReportedChanged)
{
    cSurfaceScene scene;
    scene.mHeader.mStored = true;
    scene.mRecallFilter.mSoftKeys[0] = 1;
    AddEntry(scene.mData, "LED Brightness", "bright");
    Store(2, scene);
    Request(cSceneManager::M_COPY_SCENE, Word(2));
    Request(cSceneManager::M_PASTE_SCENE, Word(7));
    const cSurfaceScene pasted = Stored(7);
    EXPECT_EQ(scene.mHeader, pasted.mHeader);
    EXPECT_TRUE(scene.mRecallFilter == pasted.mRecallFilter);
    EXPECT_EQ(scene.mData, pasted.mData);
    EXPECT_EQ(std::vector<QByteArray>{Word(7)}, Informed(M::P_SCENE_CHANGED));
    // The working scenes are not pasted over.
    Request(cSceneManager::M_PASTE_SCENE, Word(cSceneManager::UNDO_SCENE));
    EXPECT_EQ(1u, Informed(M::P_SCENE_CHANGED).size());
}

TEST_F(KQXSurfaceSceneManagerTest, APreviewEndsWhenItsOwnersLinkIsLostAndKeepsThePreviewedState)
{
    cFakeSceneObject& softControls = Object("Surface Soft Controls", "before");
    cJXNetMessage start = MakeMessage(mManager->GetHandle(), M::P_PREVIEW, 1, 0x40, 3);
    start.SetUBYTE(1, 0);
    mManager->EntrypointMessage(start);
    Drain();
    ASSERT_TRUE(mManager->IsPreviewOn());

    softControls.SetStatus("previewed");
    mClient->Clear();
    mManager->RemoveConnection(2, true);
    Drain();
    EXPECT_TRUE(mManager->IsPreviewOn());
    mManager->RemoveConnection(3, true);
    Drain();
    EXPECT_FALSE(mManager->IsPreviewOn());
    EXPECT_FALSE(mSurface->IsPreviewMode());
    EXPECT_EQ("previewed", softControls.Status());
    EXPECT_EQ(std::vector<QByteArray>{QByteArray("\x00", 1)}, Informed(M::P_PREVIEW));
}
