#pragma once

#include "JXNet/Core/JXTypes.h"

// System method numbers (0 to 19); 256 upward are object commands, 4096 upward parameters.
enum : UWORD
{
    M_INVALID_MESSAGE = 0,
    M_REG_TICK = 1,
    M_REPLY_OK = 2,
    M_REPLY_FAIL = 3,
    M_REG_FIND_OBJECT = 4,
    M_TEST_PRINT_REGISTRY = 5,
    M_OBJECT_ADD_TO_INFORM_LIST = 6,
    M_OBJECT_REMOVE_FROM_INFORM_LIST = 7,
    M_OBJECT_ADD_TO_DELETE_LIST = 8,
    M_OBJECT_DELETED = 9,
    M_ALL_SET_CURRENT_STORE = 10,
    M_ALL_GET_CURRENT_STORE = 11,
    M_ALL_COPY_DEFAULT_TO_CURRENT_STORE = 12,
    M_OBJECT_REMOVE_FROM_DELETE_LIST = 13,
    M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED = 14,
    M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE = 15,
    M_REG_TOCK = 16,
    M_TEST_PRINT_MESS_POOLS = 17,
    M_CURRENT_STORE_TRACKING_CHANGES = 18,
    M_ALL_RELATIVE_UPDATE_CURRENT_STORE = 19,
    NUMBER_OF_SYSTEM_METHODS = 20,
    NON_PARAMETER_BASE = 256,
    PARAMETER_BASE = 4096,
};

// Handle values with a fixed meaning.
enum : UWORD
{
    REGISTRY_HANDLE = 0,
    INVALID_HANDLE = 0xFFFF,
    ACTION_TICK_SOURCE = 0xFFFF,
};

// Name of a system method as the queue dump prints it; null for 20 upward.
const char* SystemMethodName(UWORD method);

// The one unit of communication: four routing words and a big-endian byte buffer.
// Accessors do not check bounds: whoever reads a payload checks mLength first.
class cJXNetMessage
{
public:
    // Which pool a message was taken from, so it goes back to the same one.
    enum ePoolTag : UBYTE { POOL_NONE = 0, POOL_STATIC = 1, POOL_DYNAMIC = 2 };

    cJXNetMessage() = default;
    explicit cJXNetMessage(UWORD length) { SetLength(length); }
    cJXNetMessage(const cJXNetMessage& other);
    cJXNetMessage& operator=(const cJXNetMessage& other);
    ~cJXNetMessage() { delete[] mData; }

    void SetLength(UWORD length);

    void SetUBYTE(UBYTE value, UWORD offset) { mData[offset] = value; }
    void SetSBYTE(SBYTE value, UWORD offset) { mData[offset] = static_cast<UBYTE>(value); }
    UBYTE GetUBYTE(UWORD offset) const { return mData[offset]; }
    SBYTE GetSBYTE(UWORD offset) const { return static_cast<SBYTE>(mData[offset]); }

    void SetUWORD(UWORD value, UWORD offset)
    {
        mData[offset] = static_cast<UBYTE>(value >> 8);
        mData[offset + 1] = static_cast<UBYTE>(value);
    }
    void SetSWORD(SWORD value, UWORD offset) { SetUWORD(static_cast<UWORD>(value), offset); }
    UWORD GetUWORD(UWORD offset) const
    {
        return static_cast<UWORD>((mData[offset] << 8) | mData[offset + 1]);
    }
    SWORD GetSWORD(UWORD offset) const { return static_cast<SWORD>(GetUWORD(offset)); }

    void SetULONG(ULONG value, UWORD offset)
    {
        mData[offset] = static_cast<UBYTE>(value >> 24);
        mData[offset + 1] = static_cast<UBYTE>(value >> 16);
        mData[offset + 2] = static_cast<UBYTE>(value >> 8);
        mData[offset + 3] = static_cast<UBYTE>(value);
    }
    void SetSLONG(SLONG value, UWORD offset) { SetULONG(static_cast<ULONG>(value), offset); }
    ULONG GetULONG(UWORD offset) const
    {
        return (static_cast<ULONG>(mData[offset]) << 24) | (static_cast<ULONG>(mData[offset + 1]) << 16)
             | (static_cast<ULONG>(mData[offset + 2]) << 8) | static_cast<ULONG>(mData[offset + 3]);
    }
    SLONG GetSLONG(UWORD offset) const { return static_cast<SLONG>(GetULONG(offset)); }

    void SetString(const char* text, UWORD offset);
    UBYTE* GetPointer(UWORD offset) { return mData + offset; }
    const UBYTE* GetPointer(UWORD offset) const { return mData + offset; }

    UWORD mLength = 0;
    UWORD mAllocatedLength = 0;
    UBYTE* mData = nullptr;
    UWORD mConnectionId = 0xFFFF;
    UWORD mDestination = 0xFFFF;
    UWORD mSource = 0;
    UWORD mMethod = 0;
    UBYTE mPoolTag = POOL_NONE;
};
