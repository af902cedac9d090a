#include "Surface/Core/ShowManagement/SceneArchiverRestorer.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/ArchiveManager.h"
#include "KQXCommon/StageBoxScene.h"
#include "KQXCommon/SurfaceScene.h"
#include "Surface/Core/SceneManagerIntermediate.h"
#include "Surface/Core/ShowManagement/SceneCompressionHelper.h"
#include "Surface/Core/Surface.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace
{
// A file of its own, not a link to one elsewhere.
bool IsRegularFile(const QString& path)
{
    struct stat info;
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}
} // namespace

cSceneArchiverRestorer::cSceneArchiverRestorer(eSceneDataTarget target, cSceneManagerIntermediate* intermediate)
    : mSceneManagerIntermediate(intermediate)
    , mSceneDataTarget(target)
    , mCompressionHelper(new cSceneCompressionHelper())
    , mSceneNumberWidth(QString::number(NUMBER_OF_SCENES).length())
{
    if (target == cSceneManagerIntermediateData::STAGEBOX_TARGET)
        mScene = new cStageBoxScene();
    else if (target == cSceneManagerIntermediateData::SURFACE_TARGET)
        mScene = new cSurfaceScene();
    else
        LogError(JX_HERE, "Unhandled Unit Type");
}

cSceneArchiverRestorer::~cSceneArchiverRestorer()
{
    // The intermediate must not report to a module that is gone.
    if (mRegistered && mSceneManagerIntermediate != nullptr)
        mSceneManagerIntermediate->SetSceneArchiverRestorer(mSceneDataTarget, nullptr);
    delete mCompressionHelper;
    delete mScene;
}

bool cSceneArchiverRestorer::IsArchiveComplete()
{
    return mCompressionHelper->GetCompressedSceneCount() == cSceneCompressionHelper::NUMBER_OF_SCENE_FILES;
}

bool cSceneArchiverRestorer::IsRestoreComplete()
{
    return mRestoreFinished;
}

UWORD cSceneArchiverRestorer::GetProgressSteps()
{
    return NUMBER_OF_SCENES + 1;
}

UWORD cSceneArchiverRestorer::GetArchiveProgress()
{
    return mArchiveSceneNumber == LIVE_STATE_SCENE ? 1 : mArchiveSceneNumber + 1;
}

UWORD cSceneArchiverRestorer::GetRestoreProgress()
{
    return mRestoreSetSceneNumber == LIVE_STATE_SCENE ? NUMBER_OF_SCENES + 1 : mRestoreSetSceneNumber;
}

bool cSceneArchiverRestorer::TakesPartInPartialRecall()
{
    return mSceneDataTarget == cSceneManagerIntermediateData::SURFACE_TARGET;
}

bool cSceneArchiverRestorer::HasArchiveFailed()
{
    return mArchiveFailed || mCompressionHelper->HasCompressionFailed();
}

QString cSceneArchiverRestorer::GetUnitWord() const
{
    if (mSceneDataTarget == cSceneManagerIntermediateData::STAGEBOX_TARGET)
        return QStringLiteral("StageBox");
    if (mSceneDataTarget == cSceneManagerIntermediateData::SURFACE_TARGET)
        return QStringLiteral("Surface");
    LogError(JX_HERE, "Unhandled Unit Type");
    return QString();
}

QString cSceneArchiverRestorer::GetScenesFolderPath() const
{
    return mShowDir.absolutePath() + QDir::separator() + QStringLiteral("Scenes");
}

QString cSceneArchiverRestorer::GetSceneFileName(UWORD sceneNumber) const
{
    return GetScenesFolderPath() + QDir::separator() + GetUnitWord()
           + QStringLiteral("Scene%1.dat").arg(static_cast<int>(sceneNumber) + 1, mSceneNumberWidth, 10, QChar('0'));
}

void cSceneArchiverRestorer::Archive(QDir showFolder)
{
    mShowDir = showFolder;
    mArchiveFailed = false;
    mCompressionHelper->Reset();
    if (mScene == nullptr)
    {
        // No scenes of this kind: nothing to fetch, and nothing to wait for.
        mArchiveFailed = true;
        mArchiveSceneNumber = NUMBER_OF_SCENES;
        emit mCompressionHelper->AbortSceneCompression();
        return;
    }
    RegisterWithIntermediate(true);
    const QString folder = GetScenesFolderPath();
    if (!QDir().mkpath(folder))
        LogError(JX_HERE, "Could not create directory %s", qPrintable(folder));
    mArchiveSceneNumber = LIVE_STATE_SCENE;
    GetScene();
}

void cSceneArchiverRestorer::SceneReceived(const cScene& scene)
{
    // A fetch refused at once ends the store only after this scene is queued for packing,
    // so that a complete archive has nothing still being written.
    mReceiving = true;
    const UWORD received = mArchiveSceneNumber;
    if (received == LIVE_STATE_SCENE)
    {
        mArchiveSceneNumber = 0;
        GetScene();
    }
    else if (received < NUMBER_OF_SCENES)
    {
        mArchiveSceneNumber = received + 1;
        if (mArchiveSceneNumber < NUMBER_OF_SCENES)
            GetScene();
    }
    else
    {
        mReceiving = false;
        return; // all scenes are in: a late report changes nothing
    }

    const QString fileName = GetSceneFileName(received);
    if (SaveScene(fileName, scene))
    {
        emit mCompressionHelper->CompressScene(fileName);
    }
    else
    {
        // Counted as handled so that the archive ends; the show store learns it failed.
        mArchiveFailed = true;
        emit mCompressionHelper->SkipSceneCompression();
    }

    if (mArchiveSceneNumber == NUMBER_OF_SCENES)
        RegisterWithIntermediate(false);
    mReceiving = false;
    if (mAbortPending)
    {
        mAbortPending = false;
        emit mCompressionHelper->AbortSceneCompression();
    }
}

bool cSceneArchiverRestorer::SaveScene(QString fileName, const cScene& scene)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        LogError(JX_HERE, "Could not open file %s", qPrintable(fileName));
        return false;
    }
    scene.Write(file);
    if (!file.commit())
    {
        LogError(JX_HERE, "Could not write to file %s", qPrintable(fileName));
        return false;
    }
    return true;
}

void cSceneArchiverRestorer::GetScenesFailed()
{
    LogError(JX_HERE, "GetScenesFailed");
    mArchiveFailed = true;
    RegisterWithIntermediate(false);
    if (mReceiving)
        mAbortPending = true;
    else
        emit mCompressionHelper->AbortSceneCompression();
}

void cSceneArchiverRestorer::Restore(QDir showFolder, UBYTE)
{
    mShowDir = showFolder;
    mRestoreLoadSceneNumber = 0;
    mRestoreSetSceneNumber = 0;
    mRestoreFinished = false;
    if (mScene == nullptr)
    {
        mRestoreFinished = true;
        return;
    }
    RegisterWithIntermediate(true);
    if (!LoadScene(GetSceneFileName(0)))
        return;
    SetScene();
    mRestoreLoadSceneNumber = 1;
    LoadScene(GetSceneFileName(1));
}

void cSceneArchiverRestorer::SceneSet()
{
    if (mRestoreFinished)
        return;
    const UWORD stored = mRestoreSetSceneNumber;
    if (stored < NUMBER_OF_SCENES - 1)
    {
        mRestoreSetSceneNumber = stored + 1;
        SetScene();
        ++mRestoreLoadSceneNumber;
        if (mRestoreLoadSceneNumber < NUMBER_OF_SCENES)
            LoadScene(GetSceneFileName(mRestoreLoadSceneNumber));
    }
    else if (stored == NUMBER_OF_SCENES - 1)
    {
        mRestoreSetSceneNumber = NUMBER_OF_SCENES;
        RestoreLiveStateScene();
    }
    else if (stored == LIVE_STATE_SCENE)
    {
        RegisterWithIntermediate(false);
        mRestoreFinished = true;
    }
}

void cSceneArchiverRestorer::RestoreLiveStateScene()
{
    mRestoreSetSceneNumber = LIVE_STATE_SCENE;
    if (LoadScene(GetSceneFileName(LIVE_STATE_SCENE)))
        SetScene();
}

void cSceneArchiverRestorer::SetScenesFailed()
{
    LogError(JX_HERE, "Set Scenes Failed");
    RegisterWithIntermediate(false);
    mRestoreFinished = true;
}

bool cSceneArchiverRestorer::UnpackScene(const QString& archivePath, const QString& fileName)
{
    // Unpacked into a folder of its own first: whatever else the archive holds, or leaves
    // behind when it fails, goes with that folder.
    QTemporaryDir unpackFolder(GetScenesFolderPath() + QDir::separator() + QStringLiteral("Unpack-XXXXXX"));
    if (!unpackFolder.isValid())
    {
        LogError(JX_HERE, "Could not create directory %s", qPrintable(unpackFolder.path()));
        return false;
    }
    const QString entryName = QFileInfo(fileName).fileName();
    const QString unpacked = unpackFolder.path() + QDir::separator() + entryName;
    const bool extracted = cArchiveManager::Extract(archivePath, unpackFolder.path());
    const QStringList content =
        QDir(unpackFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (!extracted || content != QStringList{entryName} || !IsRegularFile(unpacked))
    {
        LogError(JX_HERE, "Scene archive %s does not hold the scene file alone", qPrintable(archivePath));
        return false;
    }
    QFile::remove(fileName);
    if (!QFile::rename(unpacked, fileName))
    {
        LogError(JX_HERE, "Could not open file %s", qPrintable(fileName));
        return false;
    }
    return true;
}

bool cSceneArchiverRestorer::LoadScene(QString fileName)
{
    if (mRestoreFinished)
        return false;

    QString archivePath = fileName;
    archivePath.chop(QStringLiteral(".dat").length());
    archivePath += '.' + cArchiveManager::GetFileExtension(cArchiveManager::COMPRESSION_GZIP);
    if (QFileInfo::exists(archivePath))
    {
        const bool unpacked = UnpackScene(archivePath, fileName);
        QFile::remove(archivePath);
        // Only the file just checked, and never through a link: reading and writing for us.
        if (unpacked && IsRegularFile(fileName)
            && !QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                                    | QFile::WriteUser))
            LogError(JX_HERE, "Could not set permissions for file %s", qPrintable(fileName));
    }

    // Nothing of the scene before may end up under this number.
    mScene->FullClear();
    QFile file(fileName);
    if (!IsRegularFile(fileName) || !file.open(QIODevice::ReadOnly))
    {
        LogError(JX_HERE, "Could not open file %s", qPrintable(fileName));
        SetScenesFailed();
        return false;
    }
    if (!mScene->Read(file))
    {
        LogError(JX_HERE, "Scene file %s could not be read: an empty scene is stored in its place",
                 qPrintable(fileName));
        mScene->FullClear();
    }
    file.close();
    QFile::remove(fileName);
    return true;
}

cSceneArchiverRestorer::cSceneArchiverRestorer(eSceneDataTarget target, cSurface& surface)
    : cSceneArchiverRestorer(target, surface.GetSceneManagerIntermediate())
{
}

void cSceneArchiverRestorer::RegisterWithIntermediate(bool registered)
{
    mRegistered = registered;
    if (mSceneManagerIntermediate != nullptr)
        mSceneManagerIntermediate->SetSceneArchiverRestorer(mSceneDataTarget, registered ? this : nullptr);
}

void cSceneArchiverRestorer::GetScene()
{
    if (mSceneManagerIntermediate == nullptr)
    {
        // Without the surface core's intermediate no scene ever comes: end the store now.
        GetScenesFailed();
        return;
    }
    if (mSceneDataTarget == cSceneManagerIntermediateData::STAGEBOX_TARGET)
        mSceneManagerIntermediate->GetStageBoxScene(mArchiveSceneNumber);
    else if (mSceneDataTarget == cSceneManagerIntermediateData::SURFACE_TARGET)
        mSceneManagerIntermediate->GetSurfaceScene(mArchiveSceneNumber);
    else
        LogError(JX_HERE, "Unhandled Unit Type");
}

void cSceneArchiverRestorer::SetScene()
{
    if (mSceneManagerIntermediate == nullptr)
    {
        SetScenesFailed();
        return;
    }
    if (mSceneDataTarget == cSceneManagerIntermediateData::STAGEBOX_TARGET)
        mSceneManagerIntermediate->SetStageBoxScene(mRestoreSetSceneNumber, static_cast<const cStageBoxScene&>(*mScene));
    else if (mSceneDataTarget == cSceneManagerIntermediateData::SURFACE_TARGET)
        mSceneManagerIntermediate->SetSurfaceScene(mRestoreSetSceneNumber, static_cast<const cSurfaceScene&>(*mScene));
    else
        LogError(JX_HERE, "Unhandled Unit Type");
}
