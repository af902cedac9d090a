#pragma once

#include "JXNet/Core/NetObjct.h"

class cNonVolatileStorageManager;

// Where the input and mix meters tap the channel, kept in the rack's parameter memory.
class cMeteringSourcesGlobal : public cNetObject
{
public:
    enum : UWORD
    {
        INPUT_SOURCE_POINT = 4096,
        MIX_SOURCE_POINT = 4097,
        THIRD_SOURCE_POINT = 4098,
    };
    static constexpr UBYTE STATUS_VERSION = 3;

    explicit cMeteringSourcesGlobal(cNonVolatileStorageManager* storage);
    ~cMeteringSourcesGlobal() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    ULONG GetSourcePoint(UWORD method) const;

private:
    void SetStatus(const cJXNetMessage& message);
    void SendStatus(const cJXNetMessage& request);
    void StoreValue(int index, ULONG value);
    void InformValue(int index);

    UWORD* mStartGuard = nullptr;
    UBYTE* mValues[3] = {nullptr, nullptr, nullptr}; // ULONGs, possibly unaligned
    UWORD* mEndGuard = nullptr;
    ULONG mFallback[3] = {0, 0, 0};
    UWORD mFallbackGuards[2] = {0, 0};
};
