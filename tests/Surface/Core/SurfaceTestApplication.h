#pragma once

#include "KQXCommon/ApplicationBase.h"

#include <vector>

// The application as the surface core sees it: it owns the surface and takes its requests.
class cSurfaceTestApplication : public cApplicationBase
{
public:
    cSurface* GetSurface() override { return mSurface; }
    void RequestSafeShutdown(bool quit) override { mShutdowns.push_back(quit); }
    void SurfaceIdentificationHook() override { ++mHookCalls; }
    void ActionTickHook() override {}

    cSurface* mSurface = nullptr;
    std::vector<bool> mShutdowns;
    int mHookCalls = 0;
};
