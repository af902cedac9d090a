// The packing of scene files on the helper's thread, asked for from another thread.
#include "Surface/Core/ShowManagement/SceneCompressionHelper.h"

#include "KQXCommon/ArchiveManager.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

namespace
{
void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

class SceneCompressionHelperTest : public ::testing::Test
{
protected:
    QString In(const QString& name) const { return mDir.path() + "/" + name; }
    QTemporaryDir mDir;
    cLogCapture mLog;
    cSceneCompressionHelper mHelper;
};
} // namespace

TEST_F(SceneCompressionHelperTest, PacksInOrderOnItsOwnThreadThenAbortEndsTheCount)
{
    for (int i = 1; i <= 3; ++i)
        WriteFile(In(QString("SurfaceScene00%1.dat").arg(i)), QByteArray(500, char('a' + i)));
    std::thread syscall([this] {
        for (int i = 1; i <= 3; ++i)
            emit mHelper.CompressScene(In(QString("SurfaceScene00%1.dat").arg(i)));
        emit mHelper.AbortSceneCompression();
    });
    syscall.join();
    // Queued: nothing runs until the owning thread takes its events.
    EXPECT_EQ(0, mHelper.GetCompressedSceneCount());
    ASSERT_TRUE(WaitFor([this] { return mHelper.GetCompressedSceneCount() == 501; }));
    for (int i = 1; i <= 3; ++i)
    {
        EXPECT_FALSE(QFileInfo::exists(In(QString("SurfaceScene00%1.dat").arg(i))));
        EXPECT_EQ(cArchiveManager::GetFileList(In(QString("SurfaceScene00%1.tar.gz").arg(i))),
                  QStringList{QString("SurfaceScene00%1.dat").arg(i)});
    }
    EXPECT_FALSE(mHelper.HasCompressionFailed());
}

TEST_F(SceneCompressionHelperTest, MissingUnwrittenAndUnpackableFilesCountAsHandledAndFailed)
{
    emit mHelper.CompressScene(In("Gone.dat"));
    ASSERT_TRUE(WaitFor([this] { return mHelper.GetCompressedSceneCount() == 1; }));
    EXPECT_TRUE(mLog.Contains("File not found: " + In("Gone.dat").toStdString()));
    EXPECT_TRUE(mHelper.HasCompressionFailed());

    mHelper.Reset();
    EXPECT_FALSE(mHelper.HasCompressionFailed());
    emit mHelper.SkipSceneCompression();
    ASSERT_TRUE(WaitFor([this] { return mHelper.GetCompressedSceneCount() == 1; }));
    EXPECT_TRUE(mHelper.HasCompressionFailed());

    // The packed form cannot be written (its temporary name is taken by a folder): the plain
    // file stays to be restored from.
    mHelper.Reset();
    WriteFile(In("StageBoxScene001.dat"), "scene");
    QDir().mkpath(In("StageBoxScene001.tar.gz.part"));
    emit mHelper.CompressScene(In("StageBoxScene001.dat"));
    ASSERT_TRUE(WaitFor([this] { return mHelper.GetCompressedSceneCount() == 1; }));
    EXPECT_TRUE(mHelper.HasCompressionFailed());
    EXPECT_TRUE(QFileInfo::exists(In("StageBoxScene001.dat")));
    EXPECT_FALSE(QFileInfo::exists(In("StageBoxScene001.tar.gz")));
}
