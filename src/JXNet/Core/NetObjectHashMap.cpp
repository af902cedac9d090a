#include "JXNet/Core/NetObjectHashMap.h"

#include <cstring>

namespace
{
constexpr ULONG kInitialBuckets = 800;
}

cNetObjectHashMap::cNetObjectHashMap()
    : mBuckets(new sNode*[kInitialBuckets]())
    , mBucketCount(kInitialBuckets)
    , mHash(&cNetObjectHashMap::HashName)
    , mCompare(&std::strcmp)
    , mGrowthThreshold(static_cast<ULONG>(kInitialBuckets * 0.75f))
{
}

cNetObjectHashMap::~cNetObjectHashMap()
{
    for (ULONG b = 0; b < mBucketCount; ++b)
    {
        sNode* node = mBuckets[b];
        while (node != nullptr)
        {
            sNode* next = node->mNext;
            delete node;
            node = next;
        }
    }
    delete[] mBuckets;
}

ULONG cNetObjectHashMap::HashName(const char* key)
{
    int32_t h = 0;
    for (const char* c = key; *c != '\0'; ++c)
        h = static_cast<int32_t>(static_cast<uint32_t>(h) * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c))));
    return static_cast<ULONG>(h);
}

cNetObject* cNetObjectHashMap::Find(const char* key) const
{
    for (const sNode* node = mBuckets[mHash(key) % mBucketCount]; node != nullptr; node = node->mNext)
    {
        if (mCompare(node->mKey, key) == 0)
            return node->mObject;
    }
    return nullptr;
}

void cNetObjectHashMap::AppendToChain(sNode** bucket, sNode* node)
{
    node->mNext = nullptr;
    while (*bucket != nullptr)
        bucket = &(*bucket)->mNext;
    *bucket = node;
}

void cNetObjectHashMap::Insert(const char* key, cNetObject* object)
{
    AppendToChain(&mBuckets[mHash(key) % mBucketCount], new sNode{nullptr, key, object});
    if (++mEntryCount > mGrowthThreshold)
        Grow();
}

bool cNetObjectHashMap::Remove(const char* key)
{
    for (sNode** link = &mBuckets[mHash(key) % mBucketCount]; *link != nullptr; link = &(*link)->mNext)
    {
        sNode* node = *link;
        if (mCompare(node->mKey, key) == 0)
        {
            *link = node->mNext;
            delete node;
            --mEntryCount;
            return true;
        }
    }
    return false;
}

void cNetObjectHashMap::Grow()
{
    const ULONG newCount = mBucketCount * 2 + 1;
    sNode** newBuckets = new sNode*[newCount]();
    for (ULONG b = 0; b < mBucketCount; ++b)
    {
        sNode* node = mBuckets[b];
        while (node != nullptr)
        {
            sNode* next = node->mNext;
            AppendToChain(&newBuckets[mHash(node->mKey) % newCount], node);
            node = next;
        }
    }
    delete[] mBuckets;
    mBuckets = newBuckets;
    mBucketCount = newCount;
    mGrowthThreshold = static_cast<ULONG>(static_cast<float>(newCount) * mMaximumLoadFactor);
}
