#include "JXNet/Core/DynamicMessPool.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"

cJXNetMessage* cDynamicJXNetMessPool::GetJXNetMessage(UWORD length)
{
    if (mByteCap != 0 && mOutstandingBytes >= mByteCap)
    {
        LogError(JX_HERE, "Heap Memory Cap Reached");
        return nullptr;
    }
    mOutstandingBytes += length;
    cJXNetMessage* message = new cJXNetMessage(length);
    message->mPoolTag = cJXNetMessage::POOL_DYNAMIC;
    return message;
}

void cDynamicJXNetMessPool::ReleaseJXNetMessage(cJXNetMessage* message)
{
    // The buffer's size is what was counted out, whatever length the copy was given since.
    const uint64_t size = message->mAllocatedLength;
    mOutstandingBytes = mOutstandingBytes >= size ? mOutstandingBytes - size : 0;
    delete message;
}
