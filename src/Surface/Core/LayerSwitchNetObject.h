#pragma once

#include "JXNet/Core/switch.h"

class cLayerSwitchDriver;

// The switch object of a layer key: it reports every press, also one that leaves the state
// as it was.
class cLayerSwitchNetObject : public cSwitchObject
{
public:
    cLayerSwitchNetObject(const char* name, cLayerSwitchDriver* driver);

    void ActionTick() override;

private:
    cLayerSwitchDriver* mLayerDriver;
};
