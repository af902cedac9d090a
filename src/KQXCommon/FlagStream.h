#pragma once

#include "AES-Standards/Convert.h"
#include "JXNet/Core/JXTypes.h"

#include <cstddef>
#include <type_traits>

class QByteArray;
class QIODevice;

// Moving flag bytes between a block and the bytes of a message or stream, in whatever order
// the form lays them out. Writers always put 0 or 1; readers report a byte other than 0 or
// 1 and take it as set.

// Writes each flag it is given at the next position.
struct sFlagWriter
{
    UBYTE* mOut;
    void operator()(const UBYTE& flag) { *mOut++ = BoolToUBYTE(flag != 0); }
};

// Reads each flag it is given from the next position.
struct sFlagReader
{
    const UBYTE* mIn;
    size_t mPosition = 0;
    UBYTE Next() { return UBYTEToBool(mIn[mPosition++]) ? 1 : 0; }
    void operator()(UBYTE& flag) { flag = Next(); }
    void Skip() { ++mPosition; }
};

// Hands every byte of a run of flag records (or of a flag array) to f, in record order.
template <class R, class F>
void VisitFlagBytes(R* begin, R* end, F& f)
{
    using tByte = typename std::conditional<std::is_const<R>::value, const UBYTE, UBYTE>::type;
    tByte* first = reinterpret_cast<tByte*>(begin);
    tByte* last = reinterpret_cast<tByte*>(end);
    for (tByte* p = first; p != last; ++p)
        f(*p);
}

// The steps every safes block's stream reader shares; unit names the block in reports
// ("StageBox", "Surface"). The version byte: answers it, or 0 when it is missing or not one
// of 1..newest.
int ReadFlagStreamVersion(QIODevice& device, int newest, const char* unit);
// A payload of the version's length, sentinel included; a shorter one is reported.
bool ReadFlagPayload(QIODevice& device, int length, QByteArray& payload);
// Whether decoding stopped just before the last byte and that byte is the sentinel.
bool IsFlagPayloadComplete(const QByteArray& payload, size_t decoded, UBYTE sentinel, const char* unit);
