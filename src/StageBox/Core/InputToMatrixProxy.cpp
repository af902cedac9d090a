#include "StageBox/Core/InputToMatrixProxy.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/ChannelGangingBase.h"
#include "StageBox/Core/InputMixer.h"

cInputToMatrixProxy::cInputToMatrixProxy(const char* name, cInputMixer* inputMixer)
    : cNetObject(name, NUMBER_OF_PARAMETERS), mInputMixer(inputMixer)
{
}

cInputToMatrixProxy::~cInputToMatrixProxy()
{
    UnregisterNetworkObject();
}

void cInputToMatrixProxy::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < M_MATRIX_ON || method >= M_END || mInputMixer == nullptr)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const UWORD base = static_cast<UWORD>(M_MATRIX_ON + ((method - M_MATRIX_ON) / 8192) * 8192);
    const UWORD index = static_cast<UWORD>(method - base);
    const UBYTE input = static_cast<UBYTE>(index / cMixer::MIXES);
    const UBYTE mix = static_cast<UBYTE>(index % cMixer::MIXES);
    if (base == M_MATRIX_PAN)
    {
        PanMessage(input, mix, message);
        return;
    }
    if (base == M_MATRIX_LEVEL)
    {
        if (message.mLength != 2 && message.mLength != 4)
        {
            LogError(JX_HERE, "%s: a level on method %d takes 2 or 4 bytes, not %d", mObjectName, method,
                     message.mLength);
            return;
        }
        const UWORD received = message.GetUWORD(0);
        const GAIN level = UWORDToSWORD(received);
        const UWORD fadeTicks = message.mLength == 4 ? message.GetUWORD(2) : 0;
        mInputMixer->SetMatrixLevel(input, mix, level, fadeTicks);
        if (const sChannelGang* gang = mInputMixer->GetSpreadingGang(input, &sChannelGang::mRouting))
            for (UBYTE member : gang->mMembers)
            {
                const UBYTE other = static_cast<UBYTE>(member & 0x7F);
                if (member == sChannelGang::EMPTY_MEMBER || other == input)
                    continue;
                mInputMixer->SetMatrixLevel(other, mix, level, fadeTicks);
                SendMatrixLevel(other, mix, level, fadeTicks);
            }
        mInputMixer->ReportSendLevel(input, mix, received);
        SendToInformList(message);
        return;
    }
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "%s: method %d without data", mObjectName, method);
        return;
    }
    const bool on = UBYTEToBool(message.GetUBYTE(0));
    const bool pre = base == M_MATRIX_PRE;
    auto apply = [&](UBYTE target) {
        if (pre)
            mInputMixer->SetMatrixPre(target, mix, on);
        else
            mInputMixer->SetMatrixOn(target, mix, on);
    };
    apply(input);
    if (const sChannelGang* gang = mInputMixer->GetSpreadingGang(input, &sChannelGang::mRouting))
        for (UBYTE member : gang->mMembers)
        {
            const UBYTE other = static_cast<UBYTE>(member & 0x7F);
            if (member == sChannelGang::EMPTY_MEMBER || other == input)
                continue;
            apply(other);
            if (pre)
                SendMatrixPre(other, mix, on);
            else
                SendMatrixOn(other, mix, on);
        }
    SendToInformList(message);
}

void cInputToMatrixProxy::PanMessage(UBYTE input, UBYTE mix, const cJXNetMessage& message)
{
    if (message.mLength != 2 && message.mLength != 6)
    {
        LogError(JX_HERE, "%s: a pan on method %d takes 2 or 6 bytes, not %d", mObjectName, message.mMethod,
                 message.mLength);
        return;
    }
    cMixer::sInputAttributes* records = mInputMixer->GetRecords();
    if (!mInputMixer->IsFollowPanSuspended() && mInputMixer->FollowsPan(mix))
    {
        SendMatrixPan(input, mix, records[input].mMatrixPan[mix], 0);
        return;
    }
    const bool faded = message.mLength == 6;
    const UWORD position = faded ? message.GetUWORD(2) : message.GetUWORD(0);
    const UWORD fadeTicks = faded ? message.GetUWORD(4) : 0;
    mInputMixer->SetMatrixPan(records, input, mix, static_cast<UWORD>(position << 8), fadeTicks, false);
    if (fadeTicks == 0)
        if (const sChannelGang* gang = mInputMixer->GetSpreadingGang(input, &sChannelGang::mPans))
            for (UBYTE member : gang->mMembers)
            {
                const UBYTE other = static_cast<UBYTE>(member & 0x7F);
                if (member == sChannelGang::EMPTY_MEMBER || other == input)
                    continue;
                if (mInputMixer->SetMatrixPan(records, other, mix, static_cast<UWORD>(position << 8), 0, false))
                    SendMatrixPan(other, mix, records[other].mMatrixPan[mix], 0);
            }
    SendToInformList(message);
}

void cInputToMatrixProxy::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    if (sourceMethod < M_MATRIX_ON || sourceMethod >= M_END || mInputMixer == nullptr)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    const UWORD base = static_cast<UWORD>(M_MATRIX_ON + ((sourceMethod - M_MATRIX_ON) / 8192) * 8192);
    const UWORD index = static_cast<UWORD>(sourceMethod - base);
    const cMixer::sInputAttributes& r = mInputMixer->GetRecord(static_cast<UBYTE>(index / cMixer::MIXES));
    const UBYTE mix = static_cast<UBYTE>(index % cMixer::MIXES);
    switch (base)
    {
    case M_MATRIX_ON:
        SendReplyUBYTE(connectionId, handle, destinationMethod, r.mMatrixOn[mix]);
        break;
    case M_MATRIX_PRE:
        SendReplyUBYTE(connectionId, handle, destinationMethod, r.mMatrixPre[mix]);
        break;
    case M_MATRIX_LEVEL:
        SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(r.mMatrixLevel[mix].mCurrent));
        break;
    default:
        SendReplyUWORD(connectionId, handle, destinationMethod, static_cast<UWORD>(r.mMatrixPan[mix].mCurrent >> 8));
        break;
    }
}

cJXNetMessage& cInputToMatrixProxy::StartSend(UWORD method, UWORD length)
{
    mSendMessage.SetLength(length);
    mSendMessage.mConnectionId = 0xFFFF;
    mSendMessage.mSource = 0;
    mSendMessage.mMethod = method;
    return mSendMessage;
}

void cInputToMatrixProxy::SendMatrixOn(UBYTE input, UBYTE mix, bool on)
{
    StartSend(static_cast<UWORD>(M_MATRIX_ON + cMixer::MIXES * input + mix), 1).SetUBYTE(on ? 1 : 0, 0);
    SendToInformList(mSendMessage);
}

void cInputToMatrixProxy::SendMatrixPre(UBYTE input, UBYTE mix, bool pre)
{
    StartSend(static_cast<UWORD>(M_MATRIX_PRE + cMixer::MIXES * input + mix), 1).SetUBYTE(pre ? 1 : 0, 0);
    SendToInformList(mSendMessage);
}

void cInputToMatrixProxy::SendMatrixLevel(UBYTE input, UBYTE mix, GAIN level, UWORD fadeTicks)
{
    cJXNetMessage& m = StartSend(static_cast<UWORD>(M_MATRIX_LEVEL + cMixer::MIXES * input + mix), 4);
    m.SetUWORD(SWORDToUWORD(level), 0);
    m.SetUWORD(fadeTicks, 2);
    SendToInformList(m);
}

void cInputToMatrixProxy::SendMatrixPan(UBYTE input, UBYTE mix, const sPanXFade& pan, UWORD fadeTicks)
{
    cJXNetMessage& m =
        StartSend(static_cast<UWORD>(M_MATRIX_PAN + cMixer::MIXES * input + mix), fadeTicks > 0 ? 6 : 2);
    m.SetUWORD(static_cast<UWORD>(pan.mCurrent >> 8), 0);
    if (fadeTicks > 0)
    {
        m.SetUWORD(static_cast<UWORD>(pan.mTarget >> 8), 2);
        m.SetUWORD(fadeTicks, 4);
    }
    SendToInformList(m);
}
