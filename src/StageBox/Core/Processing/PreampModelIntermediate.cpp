#include "StageBox/Core/Processing/PreampModelIntermediate.h"

#include "StageBox/Core/Processing/PreampModel.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

cPreampModelIntermediate::cPreampModelIntermediate(const char* name, const char* firstDriverName,
                                                   const char* secondDriverName)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, firstDriverName, secondDriverName)
{
    for (UWORD i = 0; i < NUMBER_OF_PARAMETERS; ++i)
        LinkFirstTarget(static_cast<UWORD>(PARAMETER_BASE + i), static_cast<UWORD>(PARAMETER_BASE + i), true, true);
    for (UWORD i : {0, 1, 3, 2, 4, 5, 6, 7, 8, 9, 10})
        LinkSecondTarget(static_cast<UWORD>(PARAMETER_BASE + i), static_cast<UWORD>(PARAMETER_BASE + i));
}

cPreampModelIntermediate::~cPreampModelIntermediate()
{
    UnregisterNetworkObject();
}

void cPreampModelIntermediate::EntrypointMessage(cJXNetMessage& message)
{
    const int index = message.mMethod - PARAMETER_BASE;
    if (message.mMethod < PARAMETER_BASE || index >= NUMBER_OF_PARAMETERS)
    {
        cChannelIntermediateBase::EntrypointMessage(message);
        return;
    }
    const bool word = cPreampModel::IsWordParameter(index);
    if (!HasPayload(JX_HERE, mObjectName, message, word ? 2 : 1))
        return;
    mValues[index] = word ? message.GetUWORD(0) : message.GetUBYTE(0);
    SendToInformList(message);
}

void cPreampModelIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                               UWORD sourceMethod)
{
    const int index = sourceMethod - PARAMETER_BASE;
    if (sourceMethod < PARAMETER_BASE || index >= NUMBER_OF_PARAMETERS)
        cChannelIntermediateBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
    else if (cPreampModel::IsWordParameter(index))
        SendReplyUWORD(connectionId, handle, destinationMethod, mValues[index]);
    else
        SendReplyUBYTE(connectionId, handle, destinationMethod, static_cast<UBYTE>(mValues[index]));
}
