#pragma once

#include "JXNet/Core/NetObjct.h"

// Resolves queued parameter links by object path and subscribes each destination to its
// source. The link queue itself grows here; the registry and the syscall layer need only
// the operations below.
class cSystemBuilder : public cNetObject
{
public:
    cSystemBuilder(const char* name, UWORD numberOfParameters, UWORD cacheSize, int removalPolicy);
    ~cSystemBuilder() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;

    // Drops every queued link command (the dispatch thread has stopped).
    virtual void ClearAllLinkCommands();

    // What the registry writes when its pools run dry: the current link and the counters.
    void ReportPoolsFullState();

protected:
    UWORD mCacheSize;
    int mRemovalPolicy;
};
