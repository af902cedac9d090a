#pragma once

#include "JXNet/Core/JXTypes.h"

class cJXNetMessage;
class cStaticJXNetMessPool;
class cDynamicJXNetMessPool;

// The registry's message source: a static pool of 1280-byte messages and a dynamic
// pool for anything longer.
class cJXNetMessagePool
{
public:
    static constexpr UWORD STATIC_MESSAGE_SIZE = 1280;
    static constexpr ULONG STATIC_INITIAL_COUNT = 25000;

    cJXNetMessagePool();
    ~cJXNetMessagePool();
    cJXNetMessagePool(const cJXNetMessagePool&) = delete;
    cJXNetMessagePool& operator=(const cJXNetMessagePool&) = delete;

    cJXNetMessage* GetJXNetMessage(UWORD length);
    // Back to the pool the message came from, whatever its length is now.
    void ReleaseJXNetMessage(cJXNetMessage* message);

    cStaticJXNetMessPool& StaticPool() { return *mStaticPool; }
    cDynamicJXNetMessPool& DynamicPool() { return *mDynamicPool; }

private:
    cStaticJXNetMessPool* mStaticPool;
    cDynamicJXNetMessPool* mDynamicPool;
};
