#include "KQXCommon/TouchScreen/UIManagers/UIManagerHolder.h"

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

void cUIManagerHolder::InitialEnquiryComplete()
{
    mInitialEnquiryComplete = true;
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
