#pragma once

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"

// Message helpers shared by the processing blocks' objects and intermediates.

// True when the message carries at least the bytes its method needs; otherwise the message
// is reported (where: JX_HERE of the caller) and must be dropped.
inline bool HasPayload(const char* file, int line, const char* function, const char* objectName,
                       const cJXNetMessage& message, UWORD needed)
{
    if (message.mLength >= needed)
        return true;
    LogError(file, line, function, "%s: method %d too short (%d bytes, %d needed)", objectName ? objectName : "",
             message.mMethod, message.mLength, needed);
    return false;
}

// Readies a scratch message as a fresh inform message of the object with that handle:
// connection and destination 0xFFFF, so that every subscriber hears it.
inline cJXNetMessage& PrepareInform(cJXNetMessage& scratch, UWORD source, UWORD method, UWORD length)
{
    scratch.SetLength(length);
    scratch.mConnectionId = 0xFFFF;
    scratch.mDestination = 0xFFFF;
    scratch.mSource = source;
    scratch.mMethod = method;
    return scratch;
}

// Readies a scratch message as a reply to (connection id, handle) with that method.
inline cJXNetMessage& PrepareReply(cJXNetMessage& scratch, UWORD connectionId, UWORD handle, UWORD method,
                                   UWORD length)
{
    scratch.SetLength(length);
    scratch.mConnectionId = connectionId;
    scratch.mDestination = handle;
    scratch.mMethod = method;
    return scratch;
}
