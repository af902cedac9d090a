#pragma once

#include "JXNet/Core/JXTypes.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class cNonVolatileStorageManager;

// One parameter object's block in the parameter memory: a start guard word, the object's
// slots in the order it takes them, and an end guard word. Without a memory the slots come
// from zeroed memory of the block's own, so the object works but starts fresh every time.
class cNonVolatileBlock
{
public:
    // Takes the start guard at once. The name is read only while slots are taken, in the
    // owner's constructor.
    cNonVolatileBlock(cNonVolatileStorageManager* storage, const char* name);
    cNonVolatileBlock(const cNonVolatileBlock&) = delete;
    cNonVolatileBlock& operator=(const cNonVolatileBlock&) = delete;

    template <typename T> T* Take(size_t count = 1) { return static_cast<T*>(Allocate(sizeof(T) * count)); }
    // Takes the end guard; no slot may be taken after it.
    void Close();

    // True when both guards hold their values; otherwise every slot is cleared, for the
    // owner to write its defaults and then the guards.
    bool Validate(UWORD startGuard, UWORD endGuard);
    void WriteGuards(UWORD startGuard, UWORD endGuard);

private:
    void* Allocate(size_t size);

    // Enough for every block's slots and guards, so taking them allocates once.
    static constexpr size_t RESERVED_SLOTS = 16;

    cNonVolatileStorageManager* mStorage;
    const char* mName;
    // Each slot on its own: a slot the memory could not hold lies elsewhere, so the block
    // is never cleared as one range.
    std::vector<std::pair<UBYTE*, size_t>> mSlots;
    std::vector<std::unique_ptr<UBYTE[]>> mOwned;
    UWORD* mStartGuard = nullptr;
    UWORD* mEndGuard = nullptr;
};
