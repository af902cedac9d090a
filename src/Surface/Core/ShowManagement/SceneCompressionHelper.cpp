#include "Surface/Core/ShowManagement/SceneCompressionHelper.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/ArchiveManager.h"

#include <QFile>
#include <QFileInfo>

cSceneCompressionHelper::cSceneCompressionHelper(QObject* parent)
    : QObject(parent)
{
    connect(this, &cSceneCompressionHelper::CompressScene, this, &cSceneCompressionHelper::PerformSceneCompression,
            Qt::QueuedConnection);
    connect(this, &cSceneCompressionHelper::AbortSceneCompression, this,
            &cSceneCompressionHelper::SceneCompressionAborted, Qt::QueuedConnection);
    connect(this, &cSceneCompressionHelper::SkipSceneCompression, this,
            &cSceneCompressionHelper::SceneCompressionSkipped, Qt::QueuedConnection);
}

void cSceneCompressionHelper::Reset()
{
    mCompressionFailed = false;
    mCompressedSceneCount = 0;
}

void cSceneCompressionHelper::PerformSceneCompression(QString fileName)
{
    if (QFileInfo::exists(fileName))
    {
        // The plain file goes only once its packed form is whole; otherwise it stays and
        // is read on restore in place of the archive.
        if (cArchiveManager::ArchiveFile(fileName, cArchiveManager::COMPRESSION_GZIP))
            QFile::remove(fileName);
        else
            mCompressionFailed = true;
    }
    else
    {
        LogError(JX_HERE, "File not found: %s", qPrintable(fileName));
        mCompressionFailed = true;
    }
    CountHandled();
}

void cSceneCompressionHelper::SceneCompressionAborted()
{
    mCompressedSceneCount = NUMBER_OF_SCENE_FILES;
}

void cSceneCompressionHelper::SceneCompressionSkipped()
{
    mCompressionFailed = true;
    CountHandled();
}

void cSceneCompressionHelper::CountHandled()
{
    // A file queued after an abort (the intermediate may refuse the next fetch while the
    // scene before is still being written) is packed but does not count past the end.
    if (mCompressedSceneCount < NUMBER_OF_SCENE_FILES)
        ++mCompressedSceneCount;
}
