#include "JXNet/Core/SeekObject.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/PathCache.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/Syscall.h"

#include <cstring>
#include <string>

namespace
{
// A registry answers with the handle alone; an answer from the cache is one byte longer,
// so it is not cached a second time.
constexpr UWORD kRegistryAnswerLength = 2;
constexpr UWORD kCacheAnswerLength = 3;
} // namespace

cSeekObject::cSeekObject(const char* name, UWORD numberOfParameters, bool tick, UWORD cacheSize)
    : cNetObject(name, numberOfParameters, tick, false)
    , mCacheSize(cacheSize)
{
    if (cacheSize > 0)
        mPathCache = new cPathCache(cacheSize);
}

cSeekObject::~cSeekObject()
{
    UnregisterNetworkObject();
    delete mPathCache;
    mPathCache = nullptr;
}

bool cSeekObject::FindObject(const char* path)
{
    if (mSearching)
        return true;
    if (path == nullptr)
        path = "";
    std::strncpy(mPath, path, PATH_SIZE - 1);
    mPath[PATH_SIZE - 1] = '\0';

    UWORD connectionId = 0xFFFF;
    UWORD handle = 0xFFFF;
    if (mPathCache != nullptr && mPathCache->Find(mPath, connectionId, handle))
    {
        mSearching = true;
        Ask(true, connectionId, handle);
        mSeekMessage.mConnectionId = connectionId;
        mSeekMessage.mDestination = mHandle;
        mSeekMessage.mSource = 0;
        mSeekMessage.mMethod = M_REPLY_OK;
        mSeekMessage.SetLength(kCacheAnswerLength);
        mSeekMessage.SetUWORD(handle, 0);
        mSeekMessage.SetUBYTE(0, 2);
        // Straight into the local queue: the connection id is the object's, not the route.
        if (cRegistryRouter* registry = GetRegistryRouter())
            registry->PostToMessageBuffer(mSeekMessage);
        return false;
    }

    mSearching = true;
    Ask(false, 0xFFFF, 0xFFFF);
    ++mRegistryRequests;
    mReplyMessage.mConnectionId = 0;
    mReplyMessage.mDestination = REGISTRY_HANDLE;
    mReplyMessage.mSource = mHandle;
    mReplyMessage.mMethod = M_REG_FIND_OBJECT;
    mReplyMessage.SetLength(static_cast<UWORD>(std::strlen(mPath) + 1));
    mReplyMessage.SetString(mPath, 0);
    Send(mReplyMessage);
    return false;
}

void cSeekObject::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_REPLY_OK:
    case M_REPLY_FAIL:
        // Only a registry answers a search; anybody else's reply means nothing here.
        TakeSearchAnswer(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

bool cSeekObject::TakeSearchAnswer(cJXNetMessage& message)
{
    if ((message.mMethod != M_REPLY_OK && message.mMethod != M_REPLY_FAIL) || message.mSource != REGISTRY_HANDLE)
        return false;
    const int match = MatchAnswer(message);
    if (match < 0)
    {
        LogTrace(JX_HERE, "%s: registry answer over connection %d that no search asked for ignored", mObjectName,
                 message.mConnectionId);
        return true;
    }
    const bool current = mAsked[static_cast<size_t>(match)].mCurrent;
    DropAsked(static_cast<size_t>(match));
    if (!current)
    {
        LogTrace(JX_HERE, "%s: late answer to a search given up ignored", mObjectName);
        return true;
    }
    Answer(message);
    return true;
}

void cSeekObject::Answer(const cJXNetMessage& message)
{
    mSearching = false;
    mAnswerConnectionId = message.mConnectionId;
    if (message.mMethod == M_REPLY_FAIL || message.mLength < kRegistryAnswerLength)
    {
        // An answer without a handle cannot be used: treat it as not found.
        FoundObject(mPath, 0xFFFF, 0xFFFF);
        return;
    }
    if (mPathCache != nullptr && message.mLength == kRegistryAnswerLength)
        mPathCache->Add(mPath, message.mConnectionId, message.GetUWORD(0));
    FoundObject(mPath, message.mConnectionId, message.GetUWORD(0));
}

void cSeekObject::Ask(bool fromCache, UWORD connectionId, UWORD handle)
{
    if (mAskedCount == kMaximumAsked)
    {
        // Only searches given up are held besides the one starting: the oldest goes.
        LogTrace(JX_HERE, "%s: too many searches given up, the oldest forgotten", mObjectName);
        DropAsked(0);
    }
    sAskedSearch& asked = mAsked[mAskedCount++];
    std::memcpy(asked.mPath, mPath, PATH_SIZE);
    asked.mCurrent = true;
    asked.mFromCache = fromCache;
    asked.mLinkLost = false;
    asked.mCacheConnectionId = connectionId;
    asked.mCacheHandle = handle;
}

void cSeekObject::DropAsked(size_t index)
{
    for (size_t i = index + 1; i < mAskedCount; ++i)
        mAsked[i - 1] = mAsked[i];
    --mAskedCount;
}

int cSeekObject::MatchAnswer(const cJXNetMessage& message)
{
    const bool ok = message.mMethod == M_REPLY_OK;
    const bool fromCache = ok && message.mLength == kCacheAnswerLength;
    const UWORD handle = ok && message.mLength >= kRegistryAnswerLength ? message.GetUWORD(0) : 0xFFFF;
    const UWORD connectionId = message.mConnectionId;
    // A found local object names itself: its answer is told from those to other names.
    cNetObject* object = nullptr;
    if (ok && connectionId == 0 && !fromCache)
        if (cRegistryRouter* registry = GetRegistryRouter())
            object = registry->GetObject(handle);
    std::string linkHost;
    bool linkHostRead = false;
    int firstLocal = -1;
    for (size_t i = 0; i < mAskedCount; ++i)
    {
        const sAskedSearch& asked = mAsked[i];
        if (asked.mFromCache || fromCache)
        {
            if (asked.mFromCache && fromCache && connectionId == asked.mCacheConnectionId
                && handle == asked.mCacheHandle)
                return static_cast<int>(i);
            continue;
        }
        const char* slash = std::strchr(asked.mPath, '/');
        if (slash == nullptr)
        {
            // This process's registry answers a plain name, in the order it was asked.
            if (connectionId != 0)
                continue;
            if (object == nullptr || std::strcmp(object->GetObjectName(), asked.mPath) == 0)
            {
                // Searches for other names asked before were answered before: none is owed.
                for (size_t older = i; older-- > 0;)
                    if (!mAsked[older].mFromCache && !mAsked[older].mCurrent
                        && std::strchr(mAsked[older].mPath, '/') == nullptr)
                    {
                        DropAsked(older);
                        --i;
                    }
                return static_cast<int>(i);
            }
            if (firstLocal < 0)
                firstLocal = static_cast<int>(i);
            continue;
        }
        // "host/name": this process's registry refuses it when no link to the host can be
        // made; otherwise the host's registry answers over the link.
        if (connectionId == 0)
        {
            if (!ok)
                return static_cast<int>(i);
            continue;
        }
        if (!linkHostRead)
        {
            if (cConnectionTableInterface* table = GetConnectionTable())
                linkHost = table->GetHostName(connectionId);
            linkHostRead = true;
        }
        if (!linkHost.empty() && linkHost.compare(0, std::string::npos, asked.mPath,
                                                  static_cast<size_t>(slash - asked.mPath)) == 0)
            return static_cast<int>(i);
    }
    return firstLocal;
}

void cSeekObject::ClearSearching()
{
    if (!mSearching)
        return;
    mSearching = false;
    for (size_t i = 0; i < mAskedCount; ++i)
    {
        if (!mAsked[i].mCurrent)
            continue;
        // Its link gone, it will never be answered: nothing is owed.
        if (mAsked[i].mLinkLost)
            DropAsked(i);
        else
            mAsked[i].mCurrent = false;
        return;
    }
}

void cSeekObject::ForgetAnswersOver(UWORD connectionId)
{
    cConnectionTableInterface* table = GetConnectionTable();
    if (table == nullptr || connectionId == 0 || mAskedCount == 0)
        return;
    const std::string host = table->GetHostName(connectionId);
    if (host.empty())
        return;
    for (size_t i = mAskedCount; i-- > 0;)
    {
        sAskedSearch& asked = mAsked[i];
        const char* slash = std::strchr(asked.mPath, '/');
        if (asked.mFromCache || slash == nullptr
            || host.compare(0, std::string::npos, asked.mPath, static_cast<size_t>(slash - asked.mPath)) != 0)
            continue;
        if (asked.mCurrent)
            asked.mLinkLost = true;
        else
            DropAsked(i);
    }
}

void cSeekObject::RemoveConnection(UWORD connectionId, bool lostComms)
{
    cNetObject::RemoveConnection(connectionId, lostComms);
    InvalidatePathCache();
    ForgetAnswersOver(connectionId);
}

void cSeekObject::InvalidatePathCache()
{
    if (mPathCache != nullptr)
        mPathCache->Invalidate();
}
