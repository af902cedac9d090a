#include "JXNet/Core/ParameterLinkingCommand.h"

#include <cstring>

namespace
{
void CopyPath(char (&target)[sParameterLinkingCommand::PATH_SIZE], const char* path)
{
    std::strncpy(target, path != nullptr ? path : "", sParameterLinkingCommand::PATH_SIZE - 1);
    target[sParameterLinkingCommand::PATH_SIZE - 1] = '\0';
}
} // namespace

sParameterLinkingCommand::sParameterLinkingCommand()
    : mSourceParameter(0)
    , mDestinationParameter(0)
    , mSourcePath{}
    , mDestinationPath{}
    , mDatagram(0)
    , mSync(0)
    , mRemove(0)
    , mBidirectional(0)
    , mValue(0)
    , mNotFoundCallback(nullptr)
{
}

sParameterLinkingCommand::sParameterLinkingCommand(const char* sourcePath, UWORD sourceParameter,
                                                   const char* destinationPath, UWORD destinationParameter,
                                                   bool bidirectional, bool remove, bool sync)
    : mSourceParameter(sourceParameter)
    , mDestinationParameter(destinationParameter)
    , mDatagram(0)
    , mSync(sync ? 1 : 0)
    , mRemove(remove ? 1 : 0)
    , mBidirectional(bidirectional ? 1 : 0)
    , mValue(0)
    , mNotFoundCallback(nullptr)
{
    // The paths are not cleared first: copying fills the rest of each with zeros.
    CopyPath(mSourcePath, sourcePath);
    CopyPath(mDestinationPath, destinationPath);
}
