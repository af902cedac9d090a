#include "StageBox/Core/Patching/OutputPolarity.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

namespace
{
constexpr UWORD kGroupStart[cOutputPolarity::GROUPS + 1] = {0, 32, 64, 96, 224, 352, 480};
} // namespace

cOutputPolarity::cOutputPolarity(const char* name, cNonVolatileStorageManager* storage, cChannelMapper* patchBay)
    : cNetObject(name, FLAGS)
    , mPatchBay(patchBay)
    , mBlock(storage, name)
{
    for (UBYTE group = 0; group < GROUPS; ++group)
        mFlags[group] = mBlock.Take<UBYTE>(kGroupStart[group + 1] - kGroupStart[group]);
    mBlock.Close();
    // A cleared block is every socket in its normal polarity.
    if (!mBlock.Validate(START_GUARD, END_GUARD))
        mBlock.WriteGuards(START_GUARD, END_GUARD);
}

cOutputPolarity::~cOutputPolarity()
{
    UnregisterNetworkObject();
}

UBYTE* cOutputPolarity::FlagAt(UBYTE* const* groups, UWORD index)
{
    UBYTE group = 0;
    while (index >= kGroupStart[group + 1])
        ++group;
    return groups[group] + (index - kGroupStart[group]);
}

void cOutputPolarity::SetSceneSafes(UBYTE safe)
{
    for (UBYTE& entry : mSafes)
        entry = safe;
}

void cOutputPolarity::Reapply(UWORD index)
{
    if (mPatchBay == nullptr)
        return;
    UBYTE group = 0;
    while (index >= kGroupStart[group + 1])
        ++group;
    const UBYTE output = static_cast<UBYTE>(index - kGroupStart[group]);
    switch (group)
    {
    case GROUP_LOCAL: mPatchBay->NewLocalPolarity(output); break;
    case GROUP_VQ12: mPatchBay->NewVQ12Polarity(output); break;
    case GROUP_VQ34: mPatchBay->NewVQ34Polarity(output); break;
    default: mPatchBay->NewVarlinPortBPolarity(static_cast<UBYTE>(group - GROUP_PORT_1), output); break;
    }
}

void cOutputPolarity::SendFlag(UWORD index, UBYTE value)
{
    PrepareInform(mOutgoing, mHandle, static_cast<UWORD>(PARAMETER_BASE + index), 1).SetUBYTE(value, 0);
    SendToInformList(mOutgoing);
}

void cOutputPolarity::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message, mFlags, mSafes, false, true);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(message, mFlags, mSafes, false, false);
        return;
    case M_ALL_GET_CURRENT_STORE:
        ReplyStatus(message, mFlags);
        return;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        CopyDefaultToCurrent();
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
    {
        if (!mTracking)
        {
            ReplyStatus(message, mFlags);
            return;
        }
        bool anyChanged = false;
        for (UBYTE changed : mChanged)
            anyChanged = anyChanged || changed != 0;
        if (!anyChanged)
        {
            SendNotice(message.mConnectionId, message.mSource, M_REPLY_FAIL);
            return;
        }
        // The request's values, except where the live flag changed since tracking began.
        UBYTE copy[FLAGS];
        UBYTE* copyGroups[GROUPS];
        for (UBYTE group = 0; group < GROUPS; ++group)
            copyGroups[group] = copy + kGroupStart[group];
        for (UWORD i = 0; i < FLAGS; ++i)
            copy[i] = *FlagAt(mFlags, i);
        SetStatus(message, copyGroups, mChanged, true, false);
        ReplyStatus(message, copyGroups);
        return;
    }
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        mTracking = message.GetUBYTE(0) != 0;
        for (UBYTE& changed : mChanged)
            changed = 0;
        return;
    default:
        break;
    }
    if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + FLAGS)
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        const UWORD index = static_cast<UWORD>(message.mMethod - PARAMETER_BASE);
        *FlagAt(mFlags, index) = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
        mChanged[index] = 1;
        Reapply(index);
        SendToInformList(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cOutputPolarity::SetStatus(const cJXNetMessage& message, UBYTE* const* target, const UBYTE* safes, bool quiet,
                                bool ignoreSafes)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    const UBYTE version = message.GetUBYTE(0);
    if (version != 1 && version != STATUS_VERSION)
    {
        LogError(JX_HERE, "Version number mismatch");
        return;
    }
    const UWORD flags = version == 1 ? SHORT_GROUP_FLAGS : FLAGS;
    if (!HasPayload(JX_HERE, mObjectName, message, static_cast<UWORD>(flags + 1)))
        return;
    for (UWORD i = 0; i < flags; ++i)
    {
        const UBYTE received = message.GetUBYTE(static_cast<UWORD>(1 + i));
        const UBYTE value = BoolToUBYTE(UBYTEToBool(received));
        UBYTE* flag = FlagAt(target, i);
        if (value == *flag || (!ignoreSafes && safes[i] != 0))
            continue;
        *flag = value;
        // A merge for method 15 works on a copy and must leave the tracking marks as they are.
        if (quiet)
            continue;
        mChanged[i] = 1;
        Reapply(i);
        PrepareInform(mOutgoing, mHandle, static_cast<UWORD>(PARAMETER_BASE + i), 1).SetUBYTE(received, 0);
        SendToInformList(mOutgoing);
    }
}

void cOutputPolarity::ReplyStatus(const cJXNetMessage& request, UBYTE* const* flags)
{
    PrepareReply(mOutgoing, request.mConnectionId, request.mSource, M_REPLY_OK, STATUS_LENGTH);
    mOutgoing.mSource = mHandle;
    mOutgoing.SetUBYTE(STATUS_VERSION, 0);
    for (UWORD i = 0; i < FLAGS; ++i)
        mOutgoing.SetUBYTE(*FlagAt(flags, i), static_cast<UWORD>(1 + i));
    Send(mOutgoing);
}

void cOutputPolarity::CopyDefaultToCurrent()
{
    for (UWORD i = 0; i < SHORT_GROUP_FLAGS; ++i)
    {
        UBYTE* flag = FlagAt(mFlags, i);
        if (*flag == 0)
            continue;
        *flag = 0;
        Reapply(i);
        SendFlag(i, 0);
    }
    // The port flags are sent whether they were set or not.
    for (UWORD i = SHORT_GROUP_FLAGS; i < FLAGS; ++i)
    {
        *FlagAt(mFlags, i) = 0;
        Reapply(i);
        SendFlag(i, 0);
    }
}

void cOutputPolarity::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod >= PARAMETER_BASE && sourceMethod < PARAMETER_BASE + FLAGS)
    {
        SendReplyUBYTE(connectionId, handle, destinationMethod,
                       BoolToUBYTE(IsInverted(static_cast<UWORD>(sourceMethod - PARAMETER_BASE))));
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
