#include "JXNet/Core/JXNetMessage.h"

#include <cstring>

namespace
{
const char* const kSystemMethodNames[NUMBER_OF_SYSTEM_METHODS] = {
    "M_INVALID_MESSAGE",
    "M_REG_TICK",
    "M_REPLY_OK",
    "M_REPLY_FAIL",
    "M_REG_FIND_OBJECT",
    "M_TEST_PRINT_REGISTRY",
    "M_OBJECT_ADD_TO_INFORM_LIST",
    "M_OBJECT_REMOVE_FROM_INFORM_LIST",
    "M_OBJECT_ADD_TO_DELETE_LIST",
    "M_OBJECT_DELETED",
    "M_ALL_SET_CURRENT_STORE",
    "M_ALL_GET_CURRENT_STORE",
    "M_ALL_COPY_DEFAULT_TO_CURRENT_STORE",
    "M_OBJECT_REMOVE_FROM_DELETE_LIST",
    "M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED",
    "M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE",
    "M_REG_TOCK",
    "M_TEST_PRINT_MESS_POOLS",
    "M_CURRENT_STORE_TRACKING_CHANGES",
    "M_ALL_RELATIVE_UPDATE_CURRENT_STORE",
};
} // namespace

const char* SystemMethodName(UWORD method)
{
    return method < NUMBER_OF_SYSTEM_METHODS ? kSystemMethodNames[method] : nullptr;
}

cJXNetMessage::cJXNetMessage(const cJXNetMessage& other)
{
    *this = other;
}

// The pool tag stays with the buffer: a copy into a pool message must still go home.
cJXNetMessage& cJXNetMessage::operator=(const cJXNetMessage& other)
{
    if (this == &other)
        return *this;
    mConnectionId = other.mConnectionId;
    mDestination = other.mDestination;
    mSource = other.mSource;
    mMethod = other.mMethod;
    SetLength(other.mLength);
    if (other.mLength != 0)
        std::memcpy(mData, other.mData, other.mLength);
    return *this;
}

void cJXNetMessage::SetLength(UWORD length)
{
    mLength = length;
    if (mAllocatedLength >= length)
        return;
    delete[] mData;
    mData = new UBYTE[length];
    mAllocatedLength = length;
}

void cJXNetMessage::SetString(const char* text, UWORD offset)
{
    std::memcpy(mData + offset, text, std::strlen(text) + 1);
}
