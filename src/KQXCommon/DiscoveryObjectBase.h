#pragma once

#include "JXNet/Core/NetObjct.h"

#include <string>

// What the discovery objects of racks and surfaces share: the unit they stand for is
// named by a prefix ("host/" or empty for this process) and, once found, linked to its
// peer object on that unit.
class cDiscoveryObjectBase : public cNetObject
{
public:
    // vq32SetupMethod: how the peer object of this kind of unit is told of a VQ32 change.
    cDiscoveryObjectBase(const char* name, const char* namePrefix, UWORD vq32SetupMethod,
                         UWORD numberOfParameters = 0);
    ~cDiscoveryObjectBase() override;

    const char* GetNamePrefix() const { return mNamePrefix.c_str(); }
    // Where the peer object was found; 0xFFFF, 0xFFFF while not linked.
    void SetLinkedObject(UWORD connectionId, UWORD handle);
    bool IsLinked() const { return mLinkedHandle != 0xFFFF; }
    // Tells the linked object that the VQ32 expander setup of a port changed.
    void SendVQ32SetupChanged(UBYTE port);

private:
    std::string mNamePrefix;
    UWORD mVQ32SetupMethod;
    UWORD mLinkedConnectionId = 0xFFFF;
    UWORD mLinkedHandle = 0xFFFF;
};
