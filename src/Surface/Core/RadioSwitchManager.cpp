#include "Surface/Core/RadioSwitchManager.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"

#include <cstdio>

cRadioSwitchManager::cRadioSwitchManager(const char* name, const char* memberFormat, UBYTE members)
    : cNetObject(name, static_cast<UWORD>(members + 4)), mMembers(members), mMemberFormat(memberFormat)
{
    for (UBYTE i = 0; i < mMembers; ++i)
        QueueParameterLink(name, static_cast<UWORD>(M_MEMBER_FIRST + i), GetMemberName(i).c_str(), PARAMETER_BASE,
                           true, false, true);
}

cRadioSwitchManager::~cRadioSwitchManager()
{
    UnregisterNetworkObject();
}

std::string cRadioSwitchManager::GetMemberName(UBYTE index) const
{
    char name[128];
    std::snprintf(name, sizeof name, mMemberFormat.c_str(), index + 1);
    return name;
}

void cRadioSwitchManager::Inform(UWORD method, UBYTE value)
{
    cJXNetMessage message(1);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = mHandle;
    message.mMethod = method;
    message.SetUBYTE(value, 0);
    SendToInformList(message);
}

void cRadioSwitchManager::SetMember(UBYTE index, UBYTE value)
{
    if (index < mMembers)
        Inform(static_cast<UWORD>(M_MEMBER_FIRST + index), value);
}

void cRadioSwitchManager::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method != M_SELECTED && method != M_DISABLED && !IsMemberMethod(method))
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "%s - Message too short: %d bytes", mObjectName, message.mLength);
        return;
    }
    if (method == M_SELECTED)
    {
        Select(message);
        return;
    }
    if (method == M_DISABLED)
    {
        mDisabled = UBYTEToBool(message.GetUBYTE(0));
        // Dark while disabled, lit again when enabled.
        SetMember(mSelected, mDisabled ? 0 : 1);
        SendToInformList(message);
        return;
    }
    MemberChanged(static_cast<UBYTE>(method - M_MEMBER_FIRST), message.GetUBYTE(0));
}

void cRadioSwitchManager::Select(cJXNetMessage& message)
{
    const UBYTE index = message.GetUBYTE(0);
    if (index >= mMembers)
    {
        LogError(JX_HERE, "Radio Switch %s, Out-of-range, %d", mObjectName, index);
        return;
    }
    if (index != mSelected)
    {
        const UBYTE old = mSelected;
        mSelected = index;
        if (!mDisabled)
        {
            SetMember(old, 0);
            SetMember(index, 1);
        }
    }
    SendToInformList(message);
}

void cRadioSwitchManager::MemberChanged(UBYTE index, UBYTE value)
{
    if (value != 0)
    {
        if (mDisabled)
        {
            SetMember(index, 0);
        }
        else if (index != mSelected)
        {
            SetMember(mSelected, 0);
            mPrevious = mSelected;
            mSelected = index;
            SetMember(index, 1);
            Inform(M_SELECTED, index);
        }
        // Also a press of the selected member: the layer keys act on every press.
        Inform(M_MEMBER_PRESSED, index);
        return;
    }
    if (mSelected == mPrevious)
    {
        SetMember(mSelected, 1);
        return;
    }
    if (index != mSelected)
        return;
    // Switching the selected member off returns to the one selected before.
    mSelected = mPrevious;
    mPrevious = index;
    SetMember(mSelected, 1);
    Inform(M_SELECTED, mSelected);
}

void cRadioSwitchManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod == M_SELECTED)
        SendReplyUBYTE(connectionId, handle, destinationMethod, mSelected);
    else if (sourceMethod == M_DISABLED)
        SendReplyUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(mDisabled));
    else if (IsMemberMethod(sourceMethod))
        SendReplyUBYTE(connectionId, handle, destinationMethod, sourceMethod - M_MEMBER_FIRST == mSelected ? 1 : 0);
    else
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
