#pragma once

#include "JXNet/Core/NetObjct.h"

class cVarlinStatusManagerParent;

// Expander-link status of one location (0 to 3 on the rack, 4 to 6 on the surface). Its
// parameters are fed by the link drivers' status parameters; changes go to the parent.
class cVarlinStatusManager : public cNetObject
{
public:
    cVarlinStatusManager(cVarlinStatusManagerParent* parent, UBYTE location, const char* name,
                         UWORD numberOfParameters);
    ~cVarlinStatusManager() override;

    // Methods 4096 to 4105 carry the status of device positions 0 to 9.
    void EntrypointMessage(cJXNetMessage& message) override;

    cVarlinStatusManagerParent* GetParent() const { return mParent; }
    UBYTE GetLocation() const { return mLocation; }

private:
    cVarlinStatusManagerParent* mParent;
    UBYTE mLocation;
};
