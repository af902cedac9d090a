#include "StageBox/Core/ChannelMapper.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "StageBox/Core/ChannelMapperRack.h"
#include "StageBox/Core/ChannelMapperSourceListener.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

namespace
{
// Where the stored sound-check values sit in the status, for the change marks.
constexpr UWORD kEnableOffset = 1153;
constexpr UWORD kDeviceOffset = 1281;
constexpr UWORD kRangeOffset = 1282;
} // namespace

bool cChannelMapper::IsRightLegOfStereoMix(UBYTE mix) const
{
    const sMixerConfigurationSettings& c = GetMixerConfiguration();
    return mix < c.GetTotalNumberOfMixChannels() && c.IsMixNumberStereo(mix) && !c.IsMixNumberLeftSide(mix);
}

void cChannelMapper::InputPreAmpAssignment(UBYTE channel, bool remove)
{
    if (mSourceChangeListener != nullptr)
        mSourceChangeListener->CreateInputPreAmpAssignment(channel, remove);
}

bool cChannelMapper::SetVirtualEnable(UBYTE channel, bool enable)
{
    if (channel >= INPUT_CHANNELS || (mVirtualEnables[channel] != 0) == enable)
        return false;
    mVirtualEnables[channel] = BoolToUBYTE(enable);
    MarkChanged(static_cast<UWORD>(kEnableOffset + channel));
    ReapplyInputChannel(channel);
    return true;
}

bool cChannelMapper::SetSoundCheckDevice(UBYTE device)
{
    if (device == *mSoundCheckDevice)
        return false;
    StoreSoundCheckDevice(device);
    MarkChanged(kDeviceOffset);
    return true;
}

void cChannelMapper::SetSoundCheckMode(SLONG mode)
{
    if (mode == mSoundCheckMode)
        return;
    StoreSoundCheckMode(static_cast<ULONG>(mode));
    if (mode == SOUND_CHECK_PLAYBACK)
    {
        for (UBYTE c = 0; c < INPUT_CHANNELS; ++c)
            if (SetVirtualEnable(c, true))
                SendUBYTE(static_cast<UWORD>(M_VIRTUAL_ENABLE + c), 1);
    }
    for (UBYTE c = 0; c < INPUT_CHANNELS; ++c)
        ReapplyInputChannel(c);
    ReapplyRecordCapableOutputs();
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
    const bool firstChanged = f != *mSoundCheckFirstStored;
    const bool lastChanged = l != *mSoundCheckLastStored;
    if (!firstChanged && !lastChanged)
        return false;
    StoreSoundCheckRange(f, l);
    MarkChanged(kRangeOffset);
    if (firstChanged)
    {
        StartFeedInform(M_SOUND_CHECK_FIRST, 2).SetUWORD(static_cast<UWORD>(f + 1), 0);
        SendToInformList(mFeedOutgoing);
    }
    if (lastChanged)
    {
        StartFeedInform(M_SOUND_CHECK_LAST, 2).SetUWORD(l, 0);
        SendToInformList(mFeedOutgoing);
    }
    return true;
}

bool cChannelMapper::TalkbackReachesAMix() const
{
    if (!mTalkbackActive)
        return false;
    for (UBYTE mix = 0; mix < MIX_CHANNELS; ++mix)
        if (mTalkbackFlags[mix] != 0)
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
        if (mTalkbackFlags[mix] != 0)
            ScheduleSwitching(mix);
    SendUBYTE(M_TALKBACK_ACTIVE, BoolToUBYTE(TalkbackReachesAMix()));
}

void cChannelMapper::SetTalkbackFlag(UBYTE mix, bool flag)
{
    if (mix >= MIX_CHANNELS || IsRightLegOfStereoMix(mix))
        return;
    mTalkbackFlags[mix] = BoolToUBYTE(flag);
    const bool stereo = mix + 1 < MIX_CHANNELS && GetMixerConfiguration().IsMixNumberStereo(mix) &&
                        mix < GetMixerConfiguration().GetTotalNumberOfMixChannels();
    if (stereo)
    {
        mTalkbackFlags[mix + 1] = BoolToUBYTE(flag);
        SendUBYTE(static_cast<UWORD>(M_TALKBACK_FEED + mix + 1), BoolToUBYTE(flag));
    }
    ScheduleSwitching(mix);
    if (stereo)
        ScheduleSwitching(static_cast<UBYTE>(mix + 1));
    SendUBYTE(M_TALKBACK_ACTIVE, BoolToUBYTE(TalkbackReachesAMix()));
}

void cChannelMapper::SetSignalGeneratorFlag(UBYTE mix, bool flag)
{
    if (mix >= MIX_CHANNELS || IsRightLegOfStereoMix(mix))
        return;
    mSignalGeneratorFlags[mix] = BoolToUBYTE(flag);
    const bool stereo = mix + 1 < MIX_CHANNELS && GetMixerConfiguration().IsMixNumberStereo(mix) &&
                        mix < GetMixerConfiguration().GetTotalNumberOfMixChannels();
    if (stereo)
    {
        mSignalGeneratorFlags[mix + 1] = BoolToUBYTE(flag);
        SendUBYTE(static_cast<UWORD>(M_SIGNAL_GENERATOR_FEED + mix + 1), BoolToUBYTE(flag));
    }
    // Talkback has the mix: the generator's change is not heard, so nothing switches.
    const UBYTE legs = stereo ? 2 : 1;
    for (UBYTE leg = 0; leg < legs; ++leg)
    {
        const UBYTE m = static_cast<UBYTE>(mix + leg);
        if (!(mTalkbackActive && mTalkbackFlags[m] != 0))
            ScheduleSwitching(m);
    }
}

void cChannelMapper::ClearTalkbackFlags()
{
    for (UBYTE mix = 0; mix < MIX_CHANNELS; ++mix)
    {
        mTalkbackFlags[mix] = 0;
        ScheduleSwitching(mix);
    }
    SendUBYTE(M_TALKBACK_ACTIVE, BoolToUBYTE(TalkbackReachesAMix()));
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
                ReapplyMixExternalInput(mix);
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
    if (mRack != nullptr)
        mRack->SetMixAttenuationOverride(mix, gain);
}

void cChannelMapper::ReleaseMixAttenuationOverride(UBYTE mix)
{
    if (mRack != nullptr)
        mRack->ReleaseMixAttenuationOverride(mix);
}

cJXNetMessage& cChannelMapper::StartFeedInform(UWORD method, UWORD length)
{
    return PrepareInform(mFeedOutgoing, GetHandle(), method, length);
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
    // The sources (4097) are a stored list of the patch's own.
    const bool soundCheck = method >= M_SOUND_CHECK_FIRST && method <= M_SOUND_CHECK_DEVICE;
    const bool mixFeeds = method >= M_TALKBACK_FEED && method < M_SIGNAL_GENERATOR_FEED + MIX_CHANNELS;
    if (!soundCheck && !mixFeeds)
        return false;
    // The ranges and the talkback state are only ever sent.
    if (method == M_SOUND_CHECK_FIRST_RANGE || method == M_SOUND_CHECK_LAST_RANGE || method == M_TALKBACK_ACTIVE)
        return true;
    if (method == M_CLEAR_TALKBACK_FEEDS)
    {
        ClearTalkbackFlags();
        return true;
    }
    if (method == M_CLEAR_TALKBACK_FEEDS_SINGLY)
    {
        for (UBYTE mix = 0; mix < MIX_CHANNELS; ++mix)
        {
            if (mTalkbackFlags[mix] == 0)
                continue;
            SetTalkbackFlag(mix, false);
            SendUBYTE(static_cast<UWORD>(M_TALKBACK_FEED + mix), 0);
        }
        return true;
    }
    if (method == M_SOUND_CHECK_FIRST || method == M_SOUND_CHECK_LAST)
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return true;
        const UWORD value = message.GetUWORD(0);
        // Routes are not re-applied: the range takes effect with the next mode or source change.
        if (method == M_SOUND_CHECK_FIRST)
        {
            const UBYTE first = ClampSoundCheckFirst(value);
            const UBYTE last = *mSoundCheckLastStored < first ? first : *mSoundCheckLastStored;
            if (last != *mSoundCheckLastStored)
            {
                StoreSoundCheckRange(*mSoundCheckFirstStored, last);
                MarkChanged(kRangeOffset);
            }
            if (first != *mSoundCheckFirstStored)
            {
                StoreSoundCheckRange(first, last);
                MarkChanged(kRangeOffset);
                SendRange(M_SOUND_CHECK_LAST_RANGE, static_cast<UWORD>(first + 1), INPUT_CHANNELS);
            }
        }
        else
        {
            const UBYTE last = ClampSoundCheckLast(value, *mSoundCheckFirstStored);
            if (last != *mSoundCheckLastStored)
            {
                StoreSoundCheckRange(*mSoundCheckFirstStored, last);
                MarkChanged(kRangeOffset);
                SendRange(M_SOUND_CHECK_FIRST_RANGE, 1, last);
            }
        }
        SendToInformList(message);
        return true;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return true;
    const UBYTE value = message.GetUBYTE(0);
    if (method >= M_VIRTUAL_ENABLE && method < M_VIRTUAL_ENABLE + INPUT_CHANNELS)
        SetVirtualEnable(static_cast<UBYTE>(method - M_VIRTUAL_ENABLE), UBYTEToBool(value));
    else if (method == M_SOUND_CHECK_MODE)
        SetSoundCheckMode(value);
    else if (method == M_SOUND_CHECK_DEVICE)
        SetSoundCheckDevice(value);
    else if (method == M_TALKBACK_SWITCH_A)
        SetTalkbackSwitch(mTalkbackSwitchA, UBYTEToBool(value));
    else if (method == M_TALKBACK_SWITCH_B)
        SetTalkbackSwitch(mTalkbackSwitchB, UBYTEToBool(value));
    else if (method >= M_TALKBACK_FEED && method < M_TALKBACK_FEED + MIX_CHANNELS)
    {
        const UBYTE mix = static_cast<UBYTE>(method - M_TALKBACK_FEED);
        // A stereo mix's right leg follows its left leg and takes no message of its own.
        if (IsRightLegOfStereoMix(mix))
            return true;
        SetTalkbackFlag(mix, UBYTEToBool(value));
    }
    else if (method >= M_SIGNAL_GENERATOR_FEED)
    {
        const UBYTE mix = static_cast<UBYTE>(method - M_SIGNAL_GENERATOR_FEED);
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
    if (method == M_SOUND_CHECK_FIRST || method == M_SOUND_CHECK_LAST)
    {
        reply(2).SetUWORD(method == M_SOUND_CHECK_FIRST ? static_cast<UWORD>(*mSoundCheckFirstStored + 1) : *mSoundCheckLastStored, 0);
        Send(mFeedOutgoing);
        return true;
    }
    if (method == M_SOUND_CHECK_FIRST_RANGE || method == M_SOUND_CHECK_LAST_RANGE)
    {
        cJXNetMessage& message = reply(5);
        const bool first = method == M_SOUND_CHECK_FIRST_RANGE;
        message.SetUWORD(first ? 1 : static_cast<UWORD>(*mSoundCheckFirstStored + 1), 0);
        message.SetUWORD(first ? *mSoundCheckLastStored : INPUT_CHANNELS, 2);
        message.SetUBYTE(0, 4);
        Send(message);
        return true;
    }
    UBYTE value = 0;
    if (method >= M_VIRTUAL_ENABLE && method < M_VIRTUAL_ENABLE + INPUT_CHANNELS)
        value = BoolToUBYTE(mVirtualEnables[method - M_VIRTUAL_ENABLE] != 0);
    else if (method == M_SOUND_CHECK_MODE)
        value = static_cast<UBYTE>(mSoundCheckMode & 0xFF);
    else if (method == M_SOUND_CHECK_DEVICE)
        value = *mSoundCheckDevice;
    else if (method >= M_TALKBACK_FEED && method < M_TALKBACK_FEED + MIX_CHANNELS)
        value = BoolToUBYTE(mTalkbackFlags[method - M_TALKBACK_FEED] != 0);
    else if (method == M_TALKBACK_SWITCH_A)
        value = BoolToUBYTE(mTalkbackSwitchA);
    else if (method == M_TALKBACK_SWITCH_B)
        value = BoolToUBYTE(mTalkbackSwitchB);
    else if (method == M_TALKBACK_ACTIVE)
        value = BoolToUBYTE(TalkbackReachesAMix());
    else if (method >= M_SIGNAL_GENERATOR_FEED && method < M_SIGNAL_GENERATOR_FEED + MIX_CHANNELS)
        value = BoolToUBYTE(mSignalGeneratorFlags[method - M_SIGNAL_GENERATOR_FEED] != 0);
    else
        return false;
    SendReplyUBYTE(connectionId, handle, destinationMethod, value);
    return true;
}
