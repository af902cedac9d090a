#include "JXNet/Core/SeekObject.h"

#include "JXNet/Core/PathCache.h"
#include "JXNet/Core/RegRoutr.h"
#include "JXNet/Core/Syscall.h"

#include <cstring>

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
        if (!mSearching)
            return;
        mSearching = false;
        mAnswerConnectionId = message.mConnectionId;
        if (message.mLength < kRegistryAnswerLength)
        {
            // An answer without a handle cannot be used: treat it as not found.
            FoundObject(mPath, 0xFFFF, 0xFFFF);
            return;
        }
        if (mPathCache != nullptr && message.mLength == kRegistryAnswerLength)
            mPathCache->Add(mPath, message.mConnectionId, message.GetUWORD(0));
        FoundObject(mPath, message.mConnectionId, message.GetUWORD(0));
        return;
    case M_REPLY_FAIL:
        if (!mSearching)
            return;
        mSearching = false;
        mAnswerConnectionId = message.mConnectionId;
        FoundObject(mPath, 0xFFFF, 0xFFFF);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cSeekObject::RemoveConnection(UWORD connectionId, bool lostComms)
{
    cNetObject::RemoveConnection(connectionId, lostComms);
    InvalidatePathCache();
}

void cSeekObject::InvalidatePathCache()
{
    if (mPathCache != nullptr)
        mPathCache->Invalidate();
}
