#include "StageBox/Core/Processing/GraphicEqIntermediate.h"

#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/Processing/GraphicEQUnit.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

#include <cstring>

static_assert(cGraphicEqIntermediate::BANDS == cGraphicEQUnit::BANDS, "one band layout");
static_assert(cGraphicEqIntermediate::WORDS == cGraphicEQUnit::WORDS, "one band layout");

cGraphicEqIntermediate::cGraphicEqIntermediate(const char* name, const char* firstDriverName,
                                               const char* secondDriverName)
    : cChannelIntermediateBase(name, NUMBER_OF_PARAMETERS, firstDriverName, secondDriverName)
{
    for (int b = 0; b < BANDS; ++b)
    {
        mFaders[b] = cGraphicEQUnit::FADER_0DB;
        std::memcpy(mWords[b], cGraphicEQUnit::FlatWords(b), sizeof mWords[b]);
    }
    for (UWORD b = 0; b < BANDS; ++b)
        LinkFirstTarget(static_cast<UWORD>(cGraphicEQUnit::P_FIRST_FADER + b), static_cast<UWORD>(P_FIRST_FADER + b),
                        true, false);
    LinkFirstTarget(cGraphicEQUnit::P_BYPASS, P_BYPASS, true, false);
    LinkFirstTarget(cGraphicEQUnit::P_TYPE, P_TYPE, true, false);
    LinkFirstTarget(cGraphicEQUnit::P_BAND_WORDS, P_BAND_WORDS, false, false);
    if (HasSecondTarget())
    {
        // The right unit takes every band the left one computes, ready-made.
        for (UWORD b = 0; b < BANDS; ++b)
        {
            LinkFirstTarget(static_cast<UWORD>(cGraphicEQUnit::P_FIRST_BAND + b), static_cast<UWORD>(P_FIRST_BAND + b),
                            false, false);
            LinkSecondTarget(static_cast<UWORD>(P_FIRST_BAND + b), static_cast<UWORD>(cGraphicEQUnit::P_FIRST_BAND + b));
        }
        LinkSecondTarget(P_BYPASS, cGraphicEQUnit::P_BYPASS);
        LinkSecondTarget(P_TYPE, cGraphicEQUnit::P_TYPE);
        LinkSecondTarget(P_BLOCK, cGraphicEQUnit::P_BLOCK);
    }
    LinkFirstTarget(cGraphicEQUnit::P_BLOCK, P_BLOCK, true, true);
}

cGraphicEqIntermediate::~cGraphicEqIntermediate()
{
    UnregisterNetworkObject();
}

void cGraphicEqIntermediate::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= P_FIRST_BAND && method < P_FIRST_BAND + BANDS)
    {
        if (HasPayload(JX_HERE, mObjectName, message, cGraphicEQUnit::BAND_RECORD_SIZE))
            PassOn(message);
        return;
    }
    if (method >= P_FIRST_FADER && method < P_FIRST_FADER + BANDS)
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return;
        mFaders[method - P_FIRST_FADER] = message.GetUWORD(0);
        PassOn(message);
        return;
    }
    switch (method)
    {
    case P_BYPASS:
    case P_TYPE:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        (method == P_BYPASS ? mBypass : mType) = message.GetUBYTE(0);
        PassOn(message);
        return;
    case P_BLOCK:
        if (!HasPayload(JX_HERE, mObjectName, message, cGraphicEQUnit::BLOCK_SIZE))
            return;
        ApplyStatusBlock(message);
        PassOn(message);
        return;
    case P_BAND_WORDS:
        if (!HasPayload(JX_HERE, mObjectName, message, cGraphicEQUnit::BAND_WORDS_SIZE))
            return;
        SetBandCoefficients(message);
        return;
    default:
        cChannelIntermediateBase::EntrypointMessage(message);
        return;
    }
}

void cGraphicEqIntermediate::InformExcept(const cJXNetMessage& cause)
{
    mOutgoing.mSource = cause.mSource;
    mOutgoing.mConnectionId = cause.mConnectionId;
    SendToInformList(mOutgoing);
}

void cGraphicEqIntermediate::InformBandWords(int band)
{
    cGraphicEQUnit::PutBandWords(StartInform(P_BAND_WORDS, cGraphicEQUnit::BAND_WORDS_SIZE), band, mWords[band]);
    SendInform();
}

void cGraphicEqIntermediate::InformCoefficientsChanged()
{
    InformUBYTE(P_COEFFICIENTS_CHANGED, 0);
}

bool cGraphicEqIntermediate::MirrorByte(UBYTE& field, UWORD method, UBYTE value, const cJXNetMessage& cause)
{
    if (value == field)
        return false;
    field = value;
    StartInform(method, 1).SetUBYTE(value, 0);
    InformExcept(cause);
    return true;
}

void cGraphicEqIntermediate::ApplyStatusBlock(const cJXNetMessage& message)
{
    bool coefficientsChanged = false;
    for (int b = 0; b < BANDS; ++b)
    {
        const UWORD offset = static_cast<UWORD>(2 + cGraphicEQUnit::BAND_RECORD_SIZE * b);
        const UWORD fader = message.GetUWORD(offset);
        if (fader != mFaders[b])
        {
            mFaders[b] = fader;
            StartInform(static_cast<UWORD>(P_FIRST_FADER + b), 2).SetUWORD(fader, 0);
            InformExcept(message);
        }
        if (cGraphicEQUnit::TakeWords(mWords[b], message, static_cast<UWORD>(offset + 2)))
        {
            InformBandWords(b);
            coefficientsChanged = true;
        }
    }
    coefficientsChanged |= MirrorByte(mBypass, P_BYPASS, message.GetUBYTE(0), message);
    MirrorByte(mType, P_TYPE, message.GetUBYTE(1), message);
    if (coefficientsChanged)
        InformCoefficientsChanged();
}

void cGraphicEqIntermediate::SetBandCoefficients(cJXNetMessage& message)
{
    const UBYTE band = message.GetUBYTE(0);
    if (band >= BANDS)
    {
        LogError(JX_HERE, "%s: band %d out of range", mObjectName, band);
        return;
    }
    if (!cGraphicEQUnit::TakeWords(mWords[band], message, 1))
        return;
    PassOn(message);
    InformCoefficientsChanged();
}

void cGraphicEqIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                             UWORD sourceMethod)
{
    if (sourceMethod >= P_FIRST_FADER && sourceMethod < P_FIRST_FADER + BANDS)
    {
        SendReplyUWORD(connectionId, handle, destinationMethod, mFaders[sourceMethod - P_FIRST_FADER]);
        return;
    }
    switch (sourceMethod)
    {
    case P_BYPASS:
        SendReplyUBYTE(connectionId, handle, destinationMethod, mBypass);
        return;
    case P_TYPE:
        SendReplyUBYTE(connectionId, handle, destinationMethod, mType);
        return;
    case P_BAND_WORDS:
        for (int b = 0; b < BANDS; ++b)
        {
            cGraphicEQUnit::PutBandWords(PrepareReply(mReplyMessage, connectionId, handle, destinationMethod,
                                                      cGraphicEQUnit::BAND_WORDS_SIZE),
                                         b, mWords[b]);
            Send(mReplyMessage);
        }
        return;
    case P_COEFFICIENTS_CHANGED:
        SendReplyUBYTE(connectionId, handle, destinationMethod, 0);
        return;
    default:
        cChannelIntermediateBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
}
