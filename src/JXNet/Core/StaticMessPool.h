#pragma once

#include "JXNet/Core/JXNetMessPoolBase.h"
#include "JXNet/Core/JXTypes.h"

#include <vector>

// Messages of one fixed buffer size, created in batches and reused last in, first out.
class cStaticJXNetMessPool : public cJXNetMessPoolBase
{
public:
    // maximumCount 0: the pool grows without limit, by initialCount each time.
    cStaticJXNetMessPool(UWORD messageSize, ULONG initialCount, ULONG maximumCount, UWORD steps);
    ~cStaticJXNetMessPool() override;

    cJXNetMessage* GetJXNetMessage();
    void ReleaseJXNetMessage(cJXNetMessage* message) override;

    // How many messages the pool has created so far.
    ULONG GetCreatedCount() const { return static_cast<ULONG>(mFreeMessages.capacity()); }
    ULONG GetFreeCount() const { return static_cast<ULONG>(mFreeMessages.size()); }

private:
    void Grow();

    UWORD mMessageSize;
    ULONG mInitialCount;
    ULONG mMaximumCount;
    UWORD mSteps;
    ULONG mGrowthStep;
    std::vector<cJXNetMessage*> mFreeMessages;
};
