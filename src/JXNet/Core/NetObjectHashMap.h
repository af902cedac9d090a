#pragma once

#include "JXNet/Core/JXTypes.h"

#include <cstddef>

class cNetObject;

// Name to object map with chained buckets. Keys point at the registry's name slots;
// the map owns only its nodes. It grows to 2n + 1 buckets past a 0.75 load and never shrinks.
class cNetObjectHashMap
{
public:
    typedef ULONG (*tHashFunction)(const char* key);
    typedef int (*tCompareFunction)(const char* a, const char* b);

    cNetObjectHashMap();
    virtual ~cNetObjectHashMap();
    cNetObjectHashMap(const cNetObjectHashMap&) = delete;
    cNetObjectHashMap& operator=(const cNetObjectHashMap&) = delete;

    cNetObject* Find(const char* key) const;
    void Insert(const char* key, cNetObject* object);
    bool Remove(const char* key);

    ULONG GetBucketCount() const { return mBucketCount; }
    ULONG GetEntryCount() const { return mEntryCount; }
    ULONG GetGrowthThreshold() const { return mGrowthThreshold; }

    static ULONG HashName(const char* key);

private:
    struct sNode
    {
        sNode* mNext;
        const char* mKey;
        cNetObject* mObject;
    };
    static void AppendToChain(sNode** bucket, sNode* node);
    void Grow();

    sNode** mBuckets;
    ULONG mBucketCount;
    ULONG mEntryCount = 0;
    tHashFunction mHash;
    tCompareFunction mCompare;
    float mMaximumLoadFactor = 0.75f;
    ULONG mGrowthThreshold;
};
