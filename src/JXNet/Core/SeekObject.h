#pragma once

#include "JXNet/Core/NetObjct.h"

#include <atomic>
#include <cstddef>

class cPathCache;

// A net object that resolves object paths ("name" or "host/name") through the registry,
// one at a time, and is told each answer through FoundObject on the dispatch thread.
class cSeekObject : public cNetObject
{
public:
    static constexpr size_t PATH_SIZE = 128;

    cSeekObject(const char* name, UWORD numberOfParameters, bool tick, UWORD cacheSize);
    ~cSeekObject() override;

    // True (and nothing done) while a search is under way; otherwise the answer comes later.
    bool FindObject(const char* path);

    void EntrypointMessage(cJXNetMessage& message) override;
    void RemoveConnection(UWORD connectionId, bool lostComms) override;

    void InvalidatePathCache();

    bool IsSearching() const { return mSearching; }
    // Registry round-trips asked for so far (answers served from the cache not counted).
    ULONG GetNumberOfRegistryRequests() const { return mRegistryRequests.load(); }

protected:
    // The path sought and its connection id and handle, or 0xFFFF, 0xFFFF when not found.
    virtual void FoundObject(const char* path, UWORD connectionId, UWORD handle) = 0;

    // Forgets the search under way, so that its answer is ignored.
    void ClearSearching() { mSearching = false; }
    // The link the last answer came over: 0 when this process's registry gave it (for a
    // path with a host part that means no link to the host could be made).
    UWORD GetAnswerConnectionId() const { return mAnswerConnectionId; }

    cPathCache* mPathCache = nullptr;
    cJXNetMessage mSeekMessage;
    char mPath[PATH_SIZE] = {};
    bool mSearching = false;
    UWORD mCacheSize;
    UWORD mAnswerConnectionId = 0xFFFF;

private:
    std::atomic<ULONG> mRegistryRequests{0};
};
