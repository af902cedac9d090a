#pragma once

#include "JXNet/Core/NetObjct.h"

#include <string>

// The discovery object of the surface this life talks to.
class cSurfaceDiscoveryObject : public cNetObject
{
public:
    static constexpr UWORD M_VQ32_SETUP_CHANGED = 4102;

    explicit cSurfaceDiscoveryObject(const char* namePrefix);
    ~cSurfaceDiscoveryObject() override;

    const char* GetNamePrefix() const { return mNamePrefix.c_str(); }
    // Where the surface's peer object was found; 0xFFFF, 0xFFFF while not linked.
    void SetLinkedObject(UWORD connectionId, UWORD handle);
    bool IsLinked() const { return mLinkedHandle != 0xFFFF; }
    // Tells the linked object that the VQ32 expander setup of a port changed.
    void SendVQ32SetupChanged(UBYTE port);

private:
    std::string mNamePrefix;
    UWORD mLinkedConnectionId = 0xFFFF;
    UWORD mLinkedHandle = 0xFFFF;
};
