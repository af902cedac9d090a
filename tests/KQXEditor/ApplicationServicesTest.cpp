#include "Common/Qt/FileLocations.h"
#include "Common/Qt/ProgramSettings.h"
#include "KQXEditor/Application.h"
#include "support/LogCapture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
const QByteArray kVersion("V1.72 - Rev. 44700");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

ino_t Inode(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Stands in for the desktop's file opener.
class cUrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> mOpened;
public slots:
    void Open(const QUrl& url) { mOpened << url; }
};
} // namespace

TEST(ApplicationServicesTest, FirmwareHistoryEndsAsThisVersion)
{
    QTemporaryDir dir;
    struct sCase
    {
        const char* mName;
        QByteArray mBefore; // null: no file
    };
    const sCase cases[] = {
        {"new", QByteArray()},
        {"older", QByteArray("V1.60 - Rev. 39000")},
        {"shorter", QByteArray("V1.7")},
        {"longer", kVersion + "trailing"},
        {"zero terminated", kVersion + QByteArray(1, '\0') + "junk"},
    };
    for (const sCase& c : cases)
    {
        const QString path = dir.path() + "/Persistent/" + c.mName + "/FirmwareHistory.dat";
        if (!c.mBefore.isNull())
        {
            QDir().mkpath(dir.path() + "/Persistent/" + c.mName);
            Write(path, c.mBefore);
        }
        cApplication::UpdateFirmwareHistory(path);
        EXPECT_EQ(kVersion, ReadAll(path)) << c.mName;
    }

    // A record of this version is left as it is.
    const QString current = dir.path() + "/current.dat";
    Write(current, kVersion);
    const ino_t before = Inode(current);
    cApplication::UpdateFirmwareHistory(current);
    EXPECT_EQ(before, Inode(current));
    EXPECT_EQ(kVersion, ReadAll(current));

    // A folder that cannot be made: the error line, and start-up goes on.
    cLogCapture log;
    Write(dir.path() + "/blocker", "x");
    cApplication::UpdateFirmwareHistory(dir.path() + "/blocker/FirmwareHistory.dat");
    EXPECT_TRUE(log.Contains("Couldn't open firmware history: "));
}

TEST(ApplicationServicesTest, AboutBoxTextStaysTheSame)
{
    EXPECT_EQ("About Mivra Maestrel", cApplication::AboutTitle());
    const QString text = cApplication::AboutText();
    EXPECT_TRUE(text.startsWith("Mivra Maestrel V1.72 - Rev. 44700\n\n")) << text.toStdString();
    EXPECT_GT(text.size(), QString("Mivra Maestrel V1.72 - Rev. 44700\n\n").size());
    EXPECT_EQ(text, cApplication::AboutText());
}

TEST(ApplicationServicesTest, HelpManualOpensAsLocalFileOrSaysItIsMissing)
{
    cUrlRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "Open");
    cApplication application;
    const QString path = cFileLocations::HelpManualFilePath();

    // Missing: the critical box names the path, nothing is opened.
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        {
            shown = box->windowTitle() + "|" + box->text();
            box->close();
        }
    });
    application.openHelpManual();
    EXPECT_EQ("Error|Help file does not exist" + path, shown);
    EXPECT_TRUE(recorder.mOpened.isEmpty());

    const bool madeFolder = !QDir(cFileLocations::HelpFolderPath()).exists();
    QDir().mkpath(cFileLocations::HelpFolderPath());
    Write(path, "%PDF");
    application.openHelpManual();
    QFile::remove(path);
    if (madeFolder)
        QDir().rmdir(cFileLocations::HelpFolderPath());
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(1, recorder.mOpened.size());
    EXPECT_EQ(QUrl::fromLocalFile(path), recorder.mOpened.front());
    EXPECT_EQ(path, recorder.mOpened.front().toLocalFile());
}

TEST(ApplicationServicesTest, SurfaceHostNameKeepsSixteenCharactersAndShutsDown)
{
    const QString path = cFileLocations::SurfaceHostNameFilePath(APP_TYPE_EDITOR);
    QFile::remove(path);
    cApplication application;
    EXPECT_EQ(0, application.GetSurfaceRole());

    application.SetSurfaceHostName("ABCDEFGHIJKLMNOPQRST");
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", application.GetSurfaceHostName());
    EXPECT_EQ(QByteArray("ABCDEFGHIJKLMNOP"), ReadAll(path));

    // A file that cannot be written: the error line, the name is still taken.
    QFile::remove(path);
    QDir().mkpath(path);
    cLogCapture log;
    application.SetSurfaceHostName("Stage");
    EXPECT_TRUE(log.Contains("Could not open file "));
    EXPECT_STREQ("Stage", application.GetSurfaceHostName());
    QDir().rmdir(path);
}

#include "ApplicationServicesTest.moc"
