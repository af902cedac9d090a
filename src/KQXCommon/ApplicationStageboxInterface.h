#pragma once

#include "JXNet/Core/JXTypes.h"

// How the rack's discovery object reports its unit's connection progress. Callers rely on
// the order of the operations; the interface has no data and no virtual destructor.
class cApplicationStageboxInterface
{
public:
    virtual void MixerConfigurationChanged(UBYTE flag, bool changed) = 0;
    virtual void InputConfigurationChanged() = 0;
    virtual void StageBoxConnectionTimeout() = 0;
    virtual void StageBoxConnected() = 0;
    virtual void StageBoxVersionMissmatch() = 0;
    virtual void StageBoxUnitTypeInvalid() = 0;

protected:
    ~cApplicationStageboxInterface() = default;
};
