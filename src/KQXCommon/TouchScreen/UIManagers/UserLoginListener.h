#pragma once

#include "JXNet/Core/JXTypes.h"

// Told the outcome of a login attempt (the login screen).
class cUserLoginListener
{
public:
    virtual ~cUserLoginListener() = default;
    virtual void LoginResult(UWORD userId, bool success) = 0;
};
