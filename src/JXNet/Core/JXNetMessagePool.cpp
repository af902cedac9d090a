#include "JXNet/Core/JXNetMessagePool.h"

#include "JXNet/Core/DynamicMessPool.h"
#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/StaticMessPool.h"

cJXNetMessagePool::cJXNetMessagePool()
    : mStaticPool(new cStaticJXNetMessPool(STATIC_MESSAGE_SIZE, STATIC_INITIAL_COUNT, 0, 10))
    , mDynamicPool(new cDynamicJXNetMessPool(0))
{
}

cJXNetMessagePool::~cJXNetMessagePool()
{
    delete mStaticPool;
    delete mDynamicPool;
}

cJXNetMessage* cJXNetMessagePool::GetJXNetMessage(UWORD length)
{
    if (length <= STATIC_MESSAGE_SIZE)
    {
        cJXNetMessage* message = mStaticPool->GetJXNetMessage();
        if (message != nullptr)
            message->mPoolTag = cJXNetMessage::POOL_STATIC;
        return message;
    }
    return mDynamicPool->GetJXNetMessage(length);
}

void cJXNetMessagePool::ReleaseJXNetMessage(cJXNetMessage* message)
{
    if (message == nullptr)
        return;
    switch (message->mPoolTag)
    {
    case cJXNetMessage::POOL_STATIC:
        mStaticPool->ReleaseJXNetMessage(message);
        break;
    case cJXNetMessage::POOL_DYNAMIC:
        mDynamicPool->ReleaseJXNetMessage(message);
        break;
    default:
        // Not from a pool: nobody else owns it.
        delete message;
        break;
    }
}
