#include "JXNet/Core/StaticMessPool.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"

cStaticJXNetMessPool::cStaticJXNetMessPool(UWORD messageSize, ULONG initialCount, ULONG maximumCount,
                                           UWORD steps)
    : mMessageSize(messageSize)
    , mInitialCount(initialCount)
    , mMaximumCount(maximumCount)
    , mSteps(steps)
{
    mGrowthStep = (mMaximumCount != 0 && mSteps != 0 && mMaximumCount > mInitialCount)
                      ? (mMaximumCount - mInitialCount) / mSteps
                      : mInitialCount;
    if (mGrowthStep == 0)
        mGrowthStep = 1;
    mFreeMessages.reserve(mInitialCount);
    for (ULONG i = 0; i < mInitialCount; ++i)
        mFreeMessages.push_back(new cJXNetMessage(mMessageSize));
}

cStaticJXNetMessPool::~cStaticJXNetMessPool()
{
    for (cJXNetMessage* message : mFreeMessages)
        delete message;
}

void cStaticJXNetMessPool::Grow()
{
    // The free stack's capacity is the number created: reserve exactly what is added.
    const ULONG created = GetCreatedCount();
    std::vector<cJXNetMessage*> grown;
    grown.reserve(created + mGrowthStep);
    grown.insert(grown.end(), mFreeMessages.begin(), mFreeMessages.end());
    for (ULONG i = 0; i < mGrowthStep; ++i)
        grown.push_back(new cJXNetMessage(mMessageSize));
    mFreeMessages.swap(grown);
}

cJXNetMessage* cStaticJXNetMessPool::GetJXNetMessage()
{
    if (mFreeMessages.empty())
    {
        if (mMaximumCount != 0 && GetCreatedCount() >= mMaximumCount)
        {
            LogError(JX_HERE, "Mess Pools Full");
            return nullptr;
        }
        Grow();
    }
    cJXNetMessage* message = mFreeMessages.back();
    mFreeMessages.pop_back();
    return message;
}

void cStaticJXNetMessPool::ReleaseJXNetMessage(cJXNetMessage* message)
{
    mFreeMessages.push_back(message);
}
