#include "StageBox/Core/ChannelMapper.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "StageBox/Core/ChannelMapperRack.h"
#include "StageBox/Core/ChannelMapperSourceListener.h"

#include <algorithm>
#include <cstring>

namespace
{
enum eSafe : UBYTE
{
    SAFE_INPUT = 0,
    SAFE_INSERT = 1,
    SAFE_OUTPUT = 2,
    SAFE_SOUND_CHECK = 3,
};

// The status block's sections as the update merges them. The auxiliary sources have no safe
// of their own but follow the output byte of the update filter.
struct sSection
{
    UWORD mOffset;
    UWORD mBytes;
    UBYTE mEntry;
    UBYTE mFilter;
    UBYTE mFirstVersion;
    bool mInsertSendsKept;
};

constexpr sSection kSections[] = {
    {1, 384, 3, SAFE_INPUT, 1, false},
    {385, 768, 3, SAFE_SOUND_CHECK, 2, false},
    {1153, 128, 1, SAFE_SOUND_CHECK, 2, false},
    {1281, 1, 1, SAFE_SOUND_CHECK, 2, false},
    {1282, 2, 2, SAFE_SOUND_CHECK, 2, false},
    {1284, 768, 3, SAFE_INSERT, 1, false},
    {2052, 1536, 3, SAFE_OUTPUT, 1, true},
    {3588, 882, 3, SAFE_INPUT, 1, false},
    {4470, 882, 3, SAFE_INSERT, 1, false},
    {5352, 96, 3, SAFE_OUTPUT, 1, true},
    {5448, 3, 3, SAFE_INPUT, 1, false},
    {5451, 96, 3, SAFE_INPUT, 1, true},
    {5547, 30, 3, SAFE_INPUT, 1, false},
    {5577, 1464, 3, SAFE_OUTPUT, 1, true},
    {7041, 192, 3, SAFE_INSERT, 2, false},
    {7233, 12, 3, SAFE_OUTPUT, 3, true},
};

// Version 1 has no sound check block, so everything behind it sits 899 bytes earlier.
constexpr UWORD kSoundCheckStart = 385;
constexpr UWORD kSoundCheckEnd = 1284;

UWORD MessageOffset(UWORD offset, UBYTE version)
{
    return version == 1 && offset >= kSoundCheckEnd ? static_cast<UWORD>(offset - (kSoundCheckEnd - kSoundCheckStart))
                                                    : offset;
}

bool IsInsertSendType(UBYTE type)
{
    return type == 8 || type == 9 || (type >= 21 && type <= 27);
}

UBYTE FirstMainMix(const sMixerConfigurationSettings& c)
{
    // Mixes are handed out as mono groups, stereo groups, mono FX sends, mono auxes, stereo FX
    // sends and stereo auxes before the mains.
    return static_cast<UBYTE>(c.mMonoGroups + 2 * c.mStereoGroups + c.mMonoFXSends + c.mMonoAuxes +
                              2 * c.mStereoFXSends + 2 * c.mStereoAuxes);
}
} // namespace

void cChannelMapper::SetSceneSafes(const UBYTE* safes)
{
    if (safes == nullptr)
        return;
    std::memcpy(mSceneSafes, safes, sizeof mSceneSafes);
}

void cChannelMapper::BuildStatus(std::vector<UBYTE>& block) const
{
    block.assign(STATUS_LENGTH, 0);
    block[0] = STATUS_VERSION;
    for (int l = 0; l < LISTS; ++l)
    {
        const eList list = static_cast<eList>(l);
        for (UWORD i = 0; i < GetListLength(list); ++i)
            WriteSource(&block[StatusOffset(list, i)], mLists[list][i]);
    }
    for (UWORD c = 0; c < INPUT_CHANNELS; ++c)
        block[1153 + c] = mVirtualEnables[c] != 0 ? 1 : 0;
    block[1281] = *mSoundCheckDevice;
    block[1282] = *mSoundCheckFirstStored;
    block[1283] = *mSoundCheckLastStored;
}

void cChannelMapper::SendStatus(const cJXNetMessage& request)
{
    std::vector<UBYTE> block;
    BuildStatus(block);
    mReplyMessage.mConnectionId = request.mConnectionId;
    mReplyMessage.mDestination = request.mSource;
    mReplyMessage.mMethod = M_REPLY_OK;
    mReplyMessage.SetLength(STATUS_LENGTH);
    std::memcpy(mReplyMessage.GetPointer(0), block.data(), block.size());
    Send(mReplyMessage);
}

void cChannelMapper::ReplyFail(const cJXNetMessage& request)
{
    SendNotice(request.mConnectionId, request.mSource, M_REPLY_FAIL);
}

void cChannelMapper::UpdateStatus(const cJXNetMessage& request)
{
    if (mTracking && std::find(mChangeFlags.begin(), mChangeFlags.end(), 1) == mChangeFlags.end())
    {
        ReplyFail(request);
        return;
    }
    const UBYTE version = request.mLength >= 1 ? request.GetUBYTE(0) : 0;
    if (version < 1 || version > STATUS_VERSION)
    {
        LogError(JX_HERE, "Version number mismatch %d", version);
        ReplyFail(request);
        return;
    }
    const UWORD needed = version == 3 ? STATUS_LENGTH : version == 2 ? STATUS_LENGTH_V2 : STATUS_LENGTH_V1;
    if (request.mLength < needed)
    {
        LogError(JX_HERE, "Channel Mapper status too short, length %d", request.mLength);
        ReplyFail(request);
        return;
    }
    std::vector<UBYTE> result;
    BuildStatus(result);
    UBYTE filter[4] = {};
    if (!mTracking && mUpdateFilters != nullptr)
        std::memcpy(filter, mUpdateFilters->GetGlobalRecord(), sizeof filter);
    for (const sSection& section : kSections)
    {
        if (version < section.mFirstVersion)
            continue;
        const UWORD from = MessageOffset(section.mOffset, version);
        for (UWORD e = 0; e < section.mBytes; e = static_cast<UWORD>(e + section.mEntry))
        {
            const UWORD live = static_cast<UWORD>(section.mOffset + e);
            const UWORD stored = static_cast<UWORD>(from + e);
            bool take = false;
            if (mTracking)
            {
                take = mChangeFlags[live] == 0;
            }
            else
            {
                take = filter[section.mFilter] == 0;
                // An insert's send stays as patched while inserts are kept out of the update.
                if (take && filter[SAFE_INSERT] != 0 && section.mInsertSendsKept &&
                    (IsInsertSendType(result[live]) || IsInsertSendType(request.GetUBYTE(stored))))
                    take = false;
            }
            if (take)
                std::memcpy(&result[live], request.GetPointer(stored), section.mEntry);
        }
    }
    mReplyMessage.mConnectionId = request.mConnectionId;
    mReplyMessage.mDestination = request.mSource;
    mReplyMessage.mMethod = M_REPLY_OK;
    mReplyMessage.SetLength(STATUS_LENGTH);
    std::memcpy(mReplyMessage.GetPointer(0), result.data(), result.size());
    Send(mReplyMessage);
}

void cChannelMapper::SetStatus(const cJXNetMessage& message, bool forced)
{
    if (message.mLength < 1)
    {
        LogError(JX_HERE, "Channel Mapper status too short, length %d", message.mLength);
        return;
    }
    const UBYTE version = message.GetUBYTE(0);
    if (version < 1 || version > STATUS_VERSION)
    {
        LogError(JX_HERE, "Version number mismatch: %d", version);
        return;
    }
    const UWORD needed = version == 3 ? STATUS_LENGTH : version == 2 ? STATUS_LENGTH_V2 : STATUS_LENGTH_V1;
    if (message.mLength < needed)
    {
        LogError(JX_HERE, "Channel Mapper status too short, length %d", message.mLength);
        return;
    }
    mApplyingStatus = true;
    mForced = forced;
    auto safed = [&](UBYTE safe) { return !forced && mSceneSafes[safe] != 0; };

    bool changed[LISTS] = {};
    bool sent[LISTS] = {};
    // These go out only after the pair check, which may change them again.
    auto deferred = [](eList list) {
        return list == LIST_INPUTS || list == LIST_VIRTUAL || list == LIST_RECORD || list == LIST_INSERT_A ||
               list == LIST_INSERT_B || list == LIST_MIX_EXTERNAL + KIND_MAIN || list == LIST_MIX_INSERT + KIND_MAIN ||
               list == LIST_FX_INPUTS || list == LIST_VEXOR_INPUTS;
    };
    auto take = [&](eList list, UBYTE safe) {
        const UWORD at = MessageOffset(Describe(list).mStatusOffset, version);
        if (safe != 0xFF && safed(safe))
            return;
        changed[list] = TakeList(list, message, at, true);
        if (list == LIST_TALKBACK_INPUT)
            ApplyEntry(list, 0);
        if (list == LIST_PAFL)
        {
            ApplyEntry(list, 0);
            ApplyEntry(list, 1);
        }
        if (changed[list] && !deferred(list))
        {
            SendList(list);
            sent[list] = true;
        }
    };

    take(LIST_INPUTS, SAFE_INPUT);
    if (version >= 2 && !safed(SAFE_SOUND_CHECK))
    {
        changed[LIST_VIRTUAL] = TakeList(LIST_VIRTUAL, message, 385, true);
        changed[LIST_RECORD] = TakeList(LIST_RECORD, message, 769, true);
        for (UWORD i = 0; i < INPUT_CHANNELS; ++i)
            ApplyEntry(LIST_RECORD, i);
        // Enables, device and range follow the rules of their own parameters; the range is
        // held to what 4098/4099 accept.
        for (UBYTE c = 0; c < INPUT_CHANNELS; ++c)
        {
            const bool enable = UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(1153 + c)));
            if (SetVirtualEnable(c, enable))
                SendUBYTE(static_cast<UWORD>(M_VIRTUAL_ENABLE + c), enable ? 1 : 0);
        }
        bool setup = false;
        const UBYTE device = message.GetUBYTE(1281);
        if (SetSoundCheckDevice(device))
        {
            SendUBYTE(M_SOUND_CHECK_DEVICE, device);
            setup = true;
        }
        if (SetSoundCheckRangeFromStatus(message.GetUBYTE(1282), message.GetUBYTE(1283)))
            setup = true;
        if (setup && mSoundCheckMode == SOUND_CHECK_RECORD)
            ReapplyRecordCapableOutputs();
        if (setup && mSoundCheckMode == SOUND_CHECK_PLAYBACK)
            for (UBYTE c = 0; c < INPUT_CHANNELS; ++c)
                ReapplyInputChannel(c);
    }
    take(LIST_INSERT_A, SAFE_INSERT);
    take(LIST_INSERT_B, SAFE_INSERT);
    take(LIST_MAIN_LINK_OUTPUTS, SAFE_OUTPUT);
    for (UBYTE k = 0; k < MIX_KINDS; ++k)
        take(static_cast<eList>(LIST_MIX_EXTERNAL + k), SAFE_INPUT);
    for (UBYTE k = 0; k < MIX_KINDS; ++k)
        take(static_cast<eList>(LIST_MIX_INSERT + k), SAFE_INSERT);
    take(LIST_LOCAL_OUTPUTS, SAFE_OUTPUT);
    take(LIST_TALKBACK_INPUT, SAFE_INPUT);
    take(LIST_FX_INPUTS, SAFE_INPUT);
    take(LIST_PAFL, SAFE_INPUT);
    for (UBYTE slot = 0; slot < 3; ++slot)
        take(static_cast<eList>(LIST_PORT_OUTPUTS + slot), SAFE_OUTPUT);
    take(LIST_VQ12_OUTPUTS, SAFE_OUTPUT);
    take(LIST_VQ34_OUTPUTS, SAFE_OUTPUT);
    take(LIST_KU_OUTPUTS, SAFE_OUTPUT);
    if (version >= 2)
    {
        take(LIST_VEXOR_INPUTS, SAFE_INSERT);
    }
    else if (!safed(SAFE_INSERT))
    {
        // Blocks from before the dynamics units leave none of them patched.
        for (UWORD i = 0; i < VEXOR_UNITS; ++i)
            changed[LIST_VEXOR_INPUTS] = TakeEntry(LIST_VEXOR_INPUTS, i, sAudioSource(), true) || changed[LIST_VEXOR_INPUTS];
    }
    if (version >= 3)
        take(LIST_AUXILIARY, 0xFF);

    // Pair check of the linked inputs and, with paired mains, of the main pairs.
    bool inputs = false, virtuals = false, insertA = false, insertB = false, fx = false, vexor = false;
    for (UBYTE p = 0; p < sInputConfigurationSettings::NUMBER_OF_PAIRS; ++p)
        if (mInputConfiguration.mStereo[p] != 0)
            CheckAndRepairInputPair(static_cast<UBYTE>(2 * p), inputs, virtuals, insertA, insertB, fx, vexor);
    bool mainExternal = false, mainInsert = false;
    if (mMixerConfiguration.mMainLRStereo != 0)
        CheckAndRepairMainPairs(mMixerConfiguration, mainExternal, mainInsert, fx, vexor);
    SendRepairs(inputs, virtuals, insertA, insertB, fx, vexor, mainExternal, mainInsert, sent);

    for (int l = 0; l < LISTS; ++l)
    {
        const eList list = static_cast<eList>(l);
        if (!changed[l] || sent[l])
            continue;
        if (list == LIST_RECORD && (sent[LIST_VIRTUAL] || changed[LIST_VIRTUAL]))
            continue;
        SendList(list);
        sent[l] = true;
    }
    EvaluateFXUnitFlags();
    mApplyingStatus = false;
    mForced = false;
}

bool cChannelMapper::IsPairBroken(const sAudioSource& left, const sAudioSource& right) const
{
    if (left.mSourceType == 12 || left.mSourceType == 14 || left.mSourceType == 17)
        return right != left;
    if (left.mSourceType == sAudioSource::NONE)
        return right.mSourceType != sAudioSource::NONE;
    if (left.mSourceType == 37 && left.mSourceNumber == 9)
        return right != left;
    return right.mSourceType != left.mSourceType || (left.mSourceNumber & 1) != 0 ||
           right.mSourceNumber != left.mSourceNumber + 1;
}

void cChannelMapper::RepairInsertReturn(eList list, UWORD leg, const sMixerConfigurationSettings* oldConfiguration,
                                        bool& fx, bool& vexor)
{
    (void)oldConfiguration;
    const sAudioSource returned = mLists[list][leg];
    const UWORD pair = static_cast<UWORD>(leg & ~1u);
    sAudioSource send;
    if (list == LIST_INSERT_A)
        send.mSourceType = 8;
    else if (list == LIST_INSERT_B)
        send.mSourceType = 9;
    else
        send.mSourceType = 25;
    send.mSourceNumber = leg;
    if (returned.mSourceType == 28 && (returned.mSourceNumber >> 1) < FX_UNITS)
    {
        const UWORD unit = static_cast<UWORD>(returned.mSourceNumber >> 1);
        for (UWORD i = 2 * unit; i < 2 * unit + 2; ++i)
            if (TakeEntry(LIST_FX_INPUTS, i, mLists[LIST_FX_INPUTS][i] == send ? sAudioSource() : mLists[LIST_FX_INPUTS][i], false))
                fx = true;
        // The unit's other output may return to another channel: that channel keeps the unit
        // as a mono insert of its own.
        for (UWORD k = 0; k < GetListLength(list); ++k)
        {
            if (k == pair || k == pair + 1)
                continue;
            const sAudioSource& other = mLists[list][k];
            if (other.mSourceType != 28 || other.mSourceNumber != (returned.mSourceNumber ^ 1))
                continue;
            sAudioSource left;
            left.mSourceType = 28;
            left.mSourceNumber = static_cast<UWORD>(returned.mSourceNumber & ~1u);
            TakeEntry(list, k, left, false);
            sAudioSource otherSend = send;
            otherSend.mSourceNumber = k;
            for (UWORD i = 2 * unit; i < 2 * unit + 2; ++i)
                if (TakeEntry(LIST_FX_INPUTS, i, otherSend, false))
                    fx = true;
            break;
        }
    }
    else if (returned.mSourceType == 39)
    {
        for (UWORD i = 0; i < VEXOR_UNITS; ++i)
            if (mLists[LIST_VEXOR_INPUTS][i] == send && TakeEntry(LIST_VEXOR_INPUTS, i, sAudioSource(), false))
                vexor = true;
    }
}

bool cChannelMapper::CheckAndRepairInputPair(UBYTE left, bool& inputs, bool& virtuals, bool& insertA, bool& insertB,
                                             bool& fx, bool& vexor)
{
    if (left + 1 >= INPUT_CHANNELS)
        return false;
    const UBYTE right = static_cast<UBYTE>(left + 1);
    bool any = false;
    const eList lists[] = {LIST_INPUTS, LIST_VIRTUAL, LIST_INSERT_A, LIST_INSERT_B};
    for (eList list : lists)
    {
        if (!IsPairBroken(mLists[list][left], mLists[list][right]))
            continue;
        any = true;
        if (list == LIST_INPUTS && mSourceChangeListener != nullptr)
        {
            mSourceChangeListener->CreateInputPreAmpAssignment(left, true);
            mSourceChangeListener->CreateInputPreAmpAssignment(right, true);
        }
        if (list == LIST_INSERT_A || list == LIST_INSERT_B)
        {
            if (mRack != nullptr)
            {
                for (UBYTE leg : {left, right})
                {
                    if (list == LIST_INSERT_A)
                        mRack->SetInputInsertAAssignment(leg, false, false);
                    else
                        mRack->SetInputInsertBAssignment(leg, false, false);
                }
            }
            RepairInsertReturn(list, left, nullptr, fx, vexor);
            RepairInsertReturn(list, right, nullptr, fx, vexor);
        }
        for (UBYTE leg : {left, right})
        {
            mLists[list][leg] = sAudioSource();
            MarkChanged(StatusOffset(list, leg));
            ApplyEntry(list, leg);
        }
        switch (list)
        {
        case LIST_INPUTS: inputs = true; break;
        case LIST_VIRTUAL: virtuals = true; break;
        case LIST_INSERT_A: insertA = true; break;
        default: insertB = true; break;
        }
    }
    return any;
}

bool cChannelMapper::CheckAndRepairMainPairs(const sMixerConfigurationSettings& oldConfiguration, bool& external,
                                             bool& insert, bool& fx, bool& vexor)
{
    // Both mains of a pair are named by the configuration the pair was patched in.
    const UBYTE firstMain = FirstMainMix(oldConfiguration);
    bool any = false;
    for (UBYTE left : {0, 4})
    {
        const UBYTE right = static_cast<UBYTE>(left + 1);
        const eList externalList = static_cast<eList>(LIST_MIX_EXTERNAL + KIND_MAIN);
        if (IsPairBroken(mLists[externalList][left], mLists[externalList][right]))
        {
            if (mSourceChangeListener != nullptr)
            {
                mSourceChangeListener->CreateMixPreAmpAssignment(static_cast<UBYTE>(firstMain + left), true);
                mSourceChangeListener->CreateMixPreAmpAssignment(static_cast<UBYTE>(firstMain + right), true);
            }
            for (UBYTE leg : {left, right})
            {
                mLists[externalList][leg] = sAudioSource();
                MarkChanged(StatusOffset(externalList, leg));
            }
            external = true;
            any = true;
        }
        const eList insertList = static_cast<eList>(LIST_MIX_INSERT + KIND_MAIN);
        if (IsPairBroken(mLists[insertList][left], mLists[insertList][right]))
        {
            if (mRack != nullptr)
            {
                mRack->SetMixInsertAssignment(static_cast<UBYTE>(firstMain + left), false, false);
                mRack->SetMixInsertAssignment(static_cast<UBYTE>(firstMain + right), false, false);
            }
            RepairInsertReturn(insertList, left, &oldConfiguration, fx, vexor);
            RepairInsertReturn(insertList, right, &oldConfiguration, fx, vexor);
            for (UBYTE leg : {left, right})
            {
                mLists[insertList][leg] = sAudioSource();
                MarkChanged(StatusOffset(insertList, leg));
            }
            insert = true;
            any = true;
        }
    }
    return any;
}

void cChannelMapper::SendRepairs(bool inputs, bool virtuals, bool insertA, bool insertB, bool fx, bool vexor,
                                 bool mainExternal, bool mainInsert, bool* sent)
{
    auto send = [&](eList list) {
        SendList(list);
        if (sent != nullptr)
            sent[list] = true;
    };
    if (inputs)
        send(LIST_INPUTS);
    if (virtuals)
    {
        send(LIST_VIRTUAL);
        if (sent != nullptr)
            sent[LIST_RECORD] = true;
    }
    if (insertA)
    {
        AfterInsertReturnsChanged(LIST_INSERT_A);
        send(LIST_INSERT_A);
    }
    if (insertB)
    {
        AfterInsertReturnsChanged(LIST_INSERT_B);
        send(LIST_INSERT_B);
    }
    if (fx)
    {
        for (UWORD i = 0; i < 32; ++i)
            ApplyEntry(LIST_FX_INPUTS, i);
        send(LIST_FX_INPUTS);
    }
    if (vexor)
        send(LIST_VEXOR_INPUTS);
    if (mainExternal)
    {
        for (UBYTE k = 0; k < MIX_KINDS; ++k)
            for (UWORD j = 0; j < GetListLength(static_cast<eList>(LIST_MIX_EXTERNAL + k)); ++j)
                ApplyEntry(static_cast<eList>(LIST_MIX_EXTERNAL + k), j);
        send(static_cast<eList>(LIST_MIX_EXTERNAL + KIND_MAIN));
    }
    if (mainInsert)
    {
        for (UBYTE k = 0; k < MIX_KINDS; ++k)
            for (UWORD j = 0; j < GetListLength(static_cast<eList>(LIST_MIX_INSERT + k)); ++j)
                ApplyEntry(static_cast<eList>(LIST_MIX_INSERT + k), j);
        send(static_cast<eList>(LIST_MIX_INSERT + KIND_MAIN));
    }
}

void cChannelMapper::MixerConfigurationChanged(const sMixerConfigurationSettings& configuration)
{
    const sMixerConfigurationSettings old = mMixerConfiguration;
    bool external = false, insert = false, fx = false, vexor = false;
    if (old.mMainLRStereo == 0 && configuration.mMainLRStereo != 0)
        CheckAndRepairMainPairs(old, external, insert, fx, vexor);
    SetMixerConfiguration(configuration);

    // No mix keeps talkback or the generator across a new configuration; each mix takes its
    // new feed through a switching cycle.
    ClearTalkbackFlags();
    for (UBYTE mix = 0; mix < MIX_CHANNELS; ++mix)
    {
        if (mSignalGeneratorFlags[mix] == 0)
            continue;
        SetSignalGeneratorFlag(mix, false);
        // A right leg of the new configuration whose left leg was clear is not reached by
        // the pairing rule.
        if (mSignalGeneratorFlags[mix] != 0)
        {
            mSignalGeneratorFlags[mix] = 0;
            ScheduleSwitching(mix);
        }
        SendUBYTE(static_cast<UWORD>(M_SIGNAL_GENERATOR_FEED + mix), 0);
    }

    for (UBYTE c = 0; c < INPUT_CHANNELS; ++c)
        ReapplyInputChannel(c);
    const eList outputs[] = {LIST_LOCAL_OUTPUTS, LIST_PORT_OUTPUTS, static_cast<eList>(LIST_PORT_OUTPUTS + 1),
                             static_cast<eList>(LIST_PORT_OUTPUTS + 2), LIST_MAIN_LINK_OUTPUTS, LIST_VQ12_OUTPUTS,
                             LIST_VQ34_OUTPUTS, LIST_KU_OUTPUTS};
    for (eList list : outputs)
        for (UWORD i = 0; i < GetListLength(list); ++i)
            ApplyEntry(list, i);
    for (UBYTE k = 0; k < MIX_KINDS; ++k)
        for (UWORD j = 0; j < GetListLength(static_cast<eList>(LIST_MIX_EXTERNAL + k)); ++j)
            ApplyEntry(static_cast<eList>(LIST_MIX_EXTERNAL + k), j);
    for (UBYTE k = 0; k < MIX_KINDS; ++k)
        for (UWORD j = 0; j < GetListLength(static_cast<eList>(LIST_MIX_INSERT + k)); ++j)
            ApplyEntry(static_cast<eList>(LIST_MIX_INSERT + k), j);
    ConfigurePAFLBusInputs();
    for (UWORD i = 0; i < VEXOR_UNITS; ++i)
        ApplyEntry(LIST_VEXOR_INPUTS, i);

    for (UWORD i = 0; i < 32; ++i)
        ApplyEntry(LIST_FX_INPUTS, i);
    if (external)
        SendList(static_cast<eList>(LIST_MIX_EXTERNAL + KIND_MAIN));
    if (insert)
        SendList(static_cast<eList>(LIST_MIX_INSERT + KIND_MAIN));
    if (fx)
        SendList(LIST_FX_INPUTS);
    if (vexor)
        SendList(LIST_VEXOR_INPUTS);
    EvaluateFXUnitFlags();
    UpdateInsertAssignments();
}

void cChannelMapper::InputConfigurationChanged(const sInputConfigurationSettings& configuration)
{
    bool inputs = false, virtuals = false, insertA = false, insertB = false, fx = false, vexor = false;
    for (UBYTE p = 0; p < sInputConfigurationSettings::NUMBER_OF_PAIRS; ++p)
        if (configuration.mStereo[p] != 0 && mInputConfiguration.mStereo[p] == 0)
            CheckAndRepairInputPair(static_cast<UBYTE>(2 * p), inputs, virtuals, insertA, insertB, fx, vexor);
    SendRepairs(inputs, virtuals, insertA, insertB, fx, vexor, false, false, nullptr);
    mInputConfiguration = configuration;
}
