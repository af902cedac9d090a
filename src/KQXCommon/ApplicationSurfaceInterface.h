#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/ApplicationStates.h"

// How the surface's discovery object reports its unit's connection progress and its own
// application state. Callers rely on the order of the operations.
class cApplicationSurfaceInterface
{
public:
    virtual void SurfaceConnectionTimeout() = 0;
    virtual void SurfaceUnitTypeInvalid() = 0;
    virtual void SurfaceVersionMissmatch() = 0;
    virtual void SurfaceConnected() = 0;
    virtual void SurfacesConnectionState(eSurfaceApplicationState state, eSurfaceConnectionFailedSubTypes subType) = 0;
    virtual void SurfacePAFLNumberChanged(UBYTE number) = 0;

protected:
    ~cApplicationSurfaceInterface() = default;
};
