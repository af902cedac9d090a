// The small services of the application: about box, help manual, the record of the last
// version that started, the surface host name and the surface's role.
#include "KQXEditor/Application.h"

#include "Common/Qt/FileLocations.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/SurfaceRoleManager.h"
#include "Surface/Core/Surface.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QUrl>
#include <cstring>

namespace
{
constexpr const char* kProductName = "Mivra Maestrel";
constexpr int kSurfaceHostNameLength = 16;

bool MakeFolderOf(const QString& path)
{
    return QDir().mkpath(QFileInfo(path).absolutePath());
}
} // namespace

QString cApplication::AboutTitle()
{
    static const QString title = QStringLiteral("About ") + QLatin1String(kProductName);
    return title;
}

QString cApplication::AboutText()
{
    static const QString text = QLatin1String(kProductName) + QLatin1Char(' ') + QLatin1String(VERSION_TEXT) +
                                QStringLiteral("\n\nCopyright (C) Corvane. All rights reserved.");
    return text;
}

void cApplication::openAboutDialog()
{
    QMessageBox::about(nullptr, AboutTitle(), AboutText());
}

void cApplication::openHelpManual()
{
    const QString path = cFileLocations::HelpManualFilePath();
    // A URL built from the path's text would misread '#', '?' or '%' in folder names.
    const QUrl url = QUrl::fromLocalFile(path);
    if (QFileInfo::exists(url.toLocalFile()))
        QDesktopServices::openUrl(url);
    else
        QMessageBox::critical(nullptr, QStringLiteral("Error"), QStringLiteral("Help file does not exist") + path,
                              QMessageBox::Ok);
}

void cApplication::CheckFirmwareVersionCompatibility()
{
    UpdateFirmwareHistory(cFileLocations::FirmwareHistoryFilePath(mAppType));
}

void cApplication::UpdateFirmwareHistory(const QString& path)
{
    MakeFolderOf(path);
    const QByteArray version(VERSION_TEXT);
    QFile file(path);
    if (file.exists())
    {
        if (!file.open(QIODevice::ReadOnly))
        {
            LogError(JX_HERE, "Couldn't open firmware history: %s", qPrintable(file.errorString()));
            return;
        }
        // The file holds the version text and nothing else; anything more is rewritten too.
        if (file.readAll() == version)
            return;
        file.close();
    }
    // Replaced in one step, so a crash mid-write leaves the old record, never a torn one.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
    {
        LogError(JX_HERE, "Couldn't open firmware history: %s", qPrintable(out.errorString()));
        return;
    }
    out.write(version);
    if (!out.commit())
        LogError(JX_HERE, "Couldn't open firmware history: %s", qPrintable(out.errorString()));
}

void cApplication::SetSurfaceHostName(const char* name)
{
    std::memset(mSurfaceHostName, 0, sizeof(mSurfaceHostName));
    if (name != nullptr)
        std::strncpy(mSurfaceHostName, name, kSurfaceHostNameLength);
    mSurfaceHostName[kSurfaceHostNameLength] = '\0';
    WriteSurfaceHostNameToFile();
    RequestSafeShutdown(true);
}

void cApplication::WriteSurfaceHostNameToFile()
{
    const QString path = cFileLocations::SurfaceHostNameFilePath(mAppType);
    MakeFolderOf(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    {
        LogError(JX_HERE, "Could not open file %s", qPrintable(path));
        return;
    }
    file.write(mSurfaceHostName);
    if (!file.commit())
        LogError(JX_HERE, "Could not open file %s", qPrintable(path));
}

UBYTE cApplication::GetSurfaceRole()
{
    const cSurfaceRoleManager* roles = GetSurfaceRoleManager();
    return roles != nullptr ? roles->GetCurrentRole() : 0;
}

cSurfaceRoleManager* cApplication::GetSurfaceRoleManager()
{
    return mSurface != nullptr ? mSurface->GetSurfaceRoleManager() : nullptr;
}
