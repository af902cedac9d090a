#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

// The rack-wide gain tracking switch.
class cGlobalGainTrackingManager : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;

    cGlobalGainTrackingManager();
    ~cGlobalGainTrackingManager() override;

private:
};
