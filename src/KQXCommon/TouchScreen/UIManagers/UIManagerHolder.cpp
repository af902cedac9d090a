#include "KQXCommon/TouchScreen/UIManagers/UIManagerHolder.h"

#include "KQXCommon/TouchScreen/UIManagers/UIUserProfileManager.h"

#include <mutex>

namespace
{
std::mutex gInstanceMutex;
cUIManagerHolder* gInstance = nullptr;
} // namespace

cUIManagerHolder* cUIManagerHolder::Instance()
{
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    if (gInstance == nullptr)
        gInstance = new cUIManagerHolder();
    return gInstance;
}

cUIManagerHolder* cUIManagerHolder::ExistingInstance()
{
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    return gInstance;
}

void cUIManagerHolder::DeleteInstance()
{
    cUIManagerHolder* holder;
    {
        std::lock_guard<std::mutex> lock(gInstanceMutex);
        holder = gInstance;
        gInstance = nullptr;
    }
    delete holder;
}

cUIManagerHolder::~cUIManagerHolder()
{
    delete mUserProfileManager;
}

void cUIManagerHolder::InitialEnquiryComplete()
{
    mInitialEnquiryComplete = true;
    if (mUserProfileManager == nullptr)
        mUserProfileManager = new cUIUserProfileManager("");
}

void cUIManagerHolder::CreateImageCaches()
{
    ++mImageCacheGeneration;
}

void cUIManagerHolder::UpdateMixerConfiguration(bool rebuild)
{
    emit MixerConfigurationChanged(rebuild);
}

void cUIManagerHolder::UpdateInputConfiguration()
{
    emit InputConfigurationChanged();
}
