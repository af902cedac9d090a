#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/Surface/SurfaceSceneSafesOrRecallFilter.h"
#include "KQXCommon/SurfaceUserRoleInterface.h"

#include <string>

class cApplicationBase;
class cKQXSceneStorageManager;
class cKQXSurfaceSceneManager;
class cNonVolatileStorageManager;
class cSceneManagerIntermediate;
class cSurfaceRoleManager;

// The control surface's core: creates, owns and tears down the surface's objects, links them
// to the rack once the rack is known, and takes the notices its scene manager gives it. On a
// PC nothing is opened; the surface runs as a pure parameter model.
class cSurface : public cSurfaceUserRoleInterface
{
public:
    static constexpr qint64 MEMORY_FILE_SIZE = 0x80000;
    static constexpr int OPTION_CARD_SLOTS = 2;

    // Stage one: every object that needs nothing of the rack. Runs on the GUI thread before
    // the dispatch thread starts; the caller holds the registry lock.
    explicit cSurface(cApplicationBase* application);
    virtual ~cSurface();
    cSurface(const cSurface&) = delete;
    cSurface& operator=(const cSurface&) = delete;

    // Stage two, once the rack's discovery object is ready: the links to the rack's objects.
    // Runs once per surface; later calls do nothing.
    void InitialiseStageBoxObjects(const char* rackNamePrefix);

    cApplicationBase* GetApplication() const { return mApplication; }
    cNonVolatileStorageManager* GetNonVolatileStorage() const { return mStorage; }
    cKQXSceneStorageManager* GetSceneStorageManager() const { return mSceneStorageManager; }
    cKQXSurfaceSceneManager* GetSceneManager() const { return mSceneManager; }
    cSurfaceRoleManager* GetSurfaceRoleManager() const { return mRoleManager; }
    // May be null.
    cSceneManagerIntermediate* GetSceneManagerIntermediate() const { return mSceneManagerIntermediate; }

    // The role the surface works in now; 0 without a role manager.
    UBYTE GetCurrentRole() const;

    // The net object of the card in an option-card slot (0 or 1), empty when the slot has
    // none. The card drivers name it once they know their card.
    const std::string& GetOptionCardObjectName(int slot) const;
    void SetOptionCardObjectName(int slot, const char* name);

    // From the scene manager, on the dispatch thread. The recalled scene's filter joins the
    // safes in force for the recall.
    void ApplySceneSafes(const cSurfaceSceneSafesOrRecallFilter& filter, UBYTE role);
    const cSurfaceSceneSafesOrRecallFilter& GetWorkingSceneSafes() const { return mWorkingSceneSafes; }
    void SetPreviewMode(bool on) { mPreviewMode = on; }
    bool IsPreviewMode() const { return mPreviewMode; }
    // The scope of a manual scene update, for the objects that filter their own updates.
    void SetMIDIStripSceneUpdateFilters(const cSurfaceSceneSafesOrRecallFilter& scope);
    const cSurfaceSceneSafesOrRecallFilter& GetSceneUpdateFilters() const { return mSceneUpdateFilters; }

    // What the surface's user and role objects tell the core.
    void SetUserLocked(bool locked) override { mUserLocked = locked; }
    bool IsUserLocked() const { return mUserLocked; }
    void CurrentUserChanged() override {}
    void CurrentRoleChanged() override;
    void CurrentRoleProfileChanged() override;

private:
    void QueueSceneManagerLinks(const char* rackNamePrefix);

    cApplicationBase* mApplication;
    cNonVolatileStorageManager* mStorage = nullptr;
    cKQXSceneStorageManager* mSceneStorageManager = nullptr;
    cKQXSurfaceSceneManager* mSceneManager = nullptr;
    cSurfaceRoleManager* mRoleManager = nullptr;
    // Created after the role manager and given its current role.
    cSceneManagerIntermediate* mSceneManagerIntermediate = nullptr;
    cSurfaceSceneSafesOrRecallFilter mWorkingSceneSafes;
    cSurfaceSceneSafesOrRecallFilter mSceneUpdateFilters;
    std::string mOptionCardObjectNames[OPTION_CARD_SLOTS];
    bool mPreviewMode = false;
    bool mUserLocked = false;
    bool mStageTwoDone = false;
};
