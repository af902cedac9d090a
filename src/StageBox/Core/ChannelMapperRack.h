#pragma once

#include "JXNet/Core/JXTypes.h"

// What the patch bay tells the rack about the patch it holds: which inserts are in use, how
// the FX units are fed, and the brief attenuation while a mix's feed is switched.
class iChannelMapperRack
{
public:
    virtual ~iChannelMapperRack() = default;

    virtual void SetInputInsertAAssignment(UBYTE channel, bool assigned, bool internal) = 0;
    virtual void SetInputInsertBAssignment(UBYTE channel, bool assigned, bool internal) = 0;
    virtual void SetMixInsertAssignment(UBYTE mix, bool assigned, bool internal) = 0;
    virtual void SetFXReturnActive(UBYTE unit, bool active) = 0;
    virtual void SetFXSendActive(UBYTE unit, bool active) = 0;
    virtual void SetFXUnitInsert(UBYTE unit, bool insert) = 0;
    virtual void SetMixAttenuationOverride(UBYTE mix, SWORD gain) = 0;
    virtual void ReleaseMixAttenuationOverride(UBYTE mix) = 0;
};
