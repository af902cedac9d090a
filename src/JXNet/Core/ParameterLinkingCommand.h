#pragma once

#include "JXNet/Core/JXTypes.h"

#include <cstddef>

struct sParameterLinkingCommand;

// Called instead of retrying when an end of the command cannot be found.
typedef void (*tLinkNotFoundCallback)(const sParameterLinkingCommand& command);

// One parameter link for the system builder: subscribe the destination to the source's
// parameter (or take that subscription down). Copied by value.
struct sParameterLinkingCommand
{
    static constexpr size_t PATH_SIZE = 128;

    sParameterLinkingCommand();
    sParameterLinkingCommand(const char* sourcePath, UWORD sourceParameter, const char* destinationPath,
                             UWORD destinationParameter, bool bidirectional, bool remove, bool sync);
    sParameterLinkingCommand(const sParameterLinkingCommand& other) = default;
    sParameterLinkingCommand& operator=(const sParameterLinkingCommand& other) = default;

    UWORD mSourceParameter;
    UWORD mDestinationParameter;
    char mSourcePath[PATH_SIZE];
    char mDestinationPath[PATH_SIZE];
    UBYTE mDatagram;
    UBYTE mSync;
    UBYTE mRemove;
    UBYTE mBidirectional;
    ULONG mValue;
    tLinkNotFoundCallback mNotFoundCallback;
};
