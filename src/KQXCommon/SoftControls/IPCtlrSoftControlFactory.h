#pragma once

#include "JXNet/Core/JXTypes.h"

// Builds the soft controls of the network remote controllers.
class cIPCtlrSoftControlFactory
{
public:
    cIPCtlrSoftControlFactory();
    virtual ~cIPCtlrSoftControlFactory();
    cIPCtlrSoftControlFactory(const cIPCtlrSoftControlFactory&) = delete;
    cIPCtlrSoftControlFactory& operator=(const cIPCtlrSoftControlFactory&) = delete;

private:
};
