#pragma once

#include "JXNet/Core/JXTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// Runs of flag bytes, 0 clear and anything else set: the records below and the blocks made of
// them are cleared, tested and merged through these.
inline bool AnyFlagSet(const UBYTE* flags, size_t count)
{
    return std::any_of(flags, flags + count, [](UBYTE f) { return f != 0; });
}

inline bool AllFlagsSet(const UBYTE* flags, size_t count)
{
    return std::all_of(flags, flags + count, [](UBYTE f) { return f != 0; });
}

inline void OrFlags(UBYTE* flags, const UBYTE* others, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        flags[i] = static_cast<UBYTE>(flags[i] | others[i]);
}

// The empty root of a record that extends no other; one type per record, so that records
// nested in one another never share an empty base at one address.
template <class T>
struct sFlagRecordRoot
{
};

// What every record of scene-safe, recall-filter and change-tracking flags offers. Each
// flag is one byte, 0 clear and 1 set, and a record is nothing but its flags, so it is
// cleared, tested, merged and compared byte by byte. T derives from this and holds only
// UBYTE members (its size is checked beside each record). A record that extends another
// names it as tBase: T's operations then cover all of T and hide the base record's.
template <class T, class tBase = sFlagRecordRoot<T>>
struct sFlagRecord : tBase
{
    void Clear() { std::memset(Bytes(), 0, sizeof(T)); }
    bool IsAnySet() const { return AnyFlagSet(Bytes(), sizeof(T)); }

    T& operator|=(const T& other)
    {
        OrFlags(Bytes(), BytesOf(other), sizeof(T));
        return *static_cast<T*>(this);
    }

    bool operator==(const T& other) const { return std::memcmp(Bytes(), BytesOf(other), sizeof(T)) == 0; }
    bool operator!=(const T& other) const { return !(*this == other); }

protected:
    UBYTE* Bytes() { return reinterpret_cast<UBYTE*>(static_cast<T*>(this)); }
    const UBYTE* Bytes() const { return BytesOf(*static_cast<const T*>(this)); }
    static const UBYTE* BytesOf(const T& record) { return reinterpret_cast<const UBYTE*>(&record); }
};

// A record whose flags all name groups that exist whatever the configuration, so "every
// flag set" needs no configuration to answer.
template <class T>
struct sCompleteFlagRecord : sFlagRecord<T>
{
    bool IsAllSet() const { return AllFlagsSet(this->Bytes(), sizeof(T)); }
};
