#pragma once

class cScene;

// The show module that archives and restores the scenes of one target through the scene
// manager intermediate, which reports each fetch and each write back here.
class cSceneArchiverRestorer
{
public:
    virtual ~cSceneArchiverRestorer() = default;

    virtual void SceneReceived(const cScene& scene) = 0;
    virtual void GetScenesFailed() = 0;
    virtual void SceneSet() = 0;
    virtual void SetScenesFailed() = 0;
};
