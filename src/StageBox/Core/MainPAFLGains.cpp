#include "StageBox/Core/MainPAFLGains.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

#include <cstring>

cMainPAFLGains::cMainPAFLGains(cNonVolatileStorageManager* storage)
    : cInformingObject<cNetObject>("Main PAFL Gains", NUMBER_OF_PARAMETERS)
    , mBlock(storage, "Main PAFL Gains")
{
    mGains = mBlock.Take<sMainGains>(MAINS);
    mBlock.Close();
    if (!mBlock.Validate(START_GUARD, END_GUARD))
    {
        std::memset(mGains, 0, sizeof(sMainGains) * MAINS);
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
}

cMainPAFLGains::~cMainPAFLGains()
{
    UnregisterNetworkObject();
}

UWORD* cMainPAFLGains::Word(UWORD method)
{
    if (method >= M_LEFT_GAIN && method < M_RIGHT_GAIN)
    {
        const UWORD i = static_cast<UWORD>(method - M_LEFT_GAIN);
        return &mGains[i / PAFL_BUSES].mLeft[i % PAFL_BUSES];
    }
    if (method >= M_RIGHT_GAIN && method < M_RIGHT_GAIN + MAINS * PAFL_BUSES)
    {
        const UWORD i = static_cast<UWORD>(method - M_RIGHT_GAIN);
        return &mGains[i / PAFL_BUSES].mRight[i % PAFL_BUSES];
    }
    return nullptr;
}

void cMainPAFLGains::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_GET_CURRENT_STORE:
        ReplyStatus(message);
        return;
    case M_ALL_SET_CURRENT_STORE:
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(message);
        return;
    default:
        break;
    }
    if (UWORD* word = Word(message.mMethod))
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return;
        *word = message.GetUWORD(0);
        PassOn(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cMainPAFLGains::SetStatus(cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    if (message.GetUBYTE(0) != STATUS_VERSION)
    {
        LogError(JX_HERE, "Version number mismatch");
        return;
    }
    // Counted before anything is read, so a short status applies nothing.
    if (!HasPayload(JX_HERE, mObjectName, message, STATUS_LENGTH))
        return;
    for (UBYTE p = 0; p < PAFL_BUSES; ++p)
        for (UBYTE m = 0; m < MAINS; ++m)
        {
            mGains[m].mLeft[p] = message.GetUWORD(static_cast<UWORD>(1 + 24 * p + 4 * m));
            mGains[m].mRight[p] = message.GetUWORD(static_cast<UWORD>(3 + 24 * p + 4 * m));
        }
    for (UBYTE p = 0; p < PAFL_BUSES; ++p)
        for (UBYTE m = 0; m < MAINS; ++m)
        {
            InformUWORD(static_cast<UWORD>(M_LEFT_GAIN + 10 * m + p), mGains[m].mLeft[p]);
            InformUWORD(static_cast<UWORD>(M_RIGHT_GAIN + 10 * m + p), mGains[m].mRight[p]);
        }
}

void cMainPAFLGains::ReplyStatus(const cJXNetMessage& request)
{
    cJXNetMessage& reply = PrepareReply(mReplyMessage, request.mConnectionId, request.mSource, M_REPLY_OK,
                                        STATUS_LENGTH);
    reply.SetUBYTE(STATUS_VERSION, 0);
    for (UBYTE p = 0; p < PAFL_BUSES; ++p)
        for (UBYTE m = 0; m < MAINS; ++m)
        {
            reply.SetUWORD(mGains[m].mLeft[p], static_cast<UWORD>(1 + 24 * p + 4 * m));
            reply.SetUWORD(mGains[m].mRight[p], static_cast<UWORD>(3 + 24 * p + 4 * m));
        }
    Send(reply);
}

void cMainPAFLGains::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (const UWORD* word = Word(sourceMethod))
    {
        SendReplyUWORD(connectionId, handle, destinationMethod, *word);
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
