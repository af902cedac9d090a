#include "StageBox/Core/ChannelMapper.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "StageBox/Core/AudioCoreVN.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

namespace
{
constexpr ULONG kMonitorSource = 37;
constexpr UWORD kTalkbackElement = 8;
constexpr UWORD kSignalGeneratorElement = 9;
constexpr ULONG kRecordSource = 40;
constexpr UWORD kSourceBytes = 3;
constexpr UWORD kBankOneFirst = 48;
constexpr UWORD kBankTwoFirst = 176;
constexpr UBYTE kBankOneDevice = 3;
constexpr UBYTE kBankTwoDevice = 4;

sAudioSource ReadSource(const cJXNetMessage& message, UWORD offset)
{
    sAudioSource source;
    source.mSourceType = message.GetUBYTE(offset);
    source.mSourceNumber = message.GetUWORD(static_cast<UWORD>(offset + 1));
    return source;
}

void WriteSource(cJXNetMessage& message, UWORD offset, const sAudioSource& source)
{
    message.SetUBYTE(static_cast<UBYTE>(source.mSourceType), offset);
    message.SetUWORD(source.mSourceNumber, static_cast<UWORD>(offset + 1));
}

bool IsMonoMixOutput(ULONG type)
{
    return type == 12 || type == 14 || type == 17;
}
} // namespace

cChannelMapper::sFeedWorkingStore::sFeedWorkingStore()
{
    for (UBYTE i = 0; i < INPUT_CHANNELS; ++i)
    {
        mVirtualSources[i].mSourceType = SOUND_CHECK_SOCKET;
        mVirtualSources[i].mSourceNumber = i;
        mRecordSources[i].mSourceType = kRecordSource;
        mRecordSources[i].mSourceNumber = i;
        mVirtualEnables[i] = 1;
        mRecordEnables[i] = 1;
    }
}

bool cChannelMapper::InitialiseFeeds()
{
    SetFeedStorage(sFeedStorage());
    // The first ticks run one switching cycle on every mix, so each takes its feed quietly.
    for (UBYTE mix = 0; mix < MIX_CHANNELS; ++mix)
    {
        mSwitchingState[mix] = SWITCHING_MUTING;
        mSwitchingCounter[mix] = SWITCHING_TICKS;
    }
    mSwitchingPending = true;
    return true;
}

void cChannelMapper::SetFeedStorage(const sFeedStorage& storage)
{
    sFeedWorkingStore& w = mFeedWorking;
    sFeedStorage& s = mFeedStore;
    s.mVirtualSources = storage.mVirtualSources != nullptr ? storage.mVirtualSources : w.mVirtualSources;
    s.mRecordSources = storage.mRecordSources != nullptr ? storage.mRecordSources : w.mRecordSources;
    s.mVirtualEnables = storage.mVirtualEnables != nullptr ? storage.mVirtualEnables : w.mVirtualEnables;
    s.mRecordEnables = storage.mRecordEnables != nullptr ? storage.mRecordEnables : w.mRecordEnables;
    s.mDevice = storage.mDevice != nullptr ? storage.mDevice : &w.mDevice;
    s.mFirst = storage.mFirst != nullptr ? storage.mFirst : &w.mFirst;
    s.mLast = storage.mLast != nullptr ? storage.mLast : &w.mLast;
    s.mMode = storage.mMode != nullptr ? storage.mMode : &w.mMode;
    s.mTalkbackFlags = storage.mTalkbackFlags != nullptr ? storage.mTalkbackFlags : w.mTalkbackFlags;
    s.mSignalGeneratorFlags =
        storage.mSignalGeneratorFlags != nullptr ? storage.mSignalGeneratorFlags : w.mSignalGeneratorFlags;
    s.mLocalOutputs = storage.mLocalOutputs != nullptr ? storage.mLocalOutputs : w.mLocalOutputs;
    for (UBYTE slot = 0; slot < 3; ++slot)
        s.mPortOutputs[slot] = storage.mPortOutputs[slot] != nullptr ? storage.mPortOutputs[slot] : w.mPortOutputs[slot];
    s.mMainLinkOutputs = storage.mMainLinkOutputs != nullptr ? storage.mMainLinkOutputs : w.mMainLinkOutputs;
    for (UBYTE link = 0; link < 2; ++link)
        s.mVQOutputs[link] = storage.mVQOutputs[link] != nullptr ? storage.mVQOutputs[link] : w.mVQOutputs[link];
    if (storage.mInputSources != nullptr)
        mInputSources = storage.mInputSources;
    BindFeedStore();
}

void cChannelMapper::BindFeedStore()
{
    // The base class answers the sound-check questions of other objects from the same store.
    mVirtualSoundCheckSources = mFeedStore.mVirtualSources;
    mRecordRouting = mFeedStore.mRecordSources;
    mPlaybackEnabled = mFeedStore.mVirtualEnables;
    mRecordEnabled = mFeedStore.mRecordEnables;
    mRecordOutputSet = *mFeedStore.mDevice;
    mSoundCheckFirst = *mFeedStore.mFirst;
    mSoundCheckEnd = *mFeedStore.mLast;
    mSoundCheckMode = *mFeedStore.mMode;
}

sAudioSource cChannelMapper::GetVirtualSource(UBYTE channel) const
{
    return channel < INPUT_CHANNELS ? mFeedStore.mVirtualSources[channel] : sAudioSource();
}

sAudioSource cChannelMapper::GetRecordSource(UBYTE output) const
{
    return output < RECORD_OUTPUTS ? mFeedStore.mRecordSources[output] : sAudioSource();
}

bool cChannelMapper::PlaysVirtualSource(UBYTE channel) const
{
    if (channel >= INPUT_CHANNELS || mFeedStore.mVirtualEnables[channel] == 0 ||
        *mFeedStore.mMode != SOUND_CHECK_PLAYBACK)
        return false;
    const sAudioSource& source = mFeedStore.mVirtualSources[channel];
    const UBYTE number = static_cast<UBYTE>(source.mSourceNumber & 0xFF);
    return source.mSourceType == SOUND_CHECK_SOCKET && number >= *mFeedStore.mFirst && number < *mFeedStore.mLast;
}

bool cChannelMapper::IsRecordOutputActive(UBYTE output) const
{
    return output < RECORD_OUTPUTS && mFeedStore.mRecordSources[output].mSourceType != sAudioSource::NONE &&
           mFeedStore.mRecordEnables[output] != 0 && output >= *mFeedStore.mFirst && output < *mFeedStore.mLast &&
           *mFeedStore.mMode == SOUND_CHECK_RECORD;
}

void cChannelMapper::ApplyInputChannelSink(UBYTE channel)
{
    if (channel >= INPUT_CHANNELS)
        return;
    const sAudioSource source = PlaysVirtualSource(channel) ? mFeedStore.mVirtualSources[channel]
                                                           : GetInputChannelSource(channel);
    ConfigurePatchBay(source, static_cast<UWORD>(GetChannelMapIndex(PORT_INPUT_PROCESSING) + 128 + channel), 0, false);
}

void cChannelMapper::ApplyPortOutput(UBYTE slot, UBYTE output)
{
    if (slot >= 3 || output >= PORT_OUTPUTS)
        return;
    const UWORD index = static_cast<UWORD>(GetChannelMapIndex(static_cast<eChannelMapperPorts>(PORT_IO_1 + slot)) + output);
    // The record feed carries the channel's socket, not the processed channel.
    if (*mFeedStore.mDevice == slot && IsRecordOutputActive(output))
    {
        ConfigurePatchBay(GetVirtualSoundCheckRecordSource(output), index, 0, false);
        return;
    }
    const bool inverted = mOutputPolarity != nullptr && mOutputPolarity->IsPortInverted(slot, output);
    ConfigurePatchBay(mFeedStore.mPortOutputs[slot][output], index, 0, inverted);
}

void cChannelMapper::ApplyMainLinkOutput(UWORD output)
{
    if (output >= MAIN_LINK_ROUTED_OUTPUTS)
        return;
    const UWORD index = static_cast<UWORD>(GetChannelMapIndex(PORT_MAIN_VEXALINK) + output);
    const UBYTE device = *mFeedStore.mDevice;
    int record = -1;
    if (output >= kBankOneFirst && output < kBankTwoFirst && device == kBankOneDevice)
        record = output - kBankOneFirst;
    else if (output >= kBankTwoFirst && output < kBankTwoFirst + RECORD_OUTPUTS && device == kBankTwoDevice)
        record = output - kBankTwoFirst;
    if (record >= 0 && IsRecordOutputActive(static_cast<UBYTE>(record)))
    {
        ConfigurePatchBay(GetVirtualSoundCheckRecordSource(static_cast<UBYTE>(record)), index, 0, false);
        return;
    }
    ConfigurePatchBay(mFeedStore.mMainLinkOutputs[output], index, 0, false);
}

void cChannelMapper::ApplyRecordCapableOutputs()
{
    for (UBYTE slot = 0; slot < 3; ++slot)
        for (UBYTE output = 0; output < PORT_OUTPUTS; ++output)
            ApplyPortOutput(slot, output);
    for (UWORD output = 0; output < MAIN_LINK_ROUTED_OUTPUTS; ++output)
        ApplyMainLinkOutput(output);
}

bool cChannelMapper::IsRightLegOfStereoMix(UBYTE mix) const
{
    const sMixerConfigurationSettings& c = GetMixerConfiguration();
    return mix < c.GetTotalNumberOfMixChannels() && c.IsMixNumberStereo(mix) && !c.IsMixNumberLeftSide(mix);
}

void cChannelMapper::ApplyMixExternalInput(UBYTE mix)
{
    if (mix >= MIX_CHANNELS)
        return;
    const UWORD index = static_cast<UWORD>(GetChannelMapIndex(PORT_MIX_PROCESSING) + 64 + mix);
    sAudioSource source;
    UBYTE leg = 0;
    if (mTalkbackActive && mFeedStore.mTalkbackFlags[mix] != 0)
    {
        source.mSourceType = kMonitorSource;
        source.mSourceNumber = kTalkbackElement;
    }
    else if (mFeedStore.mSignalGeneratorFlags[mix] != 0)
    {
        source.mSourceType = kMonitorSource;
        source.mSourceNumber = kSignalGeneratorElement;
    }
    else
    {
        source = GetExternalAudioSourceFromMixNumber(mix);
        // A mono mix output feeds both legs of a stereo mix.
        if (IsRightLegOfStereoMix(mix) && !IsMonoMixOutput(source.mSourceType))
            leg = 1;
    }
    ConfigurePatchBay(source, index, leg, false);
}

void cChannelMapper::InputPreAmpAssignment(UBYTE channel, bool remove)
{
    (void)channel;
    (void)remove;
}

bool cChannelMapper::SetSoundCheckSources(const sAudioSource* virtualSources, const sAudioSource* recordSources)
{
    bool changed = false;
    if (virtualSources != nullptr)
    {
        for (UBYTE c = 0; c < INPUT_CHANNELS; ++c)
        {
            if (virtualSources[c] == mFeedStore.mVirtualSources[c])
                continue;
            if (PlaysVirtualSource(c))
                InputPreAmpAssignment(c, true);
            mFeedStore.mVirtualSources[c] = virtualSources[c];
            mFeedChanges.mVirtualSources[c] = true;
            changed = true;
            InputPreAmpAssignment(c, false);
            ApplyInputChannelSink(c);
        }
    }
    if (recordSources != nullptr)
    {
        const UBYTE device = *mFeedStore.mDevice;
        for (UBYTE i = 0; i < RECORD_OUTPUTS; ++i)
        {
            if (recordSources[i] != mFeedStore.mRecordSources[i])
            {
                mFeedStore.mRecordSources[i] = recordSources[i];
                mFeedChanges.mRecordSources[i] = true;
                changed = true;
            }
            if (device < 3)
                ApplyPortOutput(device, i);
            else if (device == kBankOneDevice)
                ApplyMainLinkOutput(static_cast<UWORD>(kBankOneFirst + i));
            else if (device == kBankTwoDevice)
                ApplyMainLinkOutput(static_cast<UWORD>(kBankTwoFirst + i));
        }
    }
    return changed;
}

bool cChannelMapper::SetVirtualEnable(UBYTE channel, bool enable)
{
    if (channel >= INPUT_CHANNELS || (mFeedStore.mVirtualEnables[channel] != 0) == enable)
        return false;
    mFeedStore.mVirtualEnables[channel] = BoolToUBYTE(enable);
    mFeedChanges.mVirtualEnables[channel] = true;
    ApplyInputChannelSink(channel);
    return true;
}

bool cChannelMapper::SetSoundCheckDevice(UBYTE device)
{
    if (device == *mFeedStore.mDevice)
        return false;
    *mFeedStore.mDevice = device;
    mFeedChanges.mDevice = true;
    BindFeedStore();
    return true;
}

void cChannelMapper::SetSoundCheckMode(SLONG mode)
{
    if (mode == *mFeedStore.mMode)
        return;
    *mFeedStore.mMode = mode;
    BindFeedStore();
    if (mode == SOUND_CHECK_PLAYBACK)
    {
        for (UBYTE c = 0; c < INPUT_CHANNELS; ++c)
            if (SetVirtualEnable(c, true))
                SendFeedUBYTE(static_cast<UWORD>(P_VIRTUAL_ENABLE + c), 1);
    }
    for (UBYTE c = 0; c < INPUT_CHANNELS; ++c)
        ApplyInputChannelSink(c);
    ApplyRecordCapableOutputs();
}

UBYTE cChannelMapper::ClampSoundCheckFirst(UWORD oneBasedFirst)
{
    const UBYTE first = static_cast<UBYTE>(oneBasedFirst - 1);
    return first >= INPUT_CHANNELS ? static_cast<UBYTE>(INPUT_CHANNELS - 1) : first;
}

UBYTE cChannelMapper::ClampSoundCheckLast(UWORD last, UBYTE first)
{
    const UBYTE low = static_cast<UBYTE>(last & 0xFF);
    const UBYTE clamped = low <= INPUT_CHANNELS ? low : INPUT_CHANNELS;
    return clamped < first ? first : clamped;
}

bool cChannelMapper::SetSoundCheckRangeFromStatus(UBYTE first, UBYTE last)
{
    // The status may carry any bytes: it is held to what the messages allow.
    const UBYTE f = ClampSoundCheckFirst(static_cast<UWORD>(first + 1));
    const UBYTE l = ClampSoundCheckLast(last, f);
    bool changed = false;
    if (f != *mFeedStore.mFirst)
    {
        *mFeedStore.mFirst = f;
        changed = true;
        StartFeedInform(P_SOUND_CHECK_FIRST, 2).SetUWORD(static_cast<UWORD>(f + 1), 0);
        SendToInformList(mFeedOutgoing);
    }
    if (l != *mFeedStore.mLast)
    {
        *mFeedStore.mLast = l;
        changed = true;
        StartFeedInform(P_SOUND_CHECK_LAST, 2).SetUWORD(l, 0);
        SendToInformList(mFeedOutgoing);
    }
    if (changed)
    {
        mFeedChanges.mRange = true;
        BindFeedStore();
    }
    return changed;
}

bool cChannelMapper::TalkbackReachesAMix() const
{
    if (!mTalkbackActive)
        return false;
    for (UBYTE mix = 0; mix < MIX_CHANNELS; ++mix)
        if (mFeedStore.mTalkbackFlags[mix] != 0)
            return true;
    return false;
}

void cChannelMapper::ScheduleSwitching(UBYTE mix)
{
    if (mix >= MIX_CHANNELS)
        return;
    mSwitchingState[mix] = SWITCHING_MUTING;
    mSwitchingCounter[mix] = SWITCHING_TICKS;
    mSwitchingPending = true;
}

void cChannelMapper::SetTalkbackSwitch(bool& sw, bool on)
{
    sw = on;
    const bool active = mTalkbackSwitchA || mTalkbackSwitchB;
    if (active == mTalkbackActive)
        return;
    mTalkbackActive = active;
    for (UBYTE mix = 0; mix < MIX_CHANNELS; ++mix)
        if (mFeedStore.mTalkbackFlags[mix] != 0)
            ScheduleSwitching(mix);
    SendFeedUBYTE(P_TALKBACK_ACTIVE, BoolToUBYTE(TalkbackReachesAMix()));
}

void cChannelMapper::SetTalkbackFlag(UBYTE mix, bool flag)
{
    if (mix >= MIX_CHANNELS || IsRightLegOfStereoMix(mix))
        return;
    mFeedStore.mTalkbackFlags[mix] = BoolToUBYTE(flag);
    const bool stereo = mix + 1 < MIX_CHANNELS && GetMixerConfiguration().IsMixNumberStereo(mix) &&
                        mix < GetMixerConfiguration().GetTotalNumberOfMixChannels();
    if (stereo)
    {
        mFeedStore.mTalkbackFlags[mix + 1] = BoolToUBYTE(flag);
        SendFeedUBYTE(static_cast<UWORD>(P_TALKBACK_FEED + mix + 1), BoolToUBYTE(flag));
    }
    ScheduleSwitching(mix);
    if (stereo)
        ScheduleSwitching(static_cast<UBYTE>(mix + 1));
    SendFeedUBYTE(P_TALKBACK_ACTIVE, BoolToUBYTE(TalkbackReachesAMix()));
}

void cChannelMapper::SetSignalGeneratorFlag(UBYTE mix, bool flag)
{
    if (mix >= MIX_CHANNELS || IsRightLegOfStereoMix(mix))
        return;
    mFeedStore.mSignalGeneratorFlags[mix] = BoolToUBYTE(flag);
    const bool stereo = mix + 1 < MIX_CHANNELS && GetMixerConfiguration().IsMixNumberStereo(mix) &&
                        mix < GetMixerConfiguration().GetTotalNumberOfMixChannels();
    if (stereo)
    {
        mFeedStore.mSignalGeneratorFlags[mix + 1] = BoolToUBYTE(flag);
        SendFeedUBYTE(static_cast<UWORD>(P_SIGNAL_GENERATOR_FEED + mix + 1), BoolToUBYTE(flag));
    }
    // Talkback has the mix: the generator's change is not heard, so nothing switches.
    const UBYTE legs = stereo ? 2 : 1;
    for (UBYTE leg = 0; leg < legs; ++leg)
    {
        const UBYTE m = static_cast<UBYTE>(mix + leg);
        if (!(mTalkbackActive && mFeedStore.mTalkbackFlags[m] != 0))
            ScheduleSwitching(m);
    }
}

void cChannelMapper::ClearTalkbackFlags()
{
    for (UBYTE mix = 0; mix < MIX_CHANNELS; ++mix)
    {
        mFeedStore.mTalkbackFlags[mix] = 0;
        ScheduleSwitching(mix);
    }
    SendFeedUBYTE(P_TALKBACK_ACTIVE, BoolToUBYTE(TalkbackReachesAMix()));
}

void cChannelMapper::FeedActionTick()
{
    if (!mSwitchingPending)
        return;
    mSwitchingPending = false;
    for (UBYTE mix = 0; mix < MIX_CHANNELS; ++mix)
    {
        switch (mSwitchingState[mix])
        {
        case SWITCHING_MUTING:
            if (mSwitchingCounter[mix] == SWITCHING_TICKS)
                SetMixAttenuationOverride(mix, SWITCHING_ATTENUATION);
            if (mSwitchingCounter[mix] == 1)
            {
                mSwitchingCounter[mix] = SWITCHING_TICKS;
                mSwitchingState[mix] = SWITCHING_RELEASING;
                ApplyMixExternalInput(mix);
            }
            else
            {
                --mSwitchingCounter[mix];
            }
            mSwitchingPending = true;
            break;
        case SWITCHING_RELEASING:
            --mSwitchingCounter[mix];
            ReleaseMixAttenuationOverride(mix);
            mSwitchingState[mix] = SWITCHING_IDLE;
            mSwitchingPending = true;
            break;
        default:
            break;
        }
    }
}

void cChannelMapper::SetMixAttenuationOverride(UBYTE mix, SWORD gain)
{
    if (mFeedAudioCore != nullptr)
        mFeedAudioCore->SetMixAttenuationOverride(mix, gain);
}

void cChannelMapper::ReleaseMixAttenuationOverride(UBYTE mix)
{
    if (mFeedAudioCore != nullptr)
        mFeedAudioCore->ReleaseMixAttenuationOverride(mix);
}

cJXNetMessage& cChannelMapper::StartFeedInform(UWORD method, UWORD length)
{
    return PrepareInform(mFeedOutgoing, GetHandle(), method, length);
}

void cChannelMapper::SendFeedUBYTE(UWORD method, UBYTE value)
{
    StartFeedInform(method, 1).SetUBYTE(value, 0);
    SendToInformList(mFeedOutgoing);
}

void cChannelMapper::SendRange(UWORD method, UWORD first, UWORD last)
{
    cJXNetMessage& message = StartFeedInform(method, 5);
    message.SetUWORD(first, 0);
    message.SetUWORD(last, 2);
    message.SetUBYTE(0, 4);
    SendToInformList(mFeedOutgoing);
}

bool cChannelMapper::HandleFeedMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    const bool soundCheck = method >= P_SOUND_CHECK_SOURCES && method <= P_SOUND_CHECK_DEVICE;
    const bool mixFeeds = method >= P_TALKBACK_FEED && method < P_SIGNAL_GENERATOR_FEED + MIX_CHANNELS;
    if (!soundCheck && !mixFeeds)
        return false;
    // The ranges and the talkback state are only ever sent.
    if (method == P_SOUND_CHECK_FIRST_RANGE || method == P_SOUND_CHECK_LAST_RANGE || method == P_TALKBACK_ACTIVE)
        return true;
    if (method == P_CLEAR_TALKBACK_FEEDS)
    {
        ClearTalkbackFlags();
        return true;
    }
    if (method == P_CLEAR_TALKBACK_FEEDS_EACH)
    {
        for (UBYTE mix = 0; mix < MIX_CHANNELS; ++mix)
        {
            if (mFeedStore.mTalkbackFlags[mix] == 0)
                continue;
            SetTalkbackFlag(mix, false);
            SendFeedUBYTE(static_cast<UWORD>(P_TALKBACK_FEED + mix), 0);
        }
        return true;
    }
    if (method == P_SOUND_CHECK_SOURCES)
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 2 * INPUT_CHANNELS * kSourceBytes))
            return true;
        sAudioSource virtualSources[INPUT_CHANNELS];
        sAudioSource recordSources[RECORD_OUTPUTS];
        for (UBYTE i = 0; i < INPUT_CHANNELS; ++i)
        {
            virtualSources[i] = ReadSource(message, static_cast<UWORD>(kSourceBytes * i));
            recordSources[i] = ReadSource(message, static_cast<UWORD>(kSourceBytes * (INPUT_CHANNELS + i)));
        }
        SetSoundCheckSources(virtualSources, recordSources);
        SendToInformList(message);
        return true;
    }
    if (method == P_SOUND_CHECK_FIRST || method == P_SOUND_CHECK_LAST)
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return true;
        const UWORD value = message.GetUWORD(0);
        if (method == P_SOUND_CHECK_FIRST)
        {
            const UBYTE first = ClampSoundCheckFirst(value);
            if (*mFeedStore.mLast < first)
            {
                *mFeedStore.mLast = first;
                mFeedChanges.mRange = true;
            }
            if (first != *mFeedStore.mFirst)
            {
                *mFeedStore.mFirst = first;
                mFeedChanges.mRange = true;
                SendRange(P_SOUND_CHECK_LAST_RANGE, static_cast<UWORD>(first + 1), INPUT_CHANNELS);
            }
        }
        else
        {
            const UBYTE last = ClampSoundCheckLast(value, *mFeedStore.mFirst);
            if (last != *mFeedStore.mLast)
            {
                *mFeedStore.mLast = last;
                mFeedChanges.mRange = true;
                SendRange(P_SOUND_CHECK_FIRST_RANGE, 1, last);
            }
        }
        BindFeedStore();
        SendToInformList(message);
        return true;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return true;
    const UBYTE value = message.GetUBYTE(0);
    if (method >= P_VIRTUAL_ENABLE && method < P_VIRTUAL_ENABLE + INPUT_CHANNELS)
        SetVirtualEnable(static_cast<UBYTE>(method - P_VIRTUAL_ENABLE), UBYTEToBool(value));
    else if (method == P_SOUND_CHECK_MODE)
        SetSoundCheckMode(value);
    else if (method == P_SOUND_CHECK_DEVICE)
        SetSoundCheckDevice(value);
    else if (method == P_TALKBACK_SWITCH_A)
        SetTalkbackSwitch(mTalkbackSwitchA, UBYTEToBool(value));
    else if (method == P_TALKBACK_SWITCH_B)
        SetTalkbackSwitch(mTalkbackSwitchB, UBYTEToBool(value));
    else if (method >= P_TALKBACK_FEED && method < P_TALKBACK_FEED + MIX_CHANNELS)
    {
        const UBYTE mix = static_cast<UBYTE>(method - P_TALKBACK_FEED);
        // A stereo mix's right leg follows its left leg and takes no message of its own.
        if (IsRightLegOfStereoMix(mix))
            return true;
        SetTalkbackFlag(mix, UBYTEToBool(value));
    }
    else if (method >= P_SIGNAL_GENERATOR_FEED)
    {
        const UBYTE mix = static_cast<UBYTE>(method - P_SIGNAL_GENERATOR_FEED);
        if (IsRightLegOfStereoMix(mix))
            return true;
        SetSignalGeneratorFlag(mix, UBYTEToBool(value));
    }
    SendToInformList(message);
    return true;
}

bool cChannelMapper::UpdateNewFeedObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    const UWORD method = sourceMethod;
    auto reply = [&](UWORD length) -> cJXNetMessage& {
        cJXNetMessage& message = PrepareReply(mFeedOutgoing, connectionId, handle, destinationMethod, length);
        message.mSource = GetHandle();
        return message;
    };
    if (method == P_SOUND_CHECK_SOURCES)
    {
        cJXNetMessage& message = reply(2 * INPUT_CHANNELS * kSourceBytes);
        for (UBYTE i = 0; i < INPUT_CHANNELS; ++i)
        {
            WriteSource(message, static_cast<UWORD>(kSourceBytes * i), mFeedStore.mVirtualSources[i]);
            WriteSource(message, static_cast<UWORD>(kSourceBytes * (INPUT_CHANNELS + i)), mFeedStore.mRecordSources[i]);
        }
        Send(message);
        return true;
    }
    if (method == P_SOUND_CHECK_FIRST || method == P_SOUND_CHECK_LAST)
    {
        reply(2).SetUWORD(method == P_SOUND_CHECK_FIRST ? static_cast<UWORD>(*mFeedStore.mFirst + 1) : *mFeedStore.mLast, 0);
        Send(mFeedOutgoing);
        return true;
    }
    if (method == P_SOUND_CHECK_FIRST_RANGE || method == P_SOUND_CHECK_LAST_RANGE)
    {
        cJXNetMessage& message = reply(5);
        const bool first = method == P_SOUND_CHECK_FIRST_RANGE;
        message.SetUWORD(first ? 1 : static_cast<UWORD>(*mFeedStore.mFirst + 1), 0);
        message.SetUWORD(first ? *mFeedStore.mLast : INPUT_CHANNELS, 2);
        message.SetUBYTE(0, 4);
        Send(message);
        return true;
    }
    UBYTE value = 0;
    if (method >= P_VIRTUAL_ENABLE && method < P_VIRTUAL_ENABLE + INPUT_CHANNELS)
        value = BoolToUBYTE(mFeedStore.mVirtualEnables[method - P_VIRTUAL_ENABLE] != 0);
    else if (method == P_SOUND_CHECK_MODE)
        value = static_cast<UBYTE>(*mFeedStore.mMode & 0xFF);
    else if (method == P_SOUND_CHECK_DEVICE)
        value = *mFeedStore.mDevice;
    else if (method >= P_TALKBACK_FEED && method < P_TALKBACK_FEED + MIX_CHANNELS)
        value = BoolToUBYTE(mFeedStore.mTalkbackFlags[method - P_TALKBACK_FEED] != 0);
    else if (method == P_TALKBACK_SWITCH_A)
        value = BoolToUBYTE(mTalkbackSwitchA);
    else if (method == P_TALKBACK_SWITCH_B)
        value = BoolToUBYTE(mTalkbackSwitchB);
    else if (method == P_TALKBACK_ACTIVE)
        value = BoolToUBYTE(TalkbackReachesAMix());
    else if (method >= P_SIGNAL_GENERATOR_FEED && method < P_SIGNAL_GENERATOR_FEED + MIX_CHANNELS)
        value = BoolToUBYTE(mFeedStore.mSignalGeneratorFlags[method - P_SIGNAL_GENERATOR_FEED] != 0);
    else
        return false;
    SendReplyUBYTE(connectionId, handle, destinationMethod, value);
    return true;
}
