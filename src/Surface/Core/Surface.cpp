#include "Surface/Core/Surface.h"

#include "Common/Qt/FileLocations.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/SysBuild.h"
#include "KQXCommon/KQXSceneStorageManager.h"
#include "KQXCommon/SceneManager.h"
#include "KQXCommon/SurfaceRoleManager.h"
#include "Surface/Core/KQXSurfaceSceneManager.h"

#include <cstdio>

cSurface::cSurface(cApplicationBase* application)
    : mApplication(application)
{
    // Every object that takes the storage allocates its slots as it is built: this order is
    // the layout of the surface memory file.
    mStorage = new cNonVolatileStorageManager(cFileLocations::SurfaceSRAMFilePath(), MEMORY_FILE_SIZE, false, true);
    mSceneStorageManager = new cKQXSceneStorageManager(cKQXSceneStorageManager::SURFACE_SCENES);
    mSceneManager = new cKQXSurfaceSceneManager("Surface Scene Manager", this, mSceneStorageManager);
    mRoleManager = new cSurfaceRoleManager(this, mStorage);
    // The scene-manager intermediate comes here (with the storage), followed by its current
    // role from the role manager.
}

cSurface::~cSurface()
{
    delete mSceneManager;
    mSceneManager = nullptr;
    delete mSceneStorageManager;
    mSceneStorageManager = nullptr;
    // The intermediate goes here, before the role manager it asks.
    delete mRoleManager;
    mRoleManager = nullptr;
    delete mStorage;
    mStorage = nullptr;
}

void cSurface::InitialiseStageBoxObjects(const char* rackNamePrefix)
{
    if (mStageTwoDone)
        return;
    mStageTwoDone = true;
    const char* prefix = rackNamePrefix != nullptr ? rackNamePrefix : "";
    // The role manager links to its role's profile once the rack's role manager answers a
    // new subscriber with it.
    if (mRoleManager != nullptr)
        mRoleManager->SetRackNamePrefix(prefix);
    QueueSceneManagerLinks(prefix);
}

void cSurface::QueueSceneManagerLinks(const char* rackNamePrefix)
{
    // Every rack recall also recalls the surface scene of the same number; the plain recalls
    // go both ways, the embedded ones only from the rack.
    char rack[64];
    std::snprintf(rack, sizeof rack, "%sStageBox Scene Manager", rackNamePrefix);
    for (UWORD role = 0; role < cSceneManager::NUMBER_OF_ROLES; ++role)
    {
        const UWORD recall = static_cast<UWORD>(cSceneManager::P_RECALL_SCENE + role);
        const UWORD embedded = static_cast<UWORD>(cSceneManager::P_EMBEDDED_RECALL_SCENE + role);
        QueueParameterLink(rack, recall, "Surface Scene Manager", recall, true, false, false);
        QueueParameterLink(rack, embedded, "Surface Scene Manager", embedded, false, false, false);
    }
}

UBYTE cSurface::GetCurrentRole() const
{
    return mRoleManager != nullptr ? mRoleManager->GetCurrentRole() : 0;
}

const std::string& cSurface::GetOptionCardObjectName(int slot) const
{
    static const std::string kNone;
    return slot >= 0 && slot < OPTION_CARD_SLOTS ? mOptionCardObjectNames[slot] : kNone;
}

void cSurface::SetOptionCardObjectName(int slot, const char* name)
{
    if (slot >= 0 && slot < OPTION_CARD_SLOTS)
        mOptionCardObjectNames[slot] = name != nullptr ? name : "";
}

void cSurface::ApplySceneSafes(const cSurfaceSceneSafesOrRecallFilter& filter, UBYTE)
{
    // The global safes and the role's surface filter join here once their managers exist.
    mWorkingSceneSafes = filter;
}

void cSurface::SetMIDIStripSceneUpdateFilters(const cSurfaceSceneSafesOrRecallFilter& scope)
{
    mSceneUpdateFilters = scope;
}

void cSurface::CurrentRoleChanged()
{
    // The scene manager asks for the role at each recall; the intermediate is told here.
}

void cSurface::CurrentRoleProfileChanged()
{
    // The intermediate re-applies the role's scene range here.
}
