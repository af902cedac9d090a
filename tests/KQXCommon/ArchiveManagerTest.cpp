#include "KQXCommon/ArchiveManager.h"
#include "KQXCommon/DiskUtilities.h"
#include "support/LogCapture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

class cRecordingListener : public cArchiveProgressListener
{
public:
    void ArchiveProgress(qint64 done, qint64 total) override { mProgress.push_back({done, total}); }
    void ArchiveFinished() override { ++mFinished; }
    std::vector<std::pair<qint64, qint64>> mProgress;
    int mFinished = 0;
};

// One entry of a hand-made archive: a file with content, or a symbolic link.
struct sRawEntry
{
    QString mName;
    QByteArray mContent;
    QString mLinkTarget;
    QString mHardlinkTarget;
    int mMode = 0644;
    int mOwner = -1;
    unsigned mType = AE_IFREG; // for entries without data: folders, devices, FIFOs
};

sRawEntry File(const QString& name, const QByteArray& content, int mode = 0644, int owner = -1)
{
    sRawEntry e;
    e.mName = name;
    e.mContent = content;
    e.mMode = mode;
    e.mOwner = owner;
    return e;
}

sRawEntry HardLink(const QString& name, const QString& target)
{
    sRawEntry e;
    e.mName = name;
    e.mHardlinkTarget = target;
    return e;
}

sRawEntry Special(const QString& name, unsigned type, int mode = 0644)
{
    sRawEntry e;
    e.mName = name;
    e.mType = type;
    e.mMode = mode;
    return e;
}

sRawEntry Link(const QString& name, const QString& target)
{
    sRawEntry e;
    e.mName = name;
    e.mLinkTarget = target;
    return e;
}

enum class eRawKind
{
    TAR_GZIP,
    TAR_BZIP2,
    TAR_PLAIN,
    TAR_XZ,
    ZIP,
    CPIO_GZIP,
};

void WriteRawArchive(const QString& path, const std::vector<sRawEntry>& entries, eRawKind kind = eRawKind::TAR_GZIP)
{
    archive* writer = archive_write_new();
    switch (kind)
    {
    case eRawKind::TAR_GZIP: archive_write_add_filter_gzip(writer); break;
    case eRawKind::TAR_BZIP2: archive_write_add_filter_bzip2(writer); break;
    case eRawKind::TAR_XZ: archive_write_add_filter_xz(writer); break;
    case eRawKind::CPIO_GZIP: archive_write_add_filter_gzip(writer); break;
    case eRawKind::TAR_PLAIN:
    case eRawKind::ZIP: break;
    }
    if (kind == eRawKind::ZIP)
        archive_write_set_format_zip(writer);
    else if (kind == eRawKind::CPIO_GZIP)
        archive_write_set_format_cpio_newc(writer);
    else
        archive_write_set_format_pax_restricted(writer);
    ASSERT_EQ(archive_write_open_filename(writer, QFile::encodeName(path).constData()), ARCHIVE_OK);
    for (const sRawEntry& raw : entries)
    {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, raw.mName.toLocal8Bit().constData());
        archive_entry_set_mtime(entry, 1500000000, 0);
        if (raw.mOwner >= 0)
        {
            archive_entry_set_uid(entry, raw.mOwner);
            archive_entry_set_gid(entry, raw.mOwner);
            archive_entry_set_uname(entry, "stranger");
            archive_entry_set_gname(entry, "strangers");
        }
        if (!raw.mHardlinkTarget.isEmpty())
        {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_hardlink(entry, raw.mHardlinkTarget.toLocal8Bit().constData());
            archive_write_header(writer, entry);
        }
        else if (!raw.mLinkTarget.isEmpty())
        {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_perm(entry, 0777);
            archive_entry_set_symlink(entry, raw.mLinkTarget.toLocal8Bit().constData());
            archive_write_header(writer, entry);
        }
        else if (raw.mType != AE_IFREG)
        {
            archive_entry_set_filetype(entry, raw.mType);
            archive_entry_set_perm(entry, raw.mMode);
            archive_entry_set_rdev(entry, makedev(1, 3));
            archive_write_header(writer, entry);
        }
        else
        {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, raw.mMode);
            archive_entry_set_size(entry, raw.mContent.size());
            archive_write_header(writer, entry);
            archive_write_data(writer, raw.mContent.constData(), raw.mContent.size());
        }
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
}

class ArchiveManager : public ::testing::Test
{
protected:
    QString In(const QString& relative) const { return mDir.path() + "/" + relative; }
    QTemporaryDir mDir;
    cLogCapture mLog;
};
} // namespace

TEST_F(ArchiveManager, ShowFolderPacksAndUnpacksWithoutTouchingTheWorkingFolder)
{
    WriteFile(In("Work/Show/Version.dat"), "10");
    WriteFile(In("Work/Show/Scenes/Scene1.dat"), QByteArray(3000, 'S'));
    WriteFile(In("Work/Show/.hidden"), "x");
    const QString cwd = QDir::currentPath();

    cRecordingListener listener;
    ASSERT_TRUE(cArchiveManager::ArchiveDirectory(In("Work/Show"), In("Shows/Gala"), cArchiveManager::COMPRESSION_GZIP,
                                                  &listener));
    ASSERT_TRUE(QFileInfo::exists(In("Shows/Gala.tar.gz")));
    EXPECT_EQ(listener.mFinished, 1);
    EXPECT_EQ(listener.mProgress.front(), std::make_pair(qint64(0), qint64(3002)));
    EXPECT_EQ(listener.mProgress.back(), std::make_pair(qint64(3002), qint64(3002)));

    const QStringList names = cArchiveManager::GetFileList(In("Shows/Gala.tar.gz"));
    EXPECT_EQ(names.size(), 3);
    EXPECT_TRUE(names.contains("Show/Version.dat"));
    // The tar format marks the folder entry with a trailing "/".
    EXPECT_GE(names.indexOf("Show/Scenes/"), 0);
    EXPECT_LT(names.indexOf("Show/Scenes/"), names.indexOf("Show/Scenes/Scene1.dat"));

    ASSERT_TRUE(cArchiveManager::Extract(In("Shows/Gala.tar.gz"), In("T/deeper")));
    EXPECT_EQ(ReadFile(In("T/deeper/Show/Version.dat")), "10");
    EXPECT_EQ(ReadFile(In("T/deeper/Show/Scenes/Scene1.dat")), QByteArray(3000, 'S'));
    EXPECT_EQ(QDir::currentPath(), cwd);
}

TEST_F(ArchiveManager, ArchiveNameRule)
{
    const std::vector<std::pair<QString, QString>> gzip = {
        {"C:/x/Show", "C:/x/Show.tar.gz"},
        {"C:/x/Scene1.dat", "C:/x/Scene1.tar.gz"},
        {"C:/x/a.tar.gz", "C:/x/a.tar.gz"},
        {"C:\\x\\Scene2.dat", "C:/x/Scene2.tar.gz"},
        {"/x/Gala.v2.show", "/x/Gala.tar.gz"},
        {"/x/Trailing.", "/x/Trailing.tar.gz"},
    };
    for (const auto& c : gzip)
        EXPECT_EQ(cArchiveManager::ArchiveName(c.first, cArchiveManager::COMPRESSION_GZIP), c.second);
    EXPECT_EQ(cArchiveManager::ArchiveName("/x/Show", cArchiveManager::COMPRESSION_NONE), "/x/Show.tar");
    EXPECT_EQ(cArchiveManager::ArchiveName("/x/Show", cArchiveManager::COMPRESSION_BZIP2), "/x/Show.tar.bz2");
    EXPECT_EQ(cArchiveManager::GetFileExtension(static_cast<cArchiveManager::eCompressionType>(7)), "");
    EXPECT_EQ(cArchiveManager::MakePathsRelative({"/a/b/Show/x", "/a/b/Show", "/elsewhere"}, "/a/b"),
              (QStringList{"Show/x", "Show", "/elsewhere"}));
}

TEST_F(ArchiveManager, PackingFailures)
{
    WriteFile(In("a"), "a");
    EXPECT_FALSE(cArchiveManager::Archive({In("a"), In("a"), In("a")}, 3, {"a", "b"}, In("out.tar.gz"),
                                          cArchiveManager::COMPRESSION_GZIP, nullptr));
    EXPECT_TRUE(mLog.Contains("InputFilePathList count 3 does not match ArchiveFilePathList count 2"));
    EXPECT_FALSE(QFileInfo::exists(In("out.tar.gz")));

    const QString longName(1024, 'n');
    EXPECT_FALSE(cArchiveManager::Archive({In("a")}, 1, {longName}, In("long.tar.gz"), cArchiveManager::COMPRESSION_GZIP,
                                          nullptr));
    EXPECT_TRUE(mLog.Contains("Path too long 'nnnnnnnnnnnnnnnn")); // the report itself is cut at 511 characters
    EXPECT_TRUE(QFileInfo::exists(In("long.tar.gz")));

    // A missing input is reported; the other entries are still packed.
    EXPECT_FALSE(cArchiveManager::Archive({In("missing"), In("a")}, 1, {"missing", "a"}, In("partial.tar.gz"),
                                          cArchiveManager::COMPRESSION_GZIP, nullptr));
    EXPECT_TRUE(mLog.Contains("Could not open file "));
    EXPECT_TRUE(cArchiveManager::GetFileList(In("partial.tar.gz")).contains("a"));

    EXPECT_FALSE(cArchiveManager::ArchiveDirectory(In("NoSuchShow"), In("x"), cArchiveManager::COMPRESSION_GZIP, nullptr));
    EXPECT_TRUE(mLog.Contains("Input directory " + In("NoSuchShow").toStdString() + " does not exist"));

    // No entries: an empty archive and a finished listener.
    cRecordingListener listener;
    EXPECT_TRUE(cArchiveManager::Archive({}, 0, {}, In("empty.tar.gz"), cArchiveManager::COMPRESSION_GZIP, &listener));
    EXPECT_EQ(listener.mFinished, 1);
    EXPECT_TRUE(cArchiveManager::GetFileList(In("empty.tar.gz")).isEmpty());
}

TEST_F(ArchiveManager, LargeFileGoesInChunksOf8192)
{
    QByteArray content(20000, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    WriteFile(In("big.dat"), content);
    cRecordingListener listener;
    ASSERT_TRUE(cArchiveManager::Archive({In("big.dat")}, 20000, {"big.dat"}, In("big.tar.bz2"),
                                         cArchiveManager::COMPRESSION_BZIP2, &listener));
    const std::vector<std::pair<qint64, qint64>> expected = {{0, 20000}, {8192, 20000}, {16384, 20000}, {20000, 20000}};
    EXPECT_EQ(listener.mProgress, expected);
    EXPECT_EQ(listener.mFinished, 1);
    ASSERT_TRUE(cArchiveManager::Extract(In("big.tar.bz2"), In("out")));
    EXPECT_EQ(ReadFile(In("out/big.dat")), content);
}

TEST_F(ArchiveManager, SingleFileArchiveBesideIt)
{
    WriteFile(In("Scenes/Scene1.dat"), "scene");
    EXPECT_TRUE(cArchiveManager::ArchiveFile(In("Scenes/Scene1.dat"), cArchiveManager::COMPRESSION_GZIP));
    EXPECT_EQ(cArchiveManager::GetFileList(In("Scenes/Scene1.tar.gz")), QStringList{"Scene1.dat"});

    // Failures are reported to the caller, who then keeps the plain file.
    EXPECT_FALSE(cArchiveManager::ArchiveFile(In("Scenes/Missing.dat"), cArchiveManager::COMPRESSION_GZIP));
    EXPECT_EQ(QDir(In("Scenes")).entryList(QDir::Files), (QStringList{"Scene1.dat", "Scene1.tar.gz"}));
    EXPECT_FALSE(cArchiveManager::ArchiveFile(In("Scenes/Scene1.dat") + "/x.dat", cArchiveManager::COMPRESSION_GZIP));

    // A file that already carries the extension is not packed into itself.
    WriteFile(In("Scenes/Old.tar.gz"), "keep me");
    EXPECT_FALSE(cArchiveManager::ArchiveFile(In("Scenes/Old.tar.gz"), cArchiveManager::COMPRESSION_GZIP));
    EXPECT_EQ(ReadFile(In("Scenes/Old.tar.gz")), "keep me");
    EXPECT_TRUE(mLog.Contains("would overwrite the file itself"));
}

TEST_F(ArchiveManager, ExtractRestoresModeAndTimeButNotOwner)
{
    WriteRawArchive(In("raw.tar.gz"), {File("run.sh", "#!/bin/sh\n", 0750, 4321)});
    ASSERT_TRUE(cArchiveManager::Extract(In("raw.tar.gz"), In("out")));
    struct stat info;
    ASSERT_EQ(stat(QFile::encodeName(In("out/run.sh")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0750u);
    EXPECT_EQ(info.st_mtime, 1500000000);
    EXPECT_EQ(info.st_uid, geteuid());
}

TEST_F(ArchiveManager, MissingArchive)
{
    const QString cwd = QDir::currentPath();
    EXPECT_FALSE(cArchiveManager::Extract(In("none.tar.gz"), In("out")));
    EXPECT_TRUE(mLog.Contains("Could not open tar file " + In("none.tar.gz").toStdString()));
    EXPECT_EQ(QDir::currentPath(), cwd);
    EXPECT_TRUE(cArchiveManager::GetFileList(In("none.tar.gz")).isEmpty());
}

TEST_F(ArchiveManager, HostileArchivesWriteNothingOutsideTheOutputFolder)
{
    const QString outside = In("outside");
    QDir().mkpath(outside);
    WriteFile(In("outside/victim"), "victim");
    const std::vector<std::pair<const char*, std::vector<sRawEntry>>> cases = {
        {"dot-dot", {File("good.txt", "ok"), File("../outside/evil.txt", "evil")}},
        {"nested dot-dot", {File("good.txt", "ok"), File("a/../../outside/evil.txt", "evil")}},
        {"absolute", {File("good.txt", "ok"), File(outside + "/evil.txt", "evil")}},
        {"through a link", {File("good.txt", "ok"), Link("escape", outside), File("escape/evil.txt", "evil")}},
        {"hard link out", {File("good.txt", "ok"), HardLink("hl", "../outside/victim")}},
        {"through a relative link", {File("good.txt", "ok"), Link("up", "../outside"), File("up/evil.txt", "evil")}},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        const QString archive = In(QString("hostile%1.tar.gz").arg(n));
        const QString output = In(QString("out%1").arg(n++));
        WriteRawArchive(archive, c.second);
        mLog.Clear();
        EXPECT_FALSE(cArchiveManager::Extract(archive, output)) << c.first;
        EXPECT_TRUE(mLog.Contains("Fatal error")) << c.first;
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"victim"})
            << c.first;
        EXPECT_FALSE(QFileInfo::exists(output + "/hl")) << c.first;
        EXPECT_EQ(ReadFile(output + "/good.txt"), "ok") << c.first; // what came before stays
    }

    // A file entry over a link already in the output folder replaces the link instead of
    // writing through it.
    QDir().mkpath(In("relink"));
    ASSERT_TRUE(QFile::link(outside + "/victim", In("relink/target")));
    WriteRawArchive(In("relink.tar.gz"), {File("target", "evil")});
    EXPECT_TRUE(cArchiveManager::Extract(In("relink.tar.gz"), In("relink")));
    EXPECT_EQ(ReadFile(outside + "/victim"), "victim");
    EXPECT_EQ(ReadFile(In("relink/target")), "evil");
    EXPECT_FALSE(QFileInfo(In("relink/target")).isSymLink());
}

TEST_F(ArchiveManager, OnlyFilesAndFoldersAreMade)
{
    WriteFile(In("outside/victim"), "victim");
    const std::vector<std::pair<const char*, sRawEntry>> cases = {
        {"symbolic link inside", Link("link", "good.txt")},
        {"symbolic link outside", Link("link", In("outside/victim"))},
        {"hard link inside", HardLink("link", "good.txt")},
        {"character device", Special("link", AE_IFCHR)},
        {"block device", Special("link", AE_IFBLK)},
        {"fifo", Special("link", AE_IFIFO)},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        const QString archive = In(QString("kind%1.tar.gz").arg(n));
        const QString output = In(QString("kind%1").arg(n++));
        WriteRawArchive(archive, {File("good.txt", "ok"), c.second, File("after.txt", "late")});
        mLog.Clear();
        EXPECT_FALSE(cArchiveManager::Extract(archive, output)) << c.first;
        EXPECT_TRUE(mLog.Contains("Refusing archive entry that is neither a file nor a folder: link")) << c.first;
        struct stat info;
        EXPECT_NE(lstat(QFile::encodeName(output + "/link").constData(), &info), 0) << c.first;
        EXPECT_FALSE(QFileInfo::exists(output + "/after.txt")) << c.first;
    }
    EXPECT_EQ(ReadFile(In("outside/victim")), "victim");

    WriteRawArchive(In("folders.tar.gz"), {Special("a", AE_IFDIR, 0755), File("a/b.txt", "b")});
    EXPECT_TRUE(cArchiveManager::Extract(In("folders.tar.gz"), In("folders")));
    EXPECT_EQ(ReadFile(In("folders/a/b.txt")), "b");
}

TEST_F(ArchiveManager, OnlyTarPlainOrWithGzipOrBzip2IsRead)
{
    const std::vector<std::tuple<const char*, eRawKind, bool>> cases = {
        {"tar.gz", eRawKind::TAR_GZIP, true},
        {"tar.bz2", eRawKind::TAR_BZIP2, true},
        {"tar", eRawKind::TAR_PLAIN, true},
        {"tar.xz", eRawKind::TAR_XZ, false},
        {"zip", eRawKind::ZIP, false},
        {"cpio.gz", eRawKind::CPIO_GZIP, false},
    };
    for (const auto& c : cases)
    {
        const QString archive = In(QString("a.") + std::get<0>(c));
        const QString output = In(QString("out-") + std::get<0>(c));
        WriteRawArchive(archive, {File("x.dat", "x")}, std::get<1>(c));
        EXPECT_EQ(cArchiveManager::Extract(archive, output), std::get<2>(c)) << std::get<0>(c);
        EXPECT_EQ(QFileInfo::exists(output + "/x.dat"), std::get<2>(c)) << std::get<0>(c);
    }
}

TEST_F(ArchiveManager, NoSetIdStickyOrSharedWriteBitsAreRestored)
{
    WriteRawArchive(In("modes.tar.gz"), {File("setuid", "x", 04755), File("setgid", "x", 02755),
                                         File("sticky", "x", 01644), File("shared", "x", 0666),
                                         File("all", "x", 07777), Special("dir", AE_IFDIR, 03777),
                                         File("dir/in", "x", 0600)});
    ASSERT_TRUE(cArchiveManager::Extract(In("modes.tar.gz"), In("modes")));
    const std::vector<std::pair<const char*, unsigned>> expected = {
        {"setuid", 0755}, {"setgid", 0755}, {"sticky", 0644}, {"shared", 0644},
        {"all", 0755},    {"dir", 0755},    {"dir/in", 0600},
    };
    for (const auto& e : expected)
    {
        struct stat info;
        ASSERT_EQ(lstat(QFile::encodeName(In("modes/") + e.first).constData(), &info), 0) << e.first;
        EXPECT_EQ(info.st_mode & 07777, e.second) << e.first;
    }
}

TEST_F(ArchiveManager, RemovalLeavesLinkTargetsAndTakesEmptyParents)
{
    WriteFile(In("R/keep.txt"), "r");
    WriteFile(In("R/Tmp/TempShow/Show/Version.dat"), "10");
    WriteFile(In("R/Tmp/TempShow/Show/Scenes/.hidden"), "h");
    WriteFile(In("Target/precious.txt"), "precious");
    ASSERT_TRUE(QFile::link(In("Target"), In("R/Tmp/TempShow/Show/Scenes/link")));
    ASSERT_TRUE(QFile::link(In("Target/precious.txt"), In("R/Tmp/TempShow/Show/filelink")));

    RecursivelyRemoveDirectory(In("R/Tmp/TempShow/Show"));
    EXPECT_FALSE(QFileInfo::exists(In("R/Tmp")));
    EXPECT_TRUE(QFileInfo::exists(In("R/keep.txt")));
    EXPECT_EQ(ReadFile(In("Target/precious.txt")), "precious");

    // A link given as the folder itself goes as a link.
    ASSERT_TRUE(QFile::link(In("Target"), In("DirLink")));
    RecursivelyRemoveDirectory(In("DirLink"));
    EXPECT_FALSE(QFileInfo(In("DirLink")).isSymLink());
    EXPECT_EQ(ReadFile(In("Target/precious.txt")), "precious");
}

TEST_F(ArchiveManager, RemovalReportsWhatCannotBeDeleted)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may delete anything";
    WriteFile(In("R/Locked/stuck.txt"), "s");
    WriteFile(In("R/free.txt"), "f");
    QFile::setPermissions(In("R/Locked"), QFile::ReadOwner | QFile::ExeOwner);
    RecursivelyRemoveDirectory(In("R"));
    QFile::setPermissions(In("R/Locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(mLog.Contains("Unable to remove file: " + In("R/Locked/stuck.txt").toStdString()));
    EXPECT_TRUE(mLog.Contains("Unable to remove directory: "));
    EXPECT_FALSE(QFileInfo::exists(In("R/free.txt")));
    EXPECT_TRUE(QFileInfo::exists(In("R/Locked/stuck.txt")));
}

TEST_F(ArchiveManager, AvailableDiskSpace)
{
    EXPECT_GT(GetAvailableDiskSpace(mDir.path()), 0);
    EXPECT_GT(GetAvailableDiskSpace(In("not/yet/made")), 0); // answered by the nearest existing parent
    SyncFileSystem();
}
