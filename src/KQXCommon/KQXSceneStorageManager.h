#pragma once

#include "KQXCommon/SceneStorageManagerBase.h"

#include <QString>

class QIODevice;

// Scene files in the program's data folders: one file per scene, "Scene <n + 1>.dat".
class cKQXSceneStorageManager : public cSceneStorageManagerBase
{
public:
    enum eStorageLocation : UBYTE
    {
        SURFACE_SCENES = 0,  // the surface scene manager's
        STAGEBOX_SCENES = 1, // the rack scene manager's
        SHOW_SCENES = 2,     // the scenes of a show being imported
    };

    // Takes the folder of the location and creates it when it is missing.
    explicit cKQXSceneStorageManager(eStorageLocation location);
    cKQXSceneStorageManager(const cKQXSceneStorageManager&) = delete;
    cKQXSceneStorageManager& operator=(const cKQXSceneStorageManager&) = delete;

    // Writes scenes 0..499, 501 and the clipboard 0xFFFC, through a temporary file that
    // replaces the scene's file only once all of it is written: a failed save leaves the
    // previous file as it was. The other working scenes live in memory and are not written.
    bool SaveScene(UWORD sceneNumber, const cScene& scene) override;
    // A missing file clears the scene (its recall filter stays) and answers false.
    bool LoadScene(UWORD sceneNumber, cScene& scene) override;
    // A missing file clears the header and answers false.
    bool LoadSceneHeader(UWORD sceneNumber, cSceneHeader& header) override;
    // The scene version and the header of an open scene file.
    bool LoadSceneHeader(UWORD sceneNumber, QIODevice& device, cSceneHeader& header);
    void DeleteScene(UWORD sceneNumber) override;

    // The folder, ending with the separator; empty for an unknown location.
    const QString& GetFolderPath() const { return mFolderPath; }
    QString GetSceneFilePath(UWORD sceneNumber) const;

private:
    QString mFolderPath;
};
