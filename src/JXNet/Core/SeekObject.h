#pragma once

#include "JXNet/Core/NetObjct.h"

#include <array>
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

    // Gives up the search under way: its answer, whenever it comes, is ignored.
    void ClearSearching();
    // True when the message is a registry's answer to a search (the one under way, one
    // given up, or one nobody asked): it has been dealt with. Other replies are left to
    // the caller.
    bool TakeSearchAnswer(cJXNetMessage& message);
    // A closed link answers nothing more: searches given up on its unit are forgotten,
    // so that they take no later answer from that unit.
    void ForgetAnswersOver(UWORD connectionId);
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
    // A request whose answer is still to come. Answers carry nothing that names the
    // request, but each route (the local queue, one link) delivers them in order.
    struct sAskedSearch
    {
        char mPath[PATH_SIZE];
        bool mCurrent;       // the search under way; otherwise given up
        bool mFromCache;     // answered by the object itself from the cache
        bool mLinkLost;      // a link to the path's unit closed while it was under way
        UWORD mCacheConnectionId;
        UWORD mCacheHandle;
    };
    static constexpr size_t kMaximumAsked = 8;

    void Ask(bool fromCache, UWORD connectionId, UWORD handle);
    int MatchAnswer(const cJXNetMessage& message);
    void DropAsked(size_t index);
    void Answer(const cJXNetMessage& message);

    std::array<sAskedSearch, kMaximumAsked> mAsked{};
    size_t mAskedCount = 0; // oldest first
    std::atomic<ULONG> mRegistryRequests{0};
};
