#include "StageBox/Core/Processing/NonVolatileBlock.h"

#include "Common/Qt/NonVolatileStorageManager.h"

#include <cstring>

cNonVolatileBlock::cNonVolatileBlock(cNonVolatileStorageManager* storage, const char* name)
    : mStorage(storage), mName(name != nullptr ? name : "")
{
    mSlots.reserve(RESERVED_SLOTS);
    mStartGuard = Take<UWORD>();
}

void cNonVolatileBlock::Close()
{
    mEndGuard = Take<UWORD>();
    // The owner's name is not kept past its constructor.
    mName = nullptr;
}

void* cNonVolatileBlock::Allocate(size_t size)
{
    UBYTE* slot = nullptr;
    if (mStorage != nullptr)
        slot = static_cast<UBYTE*>(mStorage->AllocateBBSRAM(size, mName));
    else
    {
        mOwned.emplace_back(new UBYTE[size == 0 ? 1 : size]());
        slot = mOwned.back().get();
    }
    mSlots.emplace_back(slot, size);
    return slot;
}

bool cNonVolatileBlock::Validate(UWORD startGuard, UWORD endGuard)
{
    if (mStartGuard != nullptr && mEndGuard != nullptr && *mStartGuard == startGuard && *mEndGuard == endGuard)
        return true;
    for (const auto& slot : mSlots)
        std::memset(slot.first, 0, slot.second);
    return false;
}

void cNonVolatileBlock::WriteGuards(UWORD startGuard, UWORD endGuard)
{
    if (mStartGuard != nullptr)
        *mStartGuard = startGuard;
    if (mEndGuard != nullptr)
        *mEndGuard = endGuard;
}
