#include "KQXCommon/MeteringRepeaterBase.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/MeteringUtility.h"

#include <algorithm>

namespace
{
constexpr UWORD kInputBlockLength = 128 * 10;
constexpr UWORD kInputExtraBlockLength = 128 * 8;
constexpr UWORD kMixBlockLength = 64 * 18;
constexpr UWORD kMiscValues = 32;
constexpr UWORD kBands = 31;
constexpr UWORD kFXGroups = 8;
constexpr UWORD kFXRawValues = 160;
constexpr UWORD kMiscBlockLength = 2 * (kMiscValues + 2 * kBands + kFXGroups * 16 + kFXRawValues);
constexpr UWORD kDynamicsBlockLength = 64 * 20;
constexpr UWORD kDynamicsExtraBlockLength = 64 * 16;
constexpr UWORD kMiscLevelBase = 5830;
constexpr UWORD kMiscUnfilteredMeter = 5853; // the 24th value: passed through as it comes
constexpr UWORD kBandBaseA = 5863;
constexpr UWORD kBandBaseB = 5894;
constexpr UWORD kFXRawBase = 6054;
constexpr UWORD kStatusLength = 7;

const UWORD kInputBases[5] = {4102, 4230, 4358, 4486, 4614}; // types 2, 1, 3, 4, 5
const UWORD kMixLevelBases[8] = {5254, 5318, 5382, 5446, 5510, 5574, 5638, 5702};
} // namespace

cMeteringRepeaterBase::cMeteringRepeaterBase(const char* name, bool ownSettings, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters)
    , mRiseLimit(&mOwnSettings[0])
    , mFallLimit(&mOwnSettings[1])
    , mHold(&mOwnSettings[2])
    , mSelectedFlagMeters(&mMeters[kMiscLevelBase - FIRST_METER])
    , mOwnsSettings(ownSettings)
{
    SetDefaultSettings();
    for (sMeterState& meter : mMeters)
        meter = {LEVEL_OFF, LEVEL_OFF, 0};
    std::fill(std::begin(mFlags), std::end(mFlags), 0);

    mBandMessage.SetLength(63);
    for (UWORD i = 0; i < 63; ++i)
        mBandMessage.SetUBYTE(0, i);
    mBandMessage.mMethod = BAND_MAXIMA;
    mBandMessage.mDestination = 0xFFFF;
    mBandMessage.mConnectionId = 0xFFFF;
    mBandMessage.mSource = mHandle;
    mOutMessage.SetLength(4);
    mOutMessage.mDestination = 0xFFFF;
    mOutMessage.mConnectionId = 0xFFFF;
    mOutMessage.mSource = mHandle;
}

cMeteringRepeaterBase::~cMeteringRepeaterBase()
{
    UnregisterNetworkObject();
}

void cMeteringRepeaterBase::SetDefaultSettings()
{
    *mRiseLimit = DEFAULT_RISE_LIMIT;
    *mFallLimit = DEFAULT_FALL_LIMIT;
    *mHold = DEFAULT_HOLD;
    ResetLevels();
}

void cMeteringRepeaterBase::ResetLevels()
{
    for (sMeterState& meter : mMeters)
        meter.mLevel = LEVEL_OFF;
}

void cMeteringRepeaterBase::LinkSource(const char* sourceObjectName, bool remove, bool datagram)
{
    cSystemBuilder* builder = GetSystemBuilder();
    if (builder == nullptr || sourceObjectName == nullptr)
    {
        LogError(JX_HERE, "%s - No system builder to link the metering source", mObjectName ? mObjectName : "");
        return;
    }
    for (UWORD i = 0; i < 6; ++i)
    {
        sParameterLinkingCommand command(sourceObjectName, static_cast<UWORD>(4097 + i), mObjectName,
                                         static_cast<UWORD>(INPUT_BLOCK + i), false, remove, false);
        command.mDatagram = datagram ? 255 : 0;
        builder->AddLinkCommandToList(command, false);
    }
}

void cMeteringRepeaterBase::ApplyBallistics(sMeterState& state, SWORD sample, SWORD riseLimit, SWORD fallLimit,
                                            SWORD hold)
{
    // Sums are taken wide and clamped: a 16-bit sum near full scale would wrap the other way.
    const int level = state.mLevel;
    int next;
    if (level < sample)
        next = (riseLimit == NO_RISE_LIMIT) ? sample : std::min<int>(sample, level + riseLimit);
    else
        next = (fallLimit == NO_FALL_LIMIT) ? sample : std::max<int>(sample, level + fallLimit);
    state.mLevel = static_cast<SWORD>(std::clamp(next, -32768, 32767));

    if (sample > state.mPeak)
    {
        state.mPeak = sample;
        state.mHoldCount = hold;
    }
    else if (state.mHoldCount != 0)
    {
        if (state.mHoldCount == 1)
        {
            state.mPeak = sample;
            state.mHoldCount = hold;
        }
        else
            --state.mHoldCount;
    }
}

void cMeteringRepeaterBase::SendLevel(UWORD method, SWORD level, SWORD peak)
{
    mOutMessage.mMethod = method;
    mOutMessage.mSource = mHandle;
    mOutMessage.mConnectionId = 0xFFFF;
    mOutMessage.mDestination = 0xFFFF;
    mOutMessage.SetLength(4);
    mOutMessage.SetSWORD(level, 0);
    mOutMessage.SetSWORD(peak, 2);
    SendToInformList(mOutMessage);
}

void cMeteringRepeaterBase::SendRaw(UWORD method, UWORD value)
{
    mOutMessage.mMethod = method;
    mOutMessage.mSource = mHandle;
    mOutMessage.mConnectionId = 0xFFFF;
    mOutMessage.mDestination = 0xFFFF;
    mOutMessage.SetLength(3);
    mOutMessage.SetUWORD(value, 0);
    mOutMessage.SetUBYTE(0, 2);
    SendToInformList(mOutMessage);
}

void cMeteringRepeaterBase::SendFlag(UWORD method, bool on)
{
    mOutMessage.mMethod = method;
    mOutMessage.mSource = mHandle;
    mOutMessage.mConnectionId = 0xFFFF;
    mOutMessage.mDestination = 0xFFFF;
    mOutMessage.SetLength(1);
    mOutMessage.SetUBYTE(on ? 1 : 0, 0);
    SendToInformList(mOutMessage);
}

void cMeteringRepeaterBase::UpdateLevelMeter(UWORD method, SWORD sample)
{
    sMeterState& meter = mMeters[method - FIRST_METER];
    ApplyBallistics(meter, sample, *mRiseLimit, *mFallLimit, *mHold);
    SendLevel(method, meter.mLevel, meter.mPeak);
}

bool cMeteringRepeaterBase::GetFlag(UWORD method) const
{
    if (method < INPUT_FLAGS || method >= MIX_BLOCK_LEVEL_NOTICE)
        return false;
    return mFlags[method - INPUT_FLAGS] != 0;
}

void cMeteringRepeaterBase::UpdateFlag(UWORD flagMethod, const UWORD* meterMethods, int count)
{
    bool on = false;
    for (int i = 0; i < count && !on; ++i)
        on = mMeters[meterMethods[i] - FIRST_METER].mPeak >= SIGNAL_THRESHOLD;
    UBYTE& flag = mFlags[flagMethod - INPUT_FLAGS];
    if ((flag != 0) == on)
        return;
    flag = on ? 1 : 0;
    SendFlag(flagMethod, on);
}

bool cMeteringRepeaterBase::CheckBlockLength(const cJXNetMessage& message, UWORD length)
{
    if (message.mLength >= length)
        return true;
    LogError(JX_HERE, "%s - Meter block %d too short: %d bytes, expected %d", mObjectName, message.mMethod,
             message.mLength, length);
    return false;
}

bool cMeteringRepeaterBase::BlockIsDropped(UWORD method)
{
    const ULONG queued = GetNumberOfQueuedMessages();
    if (method == INPUT_BLOCK)
        mDrop = queued > DROP_THRESHOLD;
    if (mDrop || queued > SHED_THRESHOLD)
    {
        ++mDroppedBlocks;
        return true;
    }
    return false;
}

void cMeteringRepeaterBase::ProcessInputBlock(const cJXNetMessage& message)
{
    if (!CheckBlockLength(message, kInputBlockLength))
        return;
    for (UBYTE channel = 0; channel < 128; ++channel)
        for (int k = 0; k < 5; ++k)
            UpdateLevelMeter(static_cast<UWORD>(kInputBases[k] + channel),
                             message.GetSWORD(static_cast<UWORD>(channel * 10 + 2 * k)));
}

void cMeteringRepeaterBase::ProcessInputExtraBlock(const cJXNetMessage& message)
{
    if (!CheckBlockLength(message, kInputExtraBlockLength))
        return;
    for (UBYTE channel = 0; channel < 128; ++channel)
    {
        const UWORD at = static_cast<UWORD>(channel * 8);
        UpdateLevelMeter(static_cast<UWORD>(4742 + channel), message.GetSWORD(at));
        UpdateLevelMeter(static_cast<UWORD>(4870 + channel), message.GetSWORD(at + 2));
        const UWORD first = message.GetUWORD(at + 4);
        const UWORD second = message.GetUWORD(at + 6);
        SendRaw(static_cast<UWORD>(4998 + channel), first);
        SendRaw(static_cast<UWORD>(5126 + channel), second);
        if (mSelection == SELECTED_INPUT && channel == mSelectedNumber)
        {
            SendRaw(SELECTED_INPUT_RAW_1, first);
            SendRaw(SELECTED_RAW_2, second);
        }
    }
    for (UBYTE channel = 0; channel < 128; ++channel)
    {
        const UWORD meters[5] = {static_cast<UWORD>(4230 + channel), static_cast<UWORD>(4102 + channel),
                                 static_cast<UWORD>(4358 + channel), static_cast<UWORD>(4486 + channel),
                                 static_cast<UWORD>(4614 + channel)};
        UpdateFlag(static_cast<UWORD>(INPUT_FLAGS + channel), meters, 5);
    }
}

void cMeteringRepeaterBase::ProcessMixBlock(const cJXNetMessage& message)
{
    if (!CheckBlockLength(message, kMixBlockLength))
        return;
    for (UBYTE mix = 0; mix < 64; ++mix)
    {
        const UWORD at = static_cast<UWORD>(mix * 18);
        for (int k = 0; k < 8; ++k)
            UpdateLevelMeter(static_cast<UWORD>(kMixLevelBases[k] + mix), message.GetSWORD(static_cast<UWORD>(at + 2 * k)));
        const UWORD raw = message.GetUWORD(at + 16);
        SendRaw(static_cast<UWORD>(5766 + mix), raw);
        if (mSelection == SELECTED_MIX && mix == mSelectedNumber)
            SendRaw(SELECTED_RAW_2, raw);
    }
    for (UBYTE mix = 0; mix < 64; ++mix)
    {
        const UWORD meters[4] = {static_cast<UWORD>(5254 + mix), static_cast<UWORD>(5318 + mix),
                                 static_cast<UWORD>(5382 + mix), static_cast<UWORD>(5574 + mix)};
        UpdateFlag(static_cast<UWORD>(MIX_FLAGS + mix), meters, 4);
    }
    SendLevel(MIX_BLOCK_LEVEL_NOTICE, LEVEL_OFF, LEVEL_OFF);
    SendRaw(MIX_BLOCK_RAW_NOTICE, 0);
}

void cMeteringRepeaterBase::ProcessMiscBlock(const cJXNetMessage& message)
{
    if (!CheckBlockLength(message, kMiscBlockLength))
        return;
    UWORD at = 0;
    for (UWORD i = 0; i < kMiscValues; ++i, at += 2)
    {
        const UWORD method = static_cast<UWORD>(kMiscLevelBase + i);
        if (method == kMiscUnfilteredMeter)
        {
            sMeterState& meter = mMeters[method - FIRST_METER];
            meter.mLevel = message.GetSWORD(at);
            SendLevel(method, meter.mLevel, meter.mPeak);
        }
        else
            UpdateLevelMeter(method, message.GetSWORD(at));
    }

    UBYTE loudest = 0;
    SWORD loudestLevel = 0;
    for (UBYTE band = 0; band < kBands; ++band)
    {
        const UWORD methodA = static_cast<UWORD>(kBandBaseA + band);
        const UWORD methodB = static_cast<UWORD>(kBandBaseB + band);
        UpdateLevelMeter(methodA, message.GetSWORD(static_cast<UWORD>(at + 2 * band)));
        UpdateLevelMeter(methodB, message.GetSWORD(static_cast<UWORD>(at + 2 * kBands + 2 * band)));
        const SWORD larger = std::max(mMeters[methodA - FIRST_METER].mLevel, mMeters[methodB - FIRST_METER].mLevel);
        mBandMessage.SetSWORD(larger, static_cast<UWORD>(2 * band));
        if (band == 0 || larger > loudestLevel)
        {
            loudest = band;
            loudestLevel = larger;
        }
    }
    at = static_cast<UWORD>(at + 4 * kBands);
    mOutMessage.mMethod = LOUDEST_BAND;
    mOutMessage.mSource = mHandle;
    mOutMessage.mConnectionId = 0xFFFF;
    mOutMessage.mDestination = 0xFFFF;
    mOutMessage.SetLength(1);
    mOutMessage.SetUBYTE(loudest, 0);
    SendToInformList(mOutMessage);
    mBandMessage.SetUBYTE(loudest, 62);
    mBandMessage.mSource = mHandle;
    mBandMessage.mConnectionId = 0xFFFF;
    mBandMessage.mDestination = 0xFFFF;
    SendToInformList(mBandMessage);

    for (UWORD group = 0; group < kFXGroups; ++group)
    {
        for (UWORD entry = 0; entry < 16; ++entry, at += 2)
        {
            const UWORD method = static_cast<UWORD>(5926 + 16 * group + entry);
            if (entry >= 14)
                SendLevel(method, 0, 0); // the last two entries of a group carry nothing
            else
                UpdateLevelMeter(method, message.GetSWORD(at));
        }
    }
    for (UWORD i = 0; i < kFXRawValues; ++i, at += 2)
        SendRaw(static_cast<UWORD>(kFXRawBase + i), message.GetUWORD(at));

    for (UBYTE unit = 0; unit < 16; ++unit)
    {
        const UWORD first[2] = {cMeteringUtility::GetFXGroupParamPoint(3, 0, unit),
                                cMeteringUtility::GetFXGroupParamPoint(3, 1, unit)};
        const UWORD second[4] = {
            cMeteringUtility::GetFXGroupParamPoint(2, 6, unit), cMeteringUtility::GetFXGroupParamPoint(2, 7, unit),
            cMeteringUtility::GetFXGroupParamPoint(2, 10, unit), cMeteringUtility::GetFXGroupParamPoint(2, 11, unit)};
        UpdateFlag(static_cast<UWORD>(FX_FLAGS_1 + unit), first, 2);
        UpdateFlag(static_cast<UWORD>(FX_FLAGS_2 + unit), second, 4);
    }
}

void cMeteringRepeaterBase::ProcessDynamicsBlock(const cJXNetMessage& message)
{
    if (!CheckBlockLength(message, kDynamicsBlockLength))
        return;
    for (UBYTE unit = 0; unit < 64; ++unit)
    {
        const UWORD at = static_cast<UWORD>(unit * 20);
        for (int k = 0; k < 4; ++k)
            UpdateLevelMeter(static_cast<UWORD>(6215 + 64 * k + unit), message.GetSWORD(static_cast<UWORD>(at + 2 * k)));
        for (int k = 0; k < 4; ++k)
            SendRaw(static_cast<UWORD>(6471 + 64 * k + unit), message.GetUWORD(static_cast<UWORD>(at + 8 + 2 * k)));
        UpdateLevelMeter(static_cast<UWORD>(6727 + unit), message.GetSWORD(at + 16));
        UpdateLevelMeter(static_cast<UWORD>(6791 + unit), message.GetSWORD(at + 18));
    }
}

void cMeteringRepeaterBase::ProcessDynamicsExtraBlock(const cJXNetMessage& message)
{
    if (!CheckBlockLength(message, kDynamicsExtraBlockLength))
        return;
    for (UBYTE unit = 0; unit < 64; ++unit)
    {
        const UWORD at = static_cast<UWORD>(unit * 16);
        UpdateLevelMeter(static_cast<UWORD>(6855 + unit), message.GetSWORD(at));
        UpdateLevelMeter(static_cast<UWORD>(6919 + unit), message.GetSWORD(at + 2));
        for (int k = 0; k < 4; ++k)
            SendRaw(static_cast<UWORD>(6983 + 64 * k + unit), message.GetUWORD(static_cast<UWORD>(at + 4 + 2 * k)));
        UpdateLevelMeter(static_cast<UWORD>(7239 + unit), message.GetSWORD(at + 12));
        UpdateLevelMeter(static_cast<UWORD>(7303 + unit), message.GetSWORD(at + 14));
    }
    SendSelectedChannel();
}

void cMeteringRepeaterBase::SendSelectedPair(UWORD leftOutput, UWORD rightOutput, UWORD meterBase, UBYTE limit)
{
    const sMeterState& left = mMeters[meterBase + mSelectedNumber - FIRST_METER];
    SendLevel(leftOutput, left.mLevel, left.mPeak);
    if (mSelectedStereo && mSelectedNumber + 1 < limit)
    {
        const sMeterState& right = mMeters[meterBase + mSelectedNumber + 1 - FIRST_METER];
        SendLevel(rightOutput, right.mLevel, right.mPeak);
    }
}

void cMeteringRepeaterBase::SendSelectedLouder(UWORD output, UWORD meterBase, UBYTE limit)
{
    const sMeterState& left = mMeters[meterBase + mSelectedNumber - FIRST_METER];
    SWORD level = left.mLevel;
    SWORD peak = left.mPeak;
    if (mSelectedStereo && mSelectedNumber + 1 < limit)
    {
        const sMeterState& right = mMeters[meterBase + mSelectedNumber + 1 - FIRST_METER];
        level = std::max(level, right.mLevel);
        peak = std::max(peak, right.mPeak);
    }
    SendLevel(output, level, peak);
}

bool cMeteringRepeaterBase::SelectedPeakOn(UWORD meterBase, UBYTE limit) const
{
    if (mMeters[meterBase + mSelectedNumber - FIRST_METER].mPeak >= SIGNAL_THRESHOLD)
        return true;
    return mSelectedStereo && mSelectedNumber + 1 < limit
        && mMeters[meterBase + mSelectedNumber + 1 - FIRST_METER].mPeak >= SIGNAL_THRESHOLD;
}

void cMeteringRepeaterBase::SendSelectedChannel()
{
    bool flags[3] = {false, false, false};
    if (mSelection == SELECTED_INPUT && mSelectedNumber < 128)
    {
        SendSelectedPair(7377, 7378, 4230, 128);
        SendSelectedPair(7373, 7374, 4358, 128);
        SendSelectedPair(7371, 7372, 4486, 128);
        SendSelectedPair(7379, 7380, 4614, 128);
        SendSelectedLouder(SELECTED_LEVEL_7368, 4742, 128);
        SendSelectedLouder(SELECTED_LEVEL_7370, 4870, 128);
        flags[0] = SelectedPeakOn(4230, 128);
        flags[1] = SelectedPeakOn(4358, 128);
        flags[2] = SelectedPeakOn(4486, 128);
    }
    else if (mSelection == SELECTED_MIX && mSelectedNumber < 64)
    {
        SendSelectedPair(7377, 7378, 5254, 64);
        SendSelectedPair(7373, 7374, 5382, 64);
        SendSelectedPair(7371, 7372, 5510, 64);
        SendSelectedPair(7375, 7376, 5446, 64);
        SendSelectedLouder(SELECTED_LEVEL_7370, 5702, 64);
        flags[0] = SelectedPeakOn(5254, 64);
        flags[1] = SelectedPeakOn(5382, 64);
        flags[2] = SelectedPeakOn(5510, 64);
    }
    else if (mSelection == SELECTED_FX && mSelectedNumber < 16)
    {
        const UWORD a = cMeteringUtility::GetFXGroupParamPoint(2, 10, mSelectedNumber);
        const UWORD b = cMeteringUtility::GetFXGroupParamPoint(2, 11, mSelectedNumber);
        flags[1] = mMeters[a - FIRST_METER].mPeak >= SIGNAL_THRESHOLD || mMeters[b - FIRST_METER].mPeak >= SIGNAL_THRESHOLD;
    }
    for (int i = 0; i < 3; ++i)
    {
        UBYTE& flag = mFlags[SELECTED_FLAGS + i - INPUT_FLAGS];
        if ((flag != 0) != flags[i])
        {
            flag = flags[i] ? 1 : 0;
            SendFlag(static_cast<UWORD>(SELECTED_FLAGS + i), flags[i]);
        }
    }
    const bool chosen[3] = {
        mSelectedFlagMeterA < mSelectedFlagMeterCount && mSelectedFlagMeters[mSelectedFlagMeterA].mPeak >= SIGNAL_THRESHOLD,
        mSelectedFlagMeterB < mSelectedFlagMeterCount && mSelectedFlagMeters[mSelectedFlagMeterB].mPeak >= SIGNAL_THRESHOLD,
        mMeters[5832 - FIRST_METER].mPeak >= SIGNAL_THRESHOLD,
    };
    for (int i = 0; i < 3; ++i)
    {
        UBYTE& flag = mFlags[SELECTED_FLAGS + 3 + i - INPUT_FLAGS];
        if ((flag != 0) != chosen[i])
        {
            flag = chosen[i] ? 1 : 0;
            SendFlag(static_cast<UWORD>(SELECTED_FLAGS + 3 + i), chosen[i]);
        }
    }
}

void cMeteringRepeaterBase::SendSetting(UWORD method, UWORD value)
{
    mOutMessage.mMethod = method;
    mOutMessage.mSource = mHandle;
    mOutMessage.mConnectionId = 0xFFFF;
    mOutMessage.mDestination = 0xFFFF;
    mOutMessage.SetLength(2);
    mOutMessage.SetUWORD(value, 0);
    SendToInformList(mOutMessage);
}

void cMeteringRepeaterBase::InformSettings()
{
    SendSetting(RISE_LIMIT, SWORDToUWORD(*mRiseLimit));
    SendSetting(FALL_LIMIT, SWORDToUWORD(*mFallLimit));
    SendSetting(HOLD, static_cast<UWORD>(*mHold));
}

void cMeteringRepeaterBase::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case INPUT_BLOCK:
    case INPUT_EXTRA_BLOCK:
    case MIX_BLOCK:
    case MISC_BLOCK:
    case DYNAMICS_BLOCK:
    case DYNAMICS_EXTRA_BLOCK:
    {
        static const UWORD kLengths[6] = {kInputBlockLength,    kInputExtraBlockLength, kMixBlockLength,
                                          kMiscBlockLength,     kDynamicsBlockLength,   kDynamicsExtraBlockLength};
        if (!CheckBlockLength(message, kLengths[message.mMethod - INPUT_BLOCK]))
            return;
        if (BlockIsDropped(message.mMethod))
            return;
        switch (message.mMethod)
        {
        case INPUT_BLOCK: ProcessInputBlock(message); break;
        case INPUT_EXTRA_BLOCK: ProcessInputExtraBlock(message); break;
        case MIX_BLOCK: ProcessMixBlock(message); break;
        case MISC_BLOCK: ProcessMiscBlock(message); break;
        case DYNAMICS_BLOCK: ProcessDynamicsBlock(message); break;
        default: ProcessDynamicsExtraBlock(message); break;
        }
        SendToInformList(message);
        break;
    }
    case M_ALL_SET_CURRENT_STORE:
        if (message.mLength < 1 || message.GetUBYTE(0) != STORE_VERSION)
        {
            LogError(JX_HERE, "Surface Metering Repeater - Mismatch version numbers");
            return;
        }
        if (message.mLength < kStatusLength)
        {
            LogError(JX_HERE, "%s - Current store too short: %d bytes", mObjectName, message.mLength);
            return;
        }
        *mRiseLimit = UWORDToSWORD(message.GetUWORD(1));
        *mFallLimit = UWORDToSWORD(message.GetUWORD(3));
        *mHold = static_cast<SWORD>(std::min<UWORD>(message.GetUWORD(5), 0x7FFF));
        ResetLevels();
        InformSettings();
        break;
    case M_ALL_GET_CURRENT_STORE:
        mReplyMessage.mConnectionId = message.mConnectionId;
        mReplyMessage.mDestination = message.mSource;
        mReplyMessage.mMethod = M_REPLY_OK;
        mReplyMessage.SetLength(kStatusLength);
        mReplyMessage.SetUBYTE(STORE_VERSION, 0);
        mReplyMessage.SetUWORD(SWORDToUWORD(*mRiseLimit), 1);
        mReplyMessage.SetUWORD(SWORDToUWORD(*mFallLimit), 3);
        mReplyMessage.SetUWORD(static_cast<UWORD>(*mHold), 5);
        Send(mReplyMessage);
        break;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        SetDefaultSettings();
        InformSettings();
        break;
    case RISE_LIMIT:
    case FALL_LIMIT:
    case HOLD:
        if (message.mLength < 2)
        {
            LogError(JX_HERE, "%s - Setting %d too short: %d bytes", mObjectName, message.mMethod, message.mLength);
            return;
        }
        if (message.mMethod == RISE_LIMIT)
            *mRiseLimit = UWORDToSWORD(message.GetUWORD(0));
        else if (message.mMethod == FALL_LIMIT)
            *mFallLimit = UWORDToSWORD(message.GetUWORD(0));
        else
        {
            *mHold = static_cast<SWORD>(std::min<UWORD>(message.GetUWORD(0), 0x7FFF));
            ResetLevels();
        }
        SendToInformList(message);
        break;
    case RESET_LEVELS:
        ResetLevels();
        break;
    case OPTION:
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "%s - Option message empty", mObjectName);
            return;
        }
        SetOption(message.GetUBYTE(0));
        break;
    case SELECT_CHANNEL:
        SelectChannel(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cMeteringRepeaterBase::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                            UWORD sourceMethod)
{
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = destinationMethod;
    if (sourceMethod >= INPUT_FLAGS && sourceMethod < MIX_BLOCK_LEVEL_NOTICE)
    {
        mReplyMessage.SetLength(1);
        mReplyMessage.SetUBYTE(mFlags[sourceMethod - INPUT_FLAGS], 0);
        Send(mReplyMessage);
        return;
    }
    if (sourceMethod >= RISE_LIMIT && sourceMethod <= HOLD)
    {
        const UWORD value = sourceMethod == RISE_LIMIT   ? SWORDToUWORD(*mRiseLimit)
                          : sourceMethod == FALL_LIMIT ? SWORDToUWORD(*mFallLimit)
                                                       : static_cast<UWORD>(*mHold);
        mReplyMessage.SetLength(2);
        mReplyMessage.SetUWORD(value, 0);
        Send(mReplyMessage);
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
