#pragma once

#include "JXNet/Core/JXTypes.h"

// The rack's store of user profiles; the flag is the rack's start-up flag for it.
class cUserProfileManager
{
public:
    explicit cUserProfileManager(UBYTE startupFlag) : mStartupFlag(startupFlag) {}
    virtual ~cUserProfileManager() = default;
    cUserProfileManager(const cUserProfileManager&) = delete;
    cUserProfileManager& operator=(const cUserProfileManager&) = delete;

    UBYTE GetStartupFlag() const { return mStartupFlag; }

private:
    UBYTE mStartupFlag;
};
