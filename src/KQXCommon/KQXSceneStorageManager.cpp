#include "KQXCommon/KQXSceneStorageManager.h"

#include "Common/Qt/FileLocations.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/Scene.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace
{
bool IsStoredNumber(UWORD sceneNumber)
{
    return sceneNumber < 500 || sceneNumber == 501 || sceneNumber == 0xFFFC;
}

// The preview backup, update snapshot, undo snapshot and live state never go to disk.
bool IsWorkingNumber(UWORD sceneNumber)
{
    return sceneNumber == 0xFFFA || sceneNumber == 0xFFFB || sceneNumber == 0xFFFD || sceneNumber == 0xFFFE;
}

QByteArray Text(const QString& text)
{
    return text.toLocal8Bit();
}
} // namespace

cKQXSceneStorageManager::cKQXSceneStorageManager(eStorageLocation location)
{
    switch (location)
    {
    case SURFACE_SCENES: mFolderPath = cFileLocations::SurfaceScenesFolderPath(); break;
    case STAGEBOX_SCENES: mFolderPath = cFileLocations::StageBoxScenesFolderPath(); break;
    case SHOW_SCENES: mFolderPath = cFileLocations::ShowScenesFolderPath(); break;
    default: LogError(JX_HERE, "Unknown scene storage location"); return;
    }
    if (!QDir().mkpath(mFolderPath))
        LogError(JX_HERE, "Unable to create path %s", Text(mFolderPath).constData());
}

QString cKQXSceneStorageManager::GetSceneFilePath(UWORD sceneNumber) const
{
    return mFolderPath + "Scene " + QString::number(sceneNumber + 1) + ".dat";
}

bool cKQXSceneStorageManager::SaveScene(UWORD sceneNumber, const cScene& scene)
{
    if (!IsStoredNumber(sceneNumber))
    {
        if (!IsWorkingNumber(sceneNumber))
            LogError(JX_HERE, "SaveScene called with unhandled scene number: %d", sceneNumber + 1);
        return false;
    }
    const QString folder = QDir(mFolderPath).absolutePath();
    if (mFolderPath.isEmpty() || !QDir().mkpath(folder))
    {
        LogError(JX_HERE, "Unable to create path %s", Text(folder).constData());
        return false;
    }
    const QString path = GetSceneFilePath(sceneNumber);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
    {
        LogError(JX_HERE, "Could not open file %s", Text(path).constData());
        return false;
    }
    const bool written = scene.Write(file);
    if (!written)
        file.cancelWriting();
    if (!file.commit() || !written)
    {
        LogError(JX_HERE, "Could not write file %s", Text(path).constData());
        return false;
    }
    return true;
}

bool cKQXSceneStorageManager::LoadScene(UWORD sceneNumber, cScene& scene)
{
    const QString path = GetSceneFilePath(sceneNumber);
    if (mFolderPath.isEmpty() || !QFile::exists(path))
    {
        // An unstored scene is empty, its recall filter too: whatever the buffer held
        // before belongs to another scene.
        scene.FullClear();
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        LogError(JX_HERE, "Could not open file %s", Text(path).constData());
        return false;
    }
    return scene.Read(file);
}

bool cKQXSceneStorageManager::LoadSceneHeader(UWORD sceneNumber, cSceneHeader& header)
{
    const QString path = GetSceneFilePath(sceneNumber);
    if (mFolderPath.isEmpty() || !QFile::exists(path))
    {
        header.Clear();
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        LogError(JX_HERE, "Could not open file %s", Text(path).constData());
        return false;
    }
    return LoadSceneHeader(sceneNumber, file, header);
}

bool cKQXSceneStorageManager::LoadSceneHeader(UWORD sceneNumber, QIODevice& device, cSceneHeader& header)
{
    char version = 0;
    if (device.read(&version, 1) != 1 || static_cast<UBYTE>(version) != cScene::STREAM_VERSION)
    {
        LogError(JX_HERE, "Invalid Scene Version: %d, Num: %d", static_cast<UBYTE>(version), sceneNumber + 1);
        header.Clear();
        return false;
    }
    return header.Read(device);
}

void cKQXSceneStorageManager::DeleteScene(UWORD sceneNumber)
{
    const QString path = GetSceneFilePath(sceneNumber);
    if (mFolderPath.isEmpty() || !QFile::exists(path))
        return;
    if (!QFile::remove(path))
        LogError(JX_HERE, "Failed to delete file %s", Text(path).constData());
}
