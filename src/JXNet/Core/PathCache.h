#pragma once

#include "JXNet/Core/JXTypes.h"

#include <cstddef>

// Paths a seek object has resolved, so that a batch of links naming the same object asks
// the registry once. A fixed ring: new entries overwrite the oldest.
class cPathCache
{
public:
    static constexpr size_t PATH_SIZE = 128;

    explicit cPathCache(UWORD size);
    ~cPathCache();
    cPathCache(const cPathCache&) = delete;
    cPathCache& operator=(const cPathCache&) = delete;

    void Add(const char* path, UWORD connectionId, UWORD handle);
    // True and the cached answer when a valid entry holds the path.
    bool Find(const char* path, UWORD& connectionId, UWORD& handle);
    void Invalidate();

    UWORD GetSize() const { return mSize; }

private:
    struct sEntry
    {
        char mPath[PATH_SIZE];
        UWORD mConnectionId;
        UWORD mHandle;
        UBYTE mValid;
    };

    sEntry* mEntries;
    UWORD mSize;
    UWORD mWritePosition = 0;
    UWORD mLastHitPosition = 0;
};
