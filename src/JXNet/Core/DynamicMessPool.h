#pragma once

#include "JXNet/Core/JXNetMessPoolBase.h"
#include "JXNet/Core/JXTypes.h"

#include <cstdint>

// Messages too long for the static pool: made on demand, deleted on release.
class cDynamicJXNetMessPool : public cJXNetMessPoolBase
{
public:
    explicit cDynamicJXNetMessPool(uint64_t byteCap) : mByteCap(byteCap) {}

    cJXNetMessage* GetJXNetMessage(UWORD length);
    void ReleaseJXNetMessage(cJXNetMessage* message) override;

    uint64_t GetOutstandingBytes() const { return mOutstandingBytes; }

private:
    uint64_t mByteCap;
    uint64_t mOutstandingBytes = 0;
};
