#pragma once

#include "JXNet/Core/JXTypes.h"

// Recall of the patching embedded in a scene; it follows the role whose safes are in force.
class cEmbeddedPatchRecall
{
public:
    cEmbeddedPatchRecall() = default;
    virtual ~cEmbeddedPatchRecall() = default;
    cEmbeddedPatchRecall(const cEmbeddedPatchRecall&) = delete;
    cEmbeddedPatchRecall& operator=(const cEmbeddedPatchRecall&) = delete;

    void SetRole(UBYTE role) { mRole = role; }
    UBYTE GetRole() const { return mRole; }

private:
    UBYTE mRole = 0;
};
