#include "Common/Qt/FileLocations.h"
#include "KQXCommon/KQXSceneStorageManager.h"
#include "KQXCommon/StageBoxScene.h"
#include "KQXCommon/SurfaceScene.h"
#include "SceneTestHelpers.h"
#include "StageBox/SceneSafesFixtures.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace
{
using cStorage = cKQXSceneStorageManager;

std::unique_ptr<cStageBoxScene> RackScene()
{
    std::unique_ptr<cStageBoxScene> scene(new cStageBoxScene());
    scene->mHeader.SetName("ABCDEFGHIJKLMNOPQRST");
    scene->mHeader.SetDescription(QString(300, 'd'));
    scene->mHeader.mCrossFadeTime = 0x1234;
    scene->mHeader.mLocked = true;
    scene->mHeader.mRecallFilter = true;
    scene->mHeader.mEmbeddedRecall = true;
    FillAtRandom(scene->mRecallFilter, Typical(), 21);
    AddEntry(scene->mData, "Input Mixer", QByteArray(1000, 'x'));
    AddEntry(scene->mData, "Embedded Scene Recall", "\x01\x02");
    return scene;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A scene whose filter cannot be written, as when the disk fills in the middle of a save.
class cFailingScene : public cSurfaceScene
{
public:
    bool WriteRecallFilter(QIODevice& device) const override
    {
        device.write("partial");
        return false;
    }
};

class KQXSceneStorageManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test of this process shares one temporary home.
        for (const QString& folder :
             {cFileLocations::StageBoxScenesFolderPath(), cFileLocations::SurfaceScenesFolderPath()})
            QDir(folder).removeRecursively();
    }
};
} // namespace

TEST_F(KQXSceneStorageManagerTest, ARackSceneSavedAndLoadedIsEqual)
{
    cStorage storage(cStorage::STAGEBOX_SCENES);
    EXPECT_TRUE(QDir(cFileLocations::StageBoxScenesFolderPath()).exists()) << "made at construction";
    const auto scene = RackScene();
    cLogCapture log;
    ASSERT_TRUE(storage.SaveScene(0, *scene));
    const QString path = cFileLocations::StageBoxScenesFolderPath() + "Scene 1.dat";
    EXPECT_EQ(path, storage.GetSceneFilePath(0));

    const QByteArray bytes = FileBytes(path);
    const int dataLength = static_cast<int>(scene->mData.GetLength());
    ASSERT_EQ(108353 + dataLength, bytes.size());
    EXPECT_EQ(1, bytes.at(0));
    EXPECT_EQ(1, bytes.at(1));
    EXPECT_EQ(QByteArray("ABCDEFGHIJKLMNOPQRST"), bytes.mid(2, 20));
    EXPECT_EQ('d', bytes.at(22));
    EXPECT_EQ(0x12, bytes.at(322));
    EXPECT_EQ(0x34, bytes.at(323));
    EXPECT_EQ(QByteArray("\x01\x00\x01\x01", 4), bytes.mid(324, 4));
    EXPECT_EQ(';', bytes.at(328));
    EXPECT_EQ(14, bytes.at(329)) << "the recall filter follows the header";
    EXPECT_EQ('I', bytes.at(bytes.size() - 1));

    std::unique_ptr<cStageBoxScene> loaded(new cStageBoxScene());
    EXPECT_TRUE(storage.LoadScene(0, *loaded));
    EXPECT_TRUE(loaded->mHeader == scene->mHeader);
    EXPECT_TRUE(loaded->mData == scene->mData);
    EXPECT_TRUE(loaded->mRecallFilter == scene->mRecallFilter);

    cSceneHeader header;
    EXPECT_TRUE(storage.LoadSceneHeader(0, header));
    EXPECT_TRUE(header == scene->mHeader);
    EXPECT_TRUE(log.Reports().empty());
}

TEST_F(KQXSceneStorageManagerTest, ASurfaceSceneSavedAndLoadedIsEqual)
{
    cStorage storage(cStorage::SURFACE_SCENES);
    cSurfaceScene scene;
    scene.mHeader.SetName("Verse");
    scene.mRecallFilter.mSoftRotaries.mRightPages[2] = 1;
    scene.mRecallFilter.mMIDIStrips[31].mNameColour = 1;
    ASSERT_TRUE(storage.SaveScene(501, scene));
    const QString path = cFileLocations::SurfaceScenesFolderPath() + "Scene 502.dat";
    EXPECT_EQ(329 + 578 + 6, FileBytes(path).size()) << "an empty scene's data is its length and \"I\"";

    cSurfaceScene loaded;
    loaded.mData.SetLength(7);
    EXPECT_TRUE(storage.LoadScene(501, loaded));
    EXPECT_TRUE(loaded.mHeader == scene.mHeader);
    EXPECT_EQ(0u, loaded.mData.GetLength());
    EXPECT_TRUE(loaded.mRecallFilter == scene.mRecallFilter);
}

TEST_F(KQXSceneStorageManagerTest, WhichNumbersAreWritten)
{
    cStorage storage(cStorage::SURFACE_SCENES);
    const QString folder = cFileLocations::SurfaceScenesFolderPath();
    cSurfaceScene scene;
    cLogCapture log;
    EXPECT_TRUE(storage.SaveScene(0xFFFC, scene));
    EXPECT_TRUE(QFile::exists(folder + "Scene 65533.dat"));
    for (UWORD working : {0xFFFA, 0xFFFB, 0xFFFD, 0xFFFE})
        EXPECT_FALSE(storage.SaveScene(working, scene));
    EXPECT_TRUE(log.Reports().empty());
    EXPECT_FALSE(storage.SaveScene(600, scene));
    EXPECT_FALSE(storage.SaveScene(500, scene));
    EXPECT_EQ(2, log.Count("SaveScene called with unhandled scene number"));
    EXPECT_EQ(QStringList({"Scene 65533.dat"}), QDir(folder).entryList(QDir::Files));
}

TEST_F(KQXSceneStorageManagerTest, AFailedSaveLeavesThePreviousFile)
{
    cStorage storage(cStorage::SURFACE_SCENES);
    cSurfaceScene scene;
    scene.mHeader.SetName("Kept");
    ASSERT_TRUE(storage.SaveScene(7, scene));
    const QString path = storage.GetSceneFilePath(7);
    const QByteArray before = FileBytes(path);

    cFailingScene failing;
    failing.mHeader.SetName("Lost");
    cLogCapture log;
    EXPECT_FALSE(storage.SaveScene(7, failing));
    EXPECT_EQ(1, log.Count("Could not write file"));
    EXPECT_EQ(before, FileBytes(path));
    EXPECT_EQ(QStringList({"Scene 8.dat"}), QDir(cFileLocations::SurfaceScenesFolderPath()).entryList(QDir::Files))
        << "no temporary file is left behind";
}

TEST_F(KQXSceneStorageManagerTest, MissingAndDeletedScenes)
{
    cStorage storage(cStorage::SURFACE_SCENES);
    cSurfaceScene scene;
    scene.mHeader.SetName("Old");
    scene.mData.SetLength(3);
    scene.mRecallFilter.mSoftKeys[0] = 1;
    cLogCapture log;
    EXPECT_FALSE(storage.LoadScene(3, scene));
    EXPECT_TRUE(scene.mHeader == cSceneHeader());
    EXPECT_EQ(0u, scene.mData.GetLength());
    EXPECT_EQ(0, scene.mRecallFilter.mSoftKeys[0]) << "a missing scene has no filter";
    // The rack kind clears its flags too, and keeps the configuration they are read against.
    const auto rack = RackScene();
    cStageBoxSceneSafesOrRecallFilter cleared = rack->mRecallFilter;
    cleared.Clear();
    EXPECT_FALSE(storage.LoadScene(3, *rack));
    EXPECT_TRUE(rack->mRecallFilter == cleared);
    cSceneHeader header;
    header.SetName("Old");
    EXPECT_FALSE(storage.LoadSceneHeader(3, header));
    EXPECT_TRUE(header == cSceneHeader());

    ASSERT_TRUE(storage.SaveScene(3, scene));
    storage.DeleteScene(3);
    EXPECT_FALSE(QFile::exists(storage.GetSceneFilePath(3)));
    storage.DeleteScene(3);
    EXPECT_TRUE(log.Reports().empty());
}

TEST_F(KQXSceneStorageManagerTest, BadFilesAreReportedAndReadInBounds)
{
    cStorage storage(cStorage::STAGEBOX_SCENES);
    const auto saved = RackScene();
    ASSERT_TRUE(storage.SaveScene(1, *saved));
    const QString path = storage.GetSceneFilePath(1);
    const QByteArray good = FileBytes(path);
    const int dataLengthAt = 329 + 108018 + 1;

    struct sCase
    {
        const char* mName;
        QByteArray mBytes;
        const char* mReport;
    };
    QByteArray version2 = good;
    version2[0] = 2;
    QByteArray oversized = good;
    oversized[dataLengthAt] = 0x00;
    oversized[dataLengthAt + 1] = 0x06;
    oversized[dataLengthAt + 2] = static_cast<char>(0xDD);
    oversized[dataLengthAt + 3] = static_cast<char>(0xD0); // 450000
    const sCase cases[] = {
        {"first byte 2", version2, "Invalid Scene Version: 2"},
        {"truncated data", good.left(good.size() - 10), "Truncated Scene Required"},
        {"truncated header", good.left(100), "Truncated SceneHeader Required 327 Actual 98"},
        {"oversized length", oversized, "Scene data length 450000 exceeds 449999"},
        {"no data sentinel", good.left(good.size() - 1) + "J", "Invalid Scene SentinelData: 74"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        WriteFile(path, c.mBytes);
        std::unique_ptr<cStageBoxScene> scene(new cStageBoxScene());
        cLogCapture log;
        EXPECT_FALSE(storage.LoadScene(1, *scene));
        EXPECT_EQ(1, log.Count(c.mReport));
        EXPECT_EQ(0u, scene->mData.GetLength());
    }

    WriteFile(path, version2);
    cSceneHeader header = saved->mHeader;
    cLogCapture log;
    EXPECT_FALSE(storage.LoadSceneHeader(1, header));
    EXPECT_EQ(1, log.Count("Invalid Scene Version: 2, Num: 2"));
    EXPECT_TRUE(header == cSceneHeader());
}
