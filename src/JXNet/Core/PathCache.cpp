#include "JXNet/Core/PathCache.h"

#include <cstring>

cPathCache::cPathCache(UWORD size)
    : mEntries(new sEntry[size])
    , mSize(size)
{
    Invalidate();
}

cPathCache::~cPathCache()
{
    delete[] mEntries;
}

void cPathCache::Invalidate()
{
    for (UWORD i = 0; i < mSize; ++i)
    {
        mEntries[i].mPath[0] = '\0';
        mEntries[i].mConnectionId = 0xFFFF;
        mEntries[i].mHandle = 0xFFFF;
        mEntries[i].mValid = 0;
    }
}

void cPathCache::Add(const char* path, UWORD connectionId, UWORD handle)
{
    if (mSize == 0)
        return;
    sEntry& entry = mEntries[mWritePosition];
    std::strncpy(entry.mPath, path, PATH_SIZE - 1);
    entry.mPath[PATH_SIZE - 1] = '\0';
    entry.mConnectionId = connectionId;
    entry.mHandle = handle;
    entry.mValid = 1;
    mWritePosition = static_cast<UWORD>((mWritePosition + 1) % mSize);
}

bool cPathCache::Find(const char* path, UWORD& connectionId, UWORD& handle)
{
    for (UWORD n = 0; n < mSize; ++n)
    {
        const UWORD i = static_cast<UWORD>((mLastHitPosition + n) % mSize);
        const sEntry& entry = mEntries[i];
        if (entry.mValid != 0 && std::strncmp(entry.mPath, path, PATH_SIZE) == 0)
        {
            mLastHitPosition = i;
            connectionId = entry.mConnectionId;
            handle = entry.mHandle;
            return true;
        }
    }
    return false;
}
