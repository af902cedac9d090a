#pragma once

#include "JXNet/Core/JXTypes.h"

#include <cstddef>
#include <cstring>

// What every record of scene-safe, recall-filter and change-tracking flags offers. Each
// flag is one byte, 0 clear and 1 set, and a record is nothing but its flags, so it is
// cleared, tested, merged and compared byte by byte. T derives from this and holds only
// UBYTE members (its size is checked beside each record).
template <class T>
struct sFlagRecord
{
    void Clear() { std::memset(Bytes(), 0, sizeof(T)); }

    bool IsAnySet() const
    {
        const UBYTE* bytes = Bytes();
        for (size_t i = 0; i < sizeof(T); ++i)
            if (bytes[i] != 0)
                return true;
        return false;
    }

    T& operator|=(const T& other)
    {
        UBYTE* bytes = Bytes();
        const UBYTE* others = BytesOf(other);
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = static_cast<UBYTE>(bytes[i] | others[i]);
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
    bool IsAllSet() const
    {
        const UBYTE* bytes = this->Bytes();
        for (size_t i = 0; i < sizeof(T); ++i)
            if (bytes[i] == 0)
                return false;
        return true;
    }
};
