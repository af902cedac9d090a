// The scene show module's files: a stand-in intermediate answers its fetches and sets from
// scenes kept in memory, one answer at a time, as the real one answers later from the
// scene managers' replies.
#include "Surface/Core/ShowManagement/SceneArchiverRestorer.h"

#include "KQXCommon/ArchiveManager.h"
#include "KQXCommon/SceneTestHelpers.h"
#include "KQXCommon/StageBoxScene.h"
#include "KQXCommon/SurfaceScene.h"
#include "Surface/Core/ShowManagement/SceneCompressionHelper.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace
{
using eTarget = cSceneArchiverRestorer::eSceneDataTarget;
constexpr eTarget kRack = cSceneManagerIntermediateData::STAGEBOX_TARGET;
constexpr eTarget kSurface = cSceneManagerIntermediateData::SURFACE_TARGET;
constexpr UWORD kLive = cSceneArchiverRestorer::LIVE_STATE_SCENE;

std::unique_ptr<cScene> NewScene(eTarget target)
{
    if (target == kRack)
        return std::make_unique<cStageBoxScene>();
    return std::make_unique<cSurfaceScene>();
}

QByteArray Stream(const cScene& scene)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    scene.Write(buffer);
    return buffer.data();
}

// A scene that differs from every other in header, filter and data.
std::unique_ptr<cScene> DistinctScene(eTarget target, UWORD n)
{
    std::unique_ptr<cScene> scene = NewScene(target);
    scene->mHeader.SetName(QString("Scene %1").arg(n));
    scene->mHeader.SetDescription(QString("Stored as %1").arg(n));
    scene->mHeader.mCrossFadeTime = n;
    scene->mHeader.mStored = true;
    if (target == kRack)
        static_cast<cStageBoxScene&>(*scene).mRecallFilter.mGlobal.mTalkbackHPF = n % 2;
    else
        static_cast<cSurfaceScene&>(*scene).mRecallFilter.mGlobal.mSurfaceIllumination = n % 2;
    AddEntry(scene->mData, "Input 1", QByteArray::number(n));
    return scene;
}

// Stands in for the intermediate: scenes kept as streams, answers queued until pumped.
class cModuleOnStandIn : public cSceneArchiverRestorer
{
public:
    explicit cModuleOnStandIn(eTarget target)
        : cSceneArchiverRestorer(target, nullptr)
        , mTarget(target)
    {
    }

    // Gives the answers due, at most count of them.
    void Pump(size_t count = SIZE_MAX)
    {
        for (; count > 0 && !mAnswers.empty(); --count)
        {
            std::function<void()> answer = mAnswers.front();
            mAnswers.pop_front();
            answer();
        }
    }

    std::map<UWORD, QByteArray> mStored;
    std::vector<UWORD> mFetched;
    std::vector<UWORD> mSet;
    std::set<UWORD> mFailFetch;
    std::set<UWORD> mRefuseFetch;
    bool mRegistered = false;
    int mRegistrations = 0;

protected:
    void GetScene() override
    {
        const UWORD n = GetArchiveSceneNumber();
        mFetched.push_back(n);
        if (mRefuseFetch.count(n) > 0)
        {
            GetScenesFailed(); // refused at once, as a busy intermediate does
            return;
        }
        mAnswers.push_back([this, n] {
            if (mFailFetch.count(n) > 0 || mRefuseFetch.count(n) > 0)
            {
                GetScenesFailed();
                return;
            }
            std::unique_ptr<cScene> scene = NewScene(mTarget);
            QBuffer buffer(&mStored[n]);
            buffer.open(QIODevice::ReadOnly);
            scene->Read(buffer);
            SceneReceived(*scene);
        });
    }
    void SetScene() override
    {
        const UWORD n = GetRestoreSetSceneNumber();
        mSet.push_back(n);
        mStored[n] = Stream(*GetWorkingScene());
        mAnswers.push_back([this] { SceneSet(); });
    }
    void RegisterWithIntermediate(bool registered) override
    {
        mRegistered = registered;
        mRegistrations += registered ? 1 : 0;
    }

private:
    eTarget mTarget;
    std::deque<std::function<void()>> mAnswers;
};

std::vector<UWORD> ShowOrder()
{
    std::vector<UWORD> order{kLive};
    for (UWORD n = 0; n < 500; ++n)
        order.push_back(n);
    return order;
}

class SceneArchiverRestorerFileTest : public ::testing::Test
{
protected:
    QString Scenes(const QString& name = QString()) const { return mDir.path() + "/Show/Scenes/" + name; }
    QDir Show() const { return QDir(mDir.path() + "/Show"); }

    void Fill(cModuleOnStandIn& module, eTarget target)
    {
        for (UWORD n : ShowOrder())
            module.mStored[n] = Stream(*DistinctScene(target, n));
    }
    QTemporaryDir mDir;
    cLogCapture mLog;
};

// The entries of an archive with their kinds, as tar lists them.
QStringList Entries(const QString& path)
{
    QStringList names;
    archive* reader = archive_read_new();
    archive_read_support_filter_gzip(reader);
    archive_read_support_format_tar(reader);
    if (archive_read_open_filename(reader, QFile::encodeName(path).constData(), 10240) == ARCHIVE_OK)
    {
        archive_entry* entry = nullptr;
        while (archive_read_next_header(reader, &entry) == ARCHIVE_OK)
            names << QString::fromLocal8Bit(archive_entry_pathname(entry))
                         + (archive_entry_filetype(entry) == AE_IFREG ? "" : " (not a file)");
    }
    archive_read_free(reader);
    return names;
}

void WriteTarGz(const QString& path, const std::vector<std::pair<QString, QByteArray>>& files,
                const QString& linkName = QString(), const QString& linkTarget = QString())
{
    archive* writer = archive_write_new();
    archive_write_add_filter_gzip(writer);
    archive_write_set_format_pax_restricted(writer);
    archive_write_open_filename(writer, QFile::encodeName(path).constData());
    if (!linkName.isEmpty())
    {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, linkName.toLocal8Bit().constData());
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_perm(entry, 0777);
        archive_entry_set_symlink(entry, linkTarget.toLocal8Bit().constData());
        archive_write_header(writer, entry);
        archive_entry_free(entry);
    }
    for (const auto& file : files)
    {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, file.first.toLocal8Bit().constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, file.second.size());
        archive_write_header(writer, entry);
        archive_write_data(writer, file.second.constData(), file.second.size());
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
}

void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}
} // namespace

TEST_F(SceneArchiverRestorerFileTest, NamesAndShapes)
{
    cModuleOnStandIn rack(kRack);
    cModuleOnStandIn surface(kSurface);
    rack.Archive(Show());
    surface.Archive(Show());
    EXPECT_EQ(rack.GetSceneFileName(kLive), Scenes("StageBoxScene65535.dat"));
    EXPECT_EQ(rack.GetSceneFileName(0), Scenes("StageBoxScene001.dat"));
    EXPECT_EQ(rack.GetSceneFileName(499), Scenes("StageBoxScene500.dat"));
    EXPECT_EQ(surface.GetSceneFileName(0), Scenes("SurfaceScene001.dat"));
    EXPECT_EQ(surface.GetSceneFileName(99), Scenes("SurfaceScene100.dat"));
    EXPECT_EQ(501, rack.GetProgressSteps());
    EXPECT_FALSE(rack.TakesPartInPartialRecall());
    EXPECT_TRUE(surface.TakesPartInPartialRecall());

    mLog.Clear();
    cModuleOnStandIn other(static_cast<eTarget>(2));
    EXPECT_TRUE(mLog.Contains("Unhandled Unit Type"));
    other.Archive(Show());
    other.Restore(Show(), 10);
    EXPECT_TRUE(other.mFetched.empty());
    EXPECT_TRUE(other.IsRestoreComplete());
    ASSERT_TRUE(WaitFor([&] { return other.IsArchiveComplete(); }));
    EXPECT_TRUE(other.HasArchiveFailed());
}

TEST_F(SceneArchiverRestorerFileTest, StoreThenRestoreEachTargetIntoAClearedManager)
{
    for (eTarget target : {kRack, kSurface})
    {
        const QString word = target == kRack ? "StageBox" : "Surface";
        cModuleOnStandIn module(target);
        Fill(module, target);
        QStringList written;
        QObject::connect(module.GetCompressionHelper(), &cSceneCompressionHelper::CompressScene,
                         [&written](QString fileName) { written << QFileInfo(fileName).fileName(); });
        module.Archive(Show());
        EXPECT_TRUE(module.mRegistered);
        EXPECT_EQ(1, module.GetArchiveProgress());
        module.Pump(2); // the live state and scene 0
        EXPECT_EQ(2, module.GetArchiveProgress());
        module.Pump();
        EXPECT_EQ(501, module.GetArchiveProgress());
        EXPECT_EQ(ShowOrder(), module.mFetched);
        ASSERT_EQ(501, written.size());
        EXPECT_EQ(word + "Scene65535.dat", written.front());
        EXPECT_EQ(word + "Scene001.dat", written[1]);
        EXPECT_EQ(word + "Scene500.dat", written.back());
        EXPECT_FALSE(module.mRegistered);
        ASSERT_TRUE(WaitFor([&] { return module.IsArchiveComplete(); }, 20000));
        EXPECT_FALSE(module.HasArchiveFailed());

        // 501 packed files, each holding its plain file alone, and no plain file left.
        const QStringList files = QDir(Scenes()).entryList({word + "*"}, QDir::Files);
        EXPECT_EQ(501, files.size()) << word.toStdString();
        EXPECT_TRUE(QDir(Scenes()).entryList({word + "*.dat"}, QDir::Files).isEmpty());
        EXPECT_EQ(Entries(Scenes(word + "Scene100.tar.gz")), QStringList{word + "Scene100.dat"});
        EXPECT_EQ(Entries(Scenes(word + "Scene65535.tar.gz")), QStringList{word + "Scene65535.dat"});

        cModuleOnStandIn cleared(target);
        cleared.Restore(Show(), 10);
        EXPECT_EQ(0, cleared.GetRestoreProgress());
        EXPECT_TRUE(cleared.mRegistered);
        while (cleared.mSet.back() != kLive)
        {
            EXPECT_EQ(cleared.mSet.back(), cleared.GetRestoreProgress());
            cleared.Pump(1);
        }
        EXPECT_EQ(501, cleared.GetRestoreProgress()); // from the hand-over of the live state
        cleared.Pump();
        std::vector<UWORD> setOrder = ShowOrder();
        setOrder.erase(setOrder.begin());
        setOrder.push_back(kLive);
        EXPECT_EQ(setOrder, cleared.mSet);
        EXPECT_TRUE(cleared.IsRestoreComplete());
        EXPECT_EQ(501, cleared.GetRestoreProgress());
        EXPECT_FALSE(cleared.mRegistered);
        for (UWORD n : ShowOrder())
            ASSERT_EQ(module.mStored[n], cleared.mStored[n]) << word.toStdString() << " scene " << n;
        // Read files go from the unpacked show.
        EXPECT_TRUE(QDir(Scenes()).entryList({word + "*"}, QDir::AllEntries).isEmpty());
    }
}

TEST_F(SceneArchiverRestorerFileTest, PlainFileRestoresAndEmptyFolderEndsAtOnce)
{
    // Nothing there: the first load fails and nothing is set.
    cModuleOnStandIn empty(kRack);
    empty.Restore(Show(), 10);
    EXPECT_TRUE(mLog.Contains("Could not open file " + Scenes("StageBoxScene001.dat").toStdString()));
    EXPECT_TRUE(mLog.Contains("Set Scenes Failed"));
    EXPECT_TRUE(empty.IsRestoreComplete());
    EXPECT_TRUE(empty.mSet.empty());
    EXPECT_FALSE(empty.mRegistered);

    // The first scene as a plain file, the second packed: both are read, then the third
    // is missing and the restore ends after what was stored.
    QDir().mkpath(Scenes());
    WriteFile(Scenes("StageBoxScene001.dat"), Stream(*DistinctScene(kRack, 0)));
    WriteFile(Scenes("StageBoxScene002.dat"), Stream(*DistinctScene(kRack, 1)));
    ASSERT_TRUE(cArchiveManager::ArchiveFile(Scenes("StageBoxScene002.dat"), cArchiveManager::COMPRESSION_GZIP));
    QFile::remove(Scenes("StageBoxScene002.dat"));
    cModuleOnStandIn module(kRack);
    module.Restore(Show(), 10);
    module.Pump();
    EXPECT_EQ((std::vector<UWORD>{0, 1}), module.mSet);
    EXPECT_EQ(Stream(*DistinctScene(kRack, 0)), module.mStored[0]);
    EXPECT_EQ(Stream(*DistinctScene(kRack, 1)), module.mStored[1]);
    EXPECT_TRUE(module.IsRestoreComplete());
    EXPECT_TRUE(QDir(Scenes()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(SceneArchiverRestorerFileTest, UnreadableSceneIsStoredEmptyNotAsTheOneBefore)
{
    QDir().mkpath(Scenes());
    WriteFile(Scenes("SurfaceScene001.dat"), Stream(*DistinctScene(kSurface, 0)));
    QByteArray bad = Stream(*DistinctScene(kSurface, 1));
    bad[0] = 7; // not a scene stream this program reads
    WriteFile(Scenes("SurfaceScene002.dat"), bad);
    QByteArray truncated = Stream(*DistinctScene(kSurface, 2));
    truncated.chop(3);
    WriteFile(Scenes("SurfaceScene003.dat"), truncated);

    cModuleOnStandIn module(kSurface);
    module.Restore(Show(), 10);
    module.Pump();
    ASSERT_EQ((std::vector<UWORD>{0, 1, 2}), module.mSet);
    cSurfaceScene empty;
    empty.FullClear();
    EXPECT_EQ(Stream(*DistinctScene(kSurface, 0)), module.mStored[0]);
    EXPECT_EQ(Stream(empty), module.mStored[1]);
    EXPECT_EQ(Stream(empty), module.mStored[2]);
    EXPECT_TRUE(mLog.Contains("Scene file " + Scenes("SurfaceScene002.dat").toStdString() + " could not be read"));
}

TEST_F(SceneArchiverRestorerFileTest, HostilePackedScenesSetNothingAndWriteNothingOutside)
{
    const QString outside = mDir.path() + "/outside";
    QDir().mkpath(outside);
    WriteFile(outside + "/victim", "victim");
    const QByteArray scene = Stream(*DistinctScene(kRack, 0));
    struct sCase
    {
        const char* mWhat;
        std::vector<std::pair<QString, QByteArray>> mFiles;
        QString mLink;
        QString mLinkTarget;
    };
    const std::vector<sCase> cases = {
        {"link entry named as the scene", {}, "StageBoxScene001.dat", outside + "/victim"},
        {"link then the scene through it", {{"StageBoxScene001.dat", scene}}, "StageBoxScene001.dat", outside + "/victim"},
        {"dot-dot entry", {{"../../outside/evil", "evil"}, {"StageBoxScene001.dat", scene}}, {}, {}},
        {"another file beside the scene", {{"StageBoxScene001.dat", scene}, {"extra.dat", "x"}}, {}, {}},
        {"another name", {{"StageBoxScene002.dat", scene}}, {}, {}},
        {"a folder of that name", {{"StageBoxScene001.dat/inner", scene}}, {}, {}},
    };
    for (const sCase& c : cases)
    {
        QDir(Scenes()).removeRecursively();
        QDir().mkpath(Scenes());
        WriteTarGz(Scenes("StageBoxScene001.tar.gz"), c.mFiles, c.mLink, c.mLinkTarget);
        mLog.Clear();
        cModuleOnStandIn module(kRack);
        module.Restore(Show(), 10);
        module.Pump();
        EXPECT_TRUE(module.mSet.empty()) << c.mWhat;
        EXPECT_TRUE(module.IsRestoreComplete()) << c.mWhat;
        EXPECT_TRUE(mLog.Contains("Set Scenes Failed")) << c.mWhat;
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"victim"}) << c.mWhat;
        EXPECT_EQ(QDir(mDir.path() + "/Show").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"Scenes"})
            << c.mWhat;
        // What the unpacking left is gone with it.
        EXPECT_TRUE(QDir(Scenes()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << c.mWhat;
        QFile victim(outside + "/victim");
        ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
        EXPECT_EQ(victim.readAll(), "victim") << c.mWhat;
    }
}

TEST_F(SceneArchiverRestorerFileTest, FailedFetchOrWriteStillEndsTheArchiveAsFailed)
{
    // The intermediate cannot fetch scene 3: the store ends, what was written stays.
    {
        cModuleOnStandIn module(kSurface);
        Fill(module, kSurface);
        module.mFailFetch.insert(3);
        module.Archive(Show());
        module.Pump();
        EXPECT_TRUE(mLog.Contains("GetScenesFailed"));
        EXPECT_FALSE(module.mRegistered);
        ASSERT_TRUE(WaitFor([&] { return module.IsArchiveComplete(); }));
        EXPECT_TRUE(module.HasArchiveFailed());
        EXPECT_TRUE(QFileInfo::exists(Scenes("SurfaceScene003.tar.gz")));
        EXPECT_FALSE(QFileInfo::exists(Scenes("SurfaceScene004.tar.gz")));
    }

    // Refused at once while the scene before is being written: that scene is still packed.
    {
        QDir(Scenes()).removeRecursively();
        cModuleOnStandIn module(kRack);
        Fill(module, kRack);
        module.mRefuseFetch.insert(5);
        module.Archive(Show());
        module.Pump();
        ASSERT_TRUE(WaitFor([&] { return module.IsArchiveComplete(); }));
        EXPECT_TRUE(QFileInfo::exists(Scenes("StageBoxScene005.tar.gz")));
        EXPECT_FALSE(QFileInfo::exists(Scenes("StageBoxScene005.dat")));
        EXPECT_TRUE(module.HasArchiveFailed());
        EXPECT_EQ(501, module.GetCompressionHelper()->GetCompressedSceneCount());
    }

    // A scene file that cannot be written counts as handled: the store completes, failed.
    QDir(Scenes()).removeRecursively();
    QDir().mkpath(Scenes("StageBoxScene010.dat"));
    cModuleOnStandIn module(kRack);
    Fill(module, kRack);
    module.Archive(Show());
    module.Pump();
    ASSERT_TRUE(WaitFor([&] { return module.IsArchiveComplete(); }, 20000));
    EXPECT_TRUE(mLog.Contains("Could not open file " + Scenes("StageBoxScene010.dat").toStdString()));
    EXPECT_TRUE(module.HasArchiveFailed());
    EXPECT_EQ(500, QDir(Scenes()).entryList({"*.tar.gz"}, QDir::Files).size());
}
