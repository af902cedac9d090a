#pragma once

#include "KQXCommon/Surface/SceneManagement/SceneManagerIntermediateData.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"

#include <QDir>
#include <QString>

class cScene;
class cSceneCompressionHelper;
class cSceneManagerIntermediate;
class cSurface;

// The show module of one target's scenes (rack or surface): on store it fetches the live
// state and the 500 scenes one after another through the scene-manager intermediate, writes
// each into the show's "Scenes" folder and has it packed on the helper's thread; on recall it
// reads them back one at a time and hands each to the intermediate to be stored.
// Archive, Restore and the four reports run on the syscall thread.
class cSceneArchiverRestorer : public cArchiverRestorerBase
{
public:
    using eSceneDataTarget = cSceneManagerIntermediateData::eSceneDataTarget;

    static constexpr UWORD NUMBER_OF_SCENES = 500;
    static constexpr UWORD LIVE_STATE_SCENE = 0xFFFE;

    // Takes the intermediate of the application's surface core.
    cSceneArchiverRestorer(eSceneDataTarget target, cSurface& surface);
    cSceneArchiverRestorer(eSceneDataTarget target, cSceneManagerIntermediate* intermediate);
    ~cSceneArchiverRestorer() override;
    cSceneArchiverRestorer(const cSceneArchiverRestorer&) = delete;
    cSceneArchiverRestorer& operator=(const cSceneArchiverRestorer&) = delete;

    bool IsArchiveComplete() override;
    bool IsRestoreComplete() override;
    UWORD GetProgressSteps() override;
    UWORD GetArchiveProgress() override;
    UWORD GetRestoreProgress() override;
    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;
    bool TakesPartInPartialRecall() override;
    // A scene that could not be fetched, written or packed: the show would lack it.
    bool HasArchiveFailed() override;

    // The intermediate's reports while this module is registered for its target.
    virtual void SceneReceived(const cScene& scene);
    virtual void GetScenesFailed();
    virtual void SceneSet();
    virtual void SetScenesFailed();

    QString GetSceneFileName(UWORD sceneNumber) const;
    QString GetScenesFolderPath() const;

    cSceneCompressionHelper* GetCompressionHelper() const { return mCompressionHelper; }

protected:
    // The exchanges with the intermediate.
    virtual void GetScene();
    virtual void SetScene();
    virtual void RegisterWithIntermediate(bool registered);

    bool SaveScene(QString fileName, const cScene& scene);
    bool LoadScene(QString fileName);
    void RestoreLiveStateScene();

    cScene* GetWorkingScene() const { return mScene; }
    eSceneDataTarget GetSceneDataTarget() const { return mSceneDataTarget; }
    UWORD GetRestoreSetSceneNumber() const { return mRestoreSetSceneNumber; }
    UWORD GetArchiveSceneNumber() const { return mArchiveSceneNumber; }

private:
    // Unpacks the scene file's packed form beside it, taking nothing but that one file.
    bool UnpackScene(const QString& archivePath, const QString& fileName);
    QString GetUnitWord() const;

    cSceneManagerIntermediate* mSceneManagerIntermediate;
    eSceneDataTarget mSceneDataTarget;
    cSceneCompressionHelper* mCompressionHelper;
    QDir mShowDir;
    UWORD mArchiveSceneNumber = 0;
    UWORD mRestoreSetSceneNumber = 0;
    UWORD mRestoreLoadSceneNumber = 0;
    bool mRestoreFinished = false;
    cScene* mScene = nullptr;
    int mSceneNumberWidth;
    // Set on the syscall thread; the helper keeps its own record of failed packs.
    bool mArchiveFailed = false;
    bool mRegistered = false;
    bool mReceiving = false;
    bool mAbortPending = false;
};
