#include "StageBox/Core/Processing/StereoImageIntermediate.h"

#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"
#include "StageBox/Core/Processing/StereoImage.h"

#include <cstdio>
#include <string>

namespace
{
std::string StereoImageName(int channel)
{
    char name[48];
    std::snprintf(name, sizeof name, "Stereo Image Input Channel %02d", channel + 1);
    return name;
}
} // namespace

cStereoImageIntermediate::cStereoImageIntermediate(const char* name, UBYTE leftChannel)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, StereoImageName(leftChannel).c_str(),
                               StereoImageName(leftChannel + 1).c_str())
    , mLeftChannel(leftChannel)
{
    LinkFirstTarget(cStereoImage::P_WIDTH, P_LEFT_WIDTH, true, true);
    LinkFirstTarget(cStereoImage::P_MODE, P_LEFT_MODE, true, true);
    LinkFrom(GetSecondDriverName(), cStereoImage::P_WIDTH, P_RIGHT_WIDTH, true, true);
    LinkFrom(GetSecondDriverName(), cStereoImage::P_MODE, P_RIGHT_MODE, true, true);
}

cStereoImageIntermediate::~cStereoImageIntermediate()
{
    UnregisterNetworkObject();
}

void cStereoImageIntermediate::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    const bool width = method == P_WIDTH || method == P_LEFT_WIDTH || method == P_RIGHT_WIDTH;
    const bool mode = method == P_MODE || method == P_LEFT_MODE || method == P_RIGHT_MODE;
    if (!width && !mode)
    {
        cChannelIntermediateBase::EntrypointMessage(message);
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, width ? 2 : 1))
        return;
    switch (method)
    {
    case P_WIDTH:
    case P_LEFT_WIDTH:
        mWidth = message.GetUWORD(0);
        InformUWORD(method == P_WIDTH ? P_LEFT_WIDTH : P_WIDTH, mWidth);
        InformUWORD(P_RIGHT_WIDTH, mWidth);
        break;
    case P_MODE:
    case P_LEFT_MODE:
        mMode = message.GetUBYTE(0);
        InformUBYTE(method == P_MODE ? P_LEFT_MODE : P_MODE, mMode);
        InformUBYTE(P_RIGHT_MODE, mMode);
        break;
    case P_RIGHT_WIDTH:
        // The right channel follows the left one.
        if (message.GetUWORD(0) != mWidth)
            InformUWORD(P_RIGHT_WIDTH, mWidth);
        break;
    default:
        if (message.GetUBYTE(0) != mMode)
            InformUBYTE(P_RIGHT_MODE, mMode);
        break;
    }
    SendToInformList(message);
}

void cStereoImageIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                               UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case P_WIDTH: SendReplyUWORD(connectionId, handle, destinationMethod, mWidth); break;
    case P_MODE: SendReplyUBYTE(connectionId, handle, destinationMethod, mMode); break;
    case P_LEFT_WIDTH:
    case P_LEFT_MODE:
    case P_RIGHT_WIDTH:
    case P_RIGHT_MODE: LogError(JX_HERE, "No one should sync to this parameter"); break;
    default: cChannelIntermediateBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod); break;
    }
}
