#include "StageBox/Core/Processing/DynamicsUnit.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/InputConfigurationSettings.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"
#include "StageBox/Core/QuentaIdentification.h"

#include <algorithm>

namespace
{
constexpr UWORD kOut = 0x8000;
constexpr UWORD kAll = 0xFFFF;
constexpr double kApart = 2.414;
constexpr double kTogether = 0.414;
constexpr int kBandIn2 = BRENIX_POINT_MBC_BAND_IN_0 + 2;

bool IsMixStrip(ULONG type)
{
    switch (type)
    {
    case CHANNEL_STRIP_MONO_GROUP:
    case CHANNEL_STRIP_STEREO_GROUP:
    case CHANNEL_STRIP_MONO_AUX:
    case CHANNEL_STRIP_STEREO_AUX:
    case CHANNEL_STRIP_MAIN:
    case CHANNEL_STRIP_MONO_MATRIX:
    case CHANNEL_STRIP_STEREO_MATRIX: return true;
    default: return false;
    }
}

sBrenixParamTypeInfo PointInfo(int point)
{
    return cDynamicsProgramDefines::GetParamPointInfo(static_cast<eBrenixParamPoint>(point));
}

UWORD FrequencyCode(double hertz)
{
    const long code = FrequencyToUWORD(hertz);
    return static_cast<UWORD>(std::min<long>(std::max<long>(code, 0), 0xFFFF));
}
} // namespace

cDynamicsUnit::cDynamicsUnit(const char* name, UBYTE index, cFPGADynProc* dynProc, cChannelMapper* channelMapper,
                             cNonVolatileStorageManager* storage)
    : cNetObject(name, NUMBER_OF_PARAMETERS, true)
    , mIndex(index)
    , mBase(static_cast<UWORD>(UNIT_WORDS * index))
    , mDynProc(dynProc)
    , mChannelMapper(channelMapper)
    , mBlock(storage, name)
    , mIsFirstOfPair(index % 2 == 0)
{
    mVersion = mBlock.Take<UBYTE>();
    mType = mBlock.Take<ULONG>();
    mMBCKeySelf = mBlock.Take<UBYTE>(BANDS);
    mDynEQKeySelf = mBlock.Take<UBYTE>(BANDS);
    mMBCKeyWide = mBlock.Take<UBYTE>(BANDS);
    mDynEQKeyWide = mBlock.Take<UBYTE>(BANDS);
    mKeySourceStripType = mBlock.Take<ULONG>();
    mKeySourceNumber = mBlock.Take<UBYTE>();
    mPoints = mBlock.Take<UWORD>(POINTS);
    mBlock.Close();

    if (mBlock.Validate(START_GUARD, END_GUARD))
    {
        // The coefficients follow on the first flush.
        mTypeChanged = true;
        std::fill(std::begin(mChangedPoints), std::end(mChangedPoints), true);
        RefreshSideChainSource();
    }
    else
    {
        *mType = DYNAMICS_TYPE_MULTIBAND_FOUR;
        ResetToDefaults();
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    mLowBandMute = false;
    mDeferredCrossover = false;
    mMuteTicks = 0;
    mCrossoverTicks = 0;
    mSkipFirstSlopeChange = true;
    mAllMBCBandsOut = false;
    mTracking = false;
    mChangedSinceTracking = false;
}

cDynamicsUnit::~cDynamicsUnit()
{
    UnregisterNetworkObject();
}

void cDynamicsUnit::SetPairedUnit(cDynamicsUnit* partner)
{
    if (mPartner != nullptr)
    {
        LogError(JX_HERE, "Paired Unit already set! %s", mPartner->GetObjectName());
        return;
    }
    mPartner = partner;
}

// --- Messages -------------------------------------------------------------------------------

void cDynamicsUnit::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    switch (method)
    {
    case M_ALL_GET_CURRENT_STORE:
        BuildStatus(PrepareReply(mReplyMessage, message.mConnectionId, message.mSource, M_REPLY_OK, STATUS_SIZE));
        Send(mReplyMessage);
        return;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        SendRefreshNotice();
        ResetToDefaults();
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (mSceneSafe || (mIsLinkMaster && mPartner != nullptr && mPartner->mSceneSafe))
            return;
        [[fallthrough]];
    case M_ALL_SET_CURRENT_STORE:
        if (!mIsLinkSlave && HasPayload(JX_HERE, mObjectName, message, STATUS_SIZE))
            SetStatus(message, kAll, kAll);
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        if (!mTracking || mChangedSinceTracking)
        {
            BuildStatus(PrepareReply(mReplyMessage, message.mConnectionId, message.mSource, M_REPLY_OK, STATUS_SIZE));
            Send(mReplyMessage);
        }
        else
            SendNotice(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        mTracking = message.GetUBYTE(0) != 0;
        mChangedSinceTracking = false;
        return;
    default: break;
    }
    if (method < M_STATUS || method > M_LAST)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }

    switch (method)
    {
    case M_STATUS:
        if (!mIsLinkSlave && HasPayload(JX_HERE, mObjectName, message, STATUS_SIZE))
            SetStatus(message, message.mConnectionId, message.mSource);
        return;
    case M_TYPE:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        SetVexorType(message.GetUBYTE(0));
        SendToInformList(message);
        return;
    case M_SIDE_CHAIN:
        if (!HasPayload(JX_HERE, mObjectName, message, SIDE_CHAIN_SIZE))
            return;
        if (!mIsLinkSlave)
            TakeSideChain(message);
        SendToInformList(message);
        return;
    case M_RESET:
        if (mIsLinkSlave)
            return;
        SendRefreshNotice();
        *mType = DYNAMICS_TYPE_MULTIBAND_FOUR;
        ResetToDefaults();
        return;
    default: break;
    }
    if (mIsLinkSlave)
        return;
    if (method >= M_FIRST_POINT && method < M_FIRST_POINT + POINTS)
    {
        PointMessage(message);
        return;
    }
    LogError(JX_HERE, "Dynamics Unit %d control parameters setting - NYI", mIndex);
    LogError(JX_HERE, "Method: %d, Length: %d", method - M_STATUS, message.mLength);
    SendToInformList(message);
}

void cDynamicsUnit::PointMessage(cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 2))
        return;
    const int point = message.mMethod - M_FIRST_POINT;
    const UWORD value = message.GetUWORD(0);
    if (mPoints[point] != value)
    {
        mPoints[point] = value;
        mChangedPoints[point] = true;
    }
    ValidateParamPoint(point);
    if (mPoints[point] != value)
    {
        // The sender hears the corrected value too.
        message.SetUWORD(mPoints[point], 0);
        message.mConnectionId = kAll;
    }
    mChangedSinceTracking = true;
    SendToInformList(message);
}

void cDynamicsUnit::TakeSideChain(const cJXNetMessage& message)
{
    for (int b = 0; b < BANDS; ++b)
    {
        mMBCKeySelf[b] = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(b))));
        mDynEQKeySelf[b] = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(4 + b))));
        mMBCKeyWide[b] = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(8 + b))));
        mDynEQKeyWide[b] = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(12 + b))));
    }
    *mKeySourceStripType = message.GetUBYTE(16);
    *mKeySourceNumber = message.GetUBYTE(17);
    mChangedSinceTracking = true;
    RefreshSideChainSource();
}

void cDynamicsUnit::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod == M_STATUS)
    {
        BuildStatus(PrepareReply(mReplyMessage, connectionId, handle, destinationMethod, STATUS_SIZE));
        Send(mReplyMessage);
    }
    else if (sourceMethod == M_TYPE)
        SendReplyUBYTE(connectionId, handle, destinationMethod, static_cast<UBYTE>(*mType));
    else if (sourceMethod == M_SIDE_CHAIN)
    {
        PutSideChain(PrepareReply(mReplyMessage, connectionId, handle, destinationMethod, SIDE_CHAIN_SIZE), 0);
        Send(mReplyMessage);
    }
    else if (sourceMethod >= M_FIRST_POINT && sourceMethod < M_FIRST_POINT + POINTS)
        SendReplyUWORD(connectionId, handle, destinationMethod, mPoints[sourceMethod - M_FIRST_POINT]);
    else if (sourceMethod >= M_FIRST_RANGE && sourceMethod <= M_LAST)
    {
        const sBrenixParamTypeInfo info = PointInfo(sourceMethod - M_FIRST_RANGE);
        cJXNetMessage& reply = PrepareReply(mReplyMessage, connectionId, handle, destinationMethod, 5);
        reply.SetUWORD(info.mMinimum, 0);
        reply.SetUWORD(info.mMaximum, 2);
        reply.SetUBYTE(0, 4);
        Send(reply);
    }
    else
        LogError(JX_HERE, "Dyn Method %X undefined at this level", sourceMethod);
}

// --- Status and defaults --------------------------------------------------------------------

void cDynamicsUnit::PutSideChain(cJXNetMessage& message, UWORD offset) const
{
    for (int b = 0; b < BANDS; ++b)
    {
        message.SetUBYTE(mMBCKeySelf[b], static_cast<UWORD>(offset + b));
        message.SetUBYTE(mDynEQKeySelf[b], static_cast<UWORD>(offset + 4 + b));
        message.SetUBYTE(mMBCKeyWide[b], static_cast<UWORD>(offset + 8 + b));
        message.SetUBYTE(mDynEQKeyWide[b], static_cast<UWORD>(offset + 12 + b));
    }
    message.SetUBYTE(static_cast<UBYTE>(*mKeySourceStripType), static_cast<UWORD>(offset + 16));
    message.SetUBYTE(*mKeySourceNumber, static_cast<UWORD>(offset + 17));
}

void cDynamicsUnit::BuildStatus(cJXNetMessage& status) const
{
    status.SetUBYTE(STATUS_VERSION, 0);
    status.SetUBYTE(static_cast<UBYTE>(*mType), 1);
    PutSideChain(status, 2);
    for (int p = 0; p < POINTS; ++p)
        status.SetUWORD(mPoints[p], static_cast<UWORD>(20 + 2 * p));
}

void cDynamicsUnit::SetStatus(const cJXNetMessage& message, UWORD connectionId, UWORD handle)
{
    const UBYTE version = message.GetUBYTE(0);
    if (version != STATUS_VERSION)
    {
        LogError(JX_HERE, "SetStatus unhandled version number: %d", version);
        return;
    }
    if (mIsLinkMaster && mPartner != nullptr)
        mPartner->SendRefreshNotice();
    SendRefreshNotice();
    *mVersion = STATUS_VERSION;

    const ULONG type = message.GetUBYTE(1);
    const bool typeChanged = type != *mType;
    if (typeChanged)
    {
        *mType = type;
        mTypeChanged = true;
    }

    bool keyChanged = false;
    auto takeFlag = [&](UBYTE& slot, UWORD offset) {
        const UBYTE value = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(offset)));
        keyChanged = keyChanged || slot != value;
        slot = value;
    };
    for (int b = 0; b < BANDS; ++b)
    {
        takeFlag(mMBCKeySelf[b], static_cast<UWORD>(2 + b));
        takeFlag(mDynEQKeySelf[b], static_cast<UWORD>(6 + b));
        takeFlag(mMBCKeyWide[b], static_cast<UWORD>(10 + b));
        takeFlag(mDynEQKeyWide[b], static_cast<UWORD>(14 + b));
    }
    if (*mKeySourceStripType != message.GetUBYTE(18) || *mKeySourceNumber != message.GetUBYTE(19))
        keyChanged = true;
    *mKeySourceStripType = message.GetUBYTE(18);
    *mKeySourceNumber = message.GetUBYTE(19);

    const bool wasBypassed = mPoints[BRENIX_POINT_BYPASS] != kOut;
    for (int p = 0; p < POINTS; ++p)
    {
        const UWORD value = message.GetUWORD(static_cast<UWORD>(20 + 2 * p));
        if (typeChanged || mPoints[p] != value)
        {
            mPoints[p] = value;
            mChangedPoints[p] = true;
        }
    }
    if (wasBypassed && mPoints[BRENIX_POINT_BYPASS] == kOut)
    {
        if (mIsLinkMaster && mPartner != nullptr)
            mPartner->ApplyBypass();
        ApplyBypass();
    }
    if (keyChanged)
        RefreshSideChainSource();

    mOutgoing = message;
    mOutgoing.mMethod = M_STATUS;
    mOutgoing.mConnectionId = connectionId;
    mOutgoing.mSource = handle;
    SendToInformList(mOutgoing);
    auto sendExcluding = [&](UWORD method, UWORD length, auto fill) {
        mOutgoing.SetLength(length);
        mOutgoing.mMethod = method;
        mOutgoing.mConnectionId = connectionId;
        mOutgoing.mSource = handle;
        fill(mOutgoing);
        SendToInformList(mOutgoing);
    };
    sendExcluding(M_TYPE, 1, [&](cJXNetMessage& m) { m.SetUBYTE(static_cast<UBYTE>(*mType), 0); });
    sendExcluding(M_SIDE_CHAIN, SIDE_CHAIN_SIZE, [&](cJXNetMessage& m) { PutSideChain(m, 0); });
    for (int p = 0; p < POINTS; ++p)
    {
        const sBrenixParamTypeInfo info = PointInfo(p);
        sendExcluding(static_cast<UWORD>(M_FIRST_RANGE + p), 5, [&](cJXNetMessage& m) {
            m.SetUWORD(info.mMinimum, 0);
            m.SetUWORD(info.mMaximum, 2);
            m.SetUBYTE(0, 4);
        });
        sendExcluding(static_cast<UWORD>(M_FIRST_POINT + p), 2, [&](cJXNetMessage& m) { m.SetUWORD(mPoints[p], 0); });
    }
    mChangedSinceTracking = true;
}

void cDynamicsUnit::ResetToDefaults()
{
    mChangedSinceTracking = true;
    *mVersion = STATUS_VERSION;
    for (int b = 0; b < BANDS; ++b)
    {
        mMBCKeySelf[b] = 1;
        mDynEQKeySelf[b] = 1;
        mMBCKeyWide[b] = 0;
        mDynEQKeyWide[b] = 0;
    }
    *mKeySourceStripType = 0;
    *mKeySourceNumber = 0;
    for (int p = 0; p < POINTS; ++p)
        mPoints[p] = cDynamicsProgramDefines::GetDefaultValueForParamPoint(static_cast<eDynamicsType>(*mType),
                                                                          static_cast<eBrenixParamPoint>(p));
    for (int p = 0; p < POINTS; ++p)
        ValidateParamPoint(p);
    mTypeChanged = true;
    std::fill(std::begin(mChangedPoints), std::end(mChangedPoints), true);
    RefreshSideChainSource();
    InformAll();
}

void cDynamicsUnit::SetVexorType(ULONG type)
{
    if (type == *mType)
        return;
    mChangedSinceTracking = true;
    mTypeChanged = true;
    *mType = type;
    if (type == DYNAMICS_TYPE_MULTIBAND_THREE)
    {
        if (ValidateParamPoint(kBandIn2))
            InformPoint(kBandIn2);
    }
    else if (type == DYNAMICS_TYPE_MULTIBAND_FOUR)
    {
        for (int p : {BRENIX_POINT_MBC_FREQ_1, BRENIX_POINT_MBC_FREQ_3, BRENIX_POINT_MBC_FREQ_2})
        {
            const UWORD before = mPoints[p];
            ValidateParamPoint(p);
            if (mPoints[p] != before)
                InformPoint(p);
        }
        // Band 2 comes back with the settings of band 1.
        static const int kCopies[][2] = {{11, 10}, {3, 2}, {15, 14}, {7, 6}};
        for (const auto& copy : kCopies)
            if (mPoints[copy[0]] != mPoints[copy[1]])
            {
                mPoints[copy[0]] = mPoints[copy[1]];
                mChangedPoints[copy[0]] = true;
                InformPoint(copy[0]);
            }
    }
    else
        LogError(JX_HERE, "Unhandled DynamicsType: %d", static_cast<int>(type));
    mChangedPoints[kBandIn2] = true;
    mChangedPoints[BRENIX_POINT_MBC_FREQ_2] = true;
    FlushChangedParams();
}

// --- Validation -----------------------------------------------------------------------------

bool cDynamicsUnit::ValidateParamPoint(int point)
{
    bool changed = false;
    const sBrenixParamTypeInfo info = PointInfo(point);
    const UWORD clamped = cDynamicsProgramDefines::ClampUWORD(mPoints[point], info.mMinimum, info.mMaximum);
    if (clamped != mPoints[point])
    {
        mPoints[point] = clamped;
        mChangedPoints[point] = true;
        changed = true;
    }
    if (point == kBandIn2 && IsThreeBand() && mPoints[point] != kOut)
    {
        mPoints[point] = kOut;
        mChangedPoints[point] = true;
        changed = true;
    }
    if (point >= static_cast<int>(BRENIX_POINT_MBC_FREQ_1) && point <= static_cast<int>(BRENIX_POINT_MBC_FREQ_3))
        changed = ValidateCrossovers(point) || changed;
    return changed;
}

double cDynamicsUnit::Frequency(int point) const
{
    return UWORDToFrequency(mPoints[point]);
}

void cDynamicsUnit::MoveCrossover(int point, double hertz, bool send)
{
    const UWORD code = FrequencyCode(hertz);
    if (code == mPoints[point])
        return;
    mPoints[point] = code;
    mChangedPoints[point] = true;
    if (send)
        InformPoint(point);
}

bool cDynamicsUnit::ValidateCrossovers(int point)
{
    const int p1 = BRENIX_POINT_MBC_FREQ_1;
    const int p2 = BRENIX_POINT_MBC_FREQ_2;
    const int p3 = BRENIX_POINT_MBC_FREQ_3;
    const bool three = IsThreeBand();
    if (point == p2 && three)
        return false;
    const UWORD before = mPoints[point];
    auto minimum = [](int p) { return UWORDToFrequency(PointInfo(p).mMinimum); };
    auto maximum = [](int p) { return UWORDToFrequency(PointInfo(p).mMaximum); };
    double f1 = Frequency(p1);
    double f2 = Frequency(p2);
    double f3 = Frequency(p3);

    if (point == p1)
    {
        const int upper = three ? p3 : p2;
        double fu = three ? f3 : f2;
        if (fu < kApart * f1)
        {
            fu = std::min(kApart * f1, maximum(upper));
            if (!three && f3 < kApart * fu)
            {
                const double raised = std::min(kApart * fu, maximum(p3));
                const bool atMaximum = raised >= maximum(p3);
                MoveCrossover(p3, raised, true);
                f3 = atMaximum ? Frequency(p3) : raised;
                fu = std::min(fu, kTogether * f3);
            }
            MoveCrossover(upper, fu, true);
            if (kTogether * fu < f1)
                MoveCrossover(p1, kTogether * fu, false);
        }
    }
    else if (point == p3)
    {
        const int lower = three ? p1 : p2;
        double fl = three ? f1 : f2;
        if (fl > kTogether * f3)
        {
            fl = std::max(kTogether * f3, minimum(lower));
            if (!three && f1 > kTogether * fl)
            {
                const double lowered = std::max(kTogether * fl, minimum(p1));
                const bool atMinimum = lowered <= minimum(p1);
                MoveCrossover(p1, lowered, true);
                f1 = atMinimum ? Frequency(p1) : lowered;
                fl = std::max(fl, kApart * f1);
            }
            MoveCrossover(lower, fl, true);
            if (kApart * fl > f3)
                MoveCrossover(p3, kApart * fl, false);
        }
    }
    else if (f1 > kTogether * f2)
    {
        MoveCrossover(p1, std::max(kTogether * f2, minimum(p1)), true);
        MoveCrossover(p2, std::max(f2, kApart * Frequency(p1)), false);
    }
    else if (f3 < kApart * f2)
    {
        MoveCrossover(p3, std::min(kApart * f2, maximum(p3)), true);
        MoveCrossover(p2, std::min(f2, kTogether * Frequency(p3)), false);
    }
    return mPoints[point] != before;
}

// --- Informing ------------------------------------------------------------------------------

cJXNetMessage& cDynamicsUnit::StartInform(UWORD method, UWORD length)
{
    return PrepareInform(mOutgoing, mHandle, method, length);
}

void cDynamicsUnit::InformPoint(int point)
{
    const sBrenixParamTypeInfo info = PointInfo(point);
    cJXNetMessage& range = StartInform(static_cast<UWORD>(M_FIRST_RANGE + point), 5);
    range.SetUWORD(info.mMinimum, 0);
    range.SetUWORD(info.mMaximum, 2);
    range.SetUBYTE(0, 4);
    SendToInformList(range);
    StartInform(static_cast<UWORD>(M_FIRST_POINT + point), 2).SetUWORD(mPoints[point], 0);
    SendToInformList(mOutgoing);
}

void cDynamicsUnit::InformType()
{
    StartInform(M_TYPE, 1).SetUBYTE(static_cast<UBYTE>(*mType), 0);
    SendToInformList(mOutgoing);
}

void cDynamicsUnit::InformSideChain()
{
    PutSideChain(StartInform(M_SIDE_CHAIN, SIDE_CHAIN_SIZE), 0);
    SendToInformList(mOutgoing);
}

void cDynamicsUnit::InformAll()
{
    InformType();
    InformSideChain();
    for (int p = 0; p < POINTS; ++p)
        InformPoint(p);
}

void cDynamicsUnit::SendRefreshNotice()
{
    SendToInformList(StartInform(M_REFRESH, 0));
}

// --- Links ----------------------------------------------------------------------------------

void cDynamicsUnit::SetStereoLinked(bool linked)
{
    if (linked == mStereoLinked)
        return;
    mStereoLinked = linked;
    mIsLinkMaster = linked && mIsFirstOfPair;
    mIsLinkSlave = linked && !mIsFirstOfPair;
    WriteStereoLink();
    if (mIsLinkMaster)
    {
        // The next flush copies the whole state to the slave.
        mTypeChanged = true;
        std::fill(std::begin(mChangedPoints), std::end(mChangedPoints), true);
    }
}

void cDynamicsUnit::TakeTypeFromMaster(ULONG type)
{
    if (*mType == type)
        return;
    *mType = type;
    InformType();
}

void cDynamicsUnit::TakePointFromMaster(int point, UWORD value)
{
    mChangedPoints[point] = true;
    if (mPoints[point] == value)
        return;
    mPoints[point] = value;
    InformPoint(point);
}

void cDynamicsUnit::TakeSideChainFromMaster(const cDynamicsUnit& master)
{
    std::copy(master.mMBCKeySelf, master.mMBCKeySelf + BANDS, mMBCKeySelf);
    std::copy(master.mDynEQKeySelf, master.mDynEQKeySelf + BANDS, mDynEQKeySelf);
    std::copy(master.mMBCKeyWide, master.mMBCKeyWide + BANDS, mMBCKeyWide);
    std::copy(master.mDynEQKeyWide, master.mDynEQKeyWide + BANDS, mDynEQKeyWide);
    *mKeySourceStripType = *master.mKeySourceStripType;
    *mKeySourceNumber = *master.mKeySourceNumber;
    RefreshSideChainSource();
    InformSideChain();
}

void cDynamicsUnit::FlushChangedParams()
{
    const bool master = mIsLinkMaster && mPartner != nullptr;
    if (mTypeChanged)
    {
        if (master)
            mPartner->TakeTypeFromMaster(*mType);
        mTypeChanged = false;
    }
    if (master)
        for (int p = 0; p < POINTS; ++p)
            if (mChangedPoints[p])
                mPartner->TakePointFromMaster(p, mPoints[p]);
    for (int p = 0; p < POINTS; ++p)
    {
        if (!mChangedPoints[p])
            continue;
        if (master && mPartner->mChangedPoints[p])
            mPartner->FlushParamToDriver(p);
        // A writer may have consumed this point with its family already.
        if (mChangedPoints[p])
            FlushParamToDriver(p);
    }
}

void cDynamicsUnit::ActionTick()
{
    if (mDeferredCrossover)
    {
        if (mCrossoverTicks >= CROSSOVER_DEFER_TICKS)
        {
            mDeferredCrossover = false;
            mCrossoverTicks = 0;
            WriteBiquadCoeffs();
        }
        else
            ++mCrossoverTicks;
    }
    if (mLowBandMute)
    {
        if (mMuteTicks >= LOW_BAND_MUTE_TICKS)
        {
            mLowBandMute = false;
            mMuteTicks = 0;
            mCrossoverTicks = 0;
            MultiBCompSetBandGains();
        }
        else
            ++mMuteTicks;
    }
    FlushChangedParams();
}

// --- Key ------------------------------------------------------------------------------------

bool cDynamicsUnit::HasExternalKey(bool& stereo, UBYTE& kind, UBYTE& channel) const
{
    stereo = false;
    bool allSelf = true;
    for (int b = 0; b < BANDS; ++b)
        allSelf = allSelf && mMBCKeySelf[b] != 0 && mDynEQKeySelf[b] != 0;
    const ULONG stripType = *mKeySourceStripType;
    if (allSelf || stripType == CHANNEL_STRIP_NONE)
        return false;
    if (stripType == CHANNEL_STRIP_INPUT)
    {
        UBYTE number = *mKeySourceNumber;
        // Only 128 inputs exist; a higher number would read past the input configuration.
        if (number >= cChannelMapper::INPUT_SIDE_CHAIN_SOURCES)
            return false;
        const int pair = number / 2;
        if (gQuentaIdentification != nullptr && pair < sInputConfigurationSettings::NUMBER_OF_PAIRS
            && gQuentaIdentification->GetInputConfiguration().mStereo[pair] != 0)
        {
            number = static_cast<UBYTE>(number & ~1);
            stereo = true;
        }
        kind = AUDIO_CHANNEL_INPUT;
        channel = number;
        return true;
    }
    if (IsMixStrip(stripType))
    {
        const sMixerConfigurationSettings mixer = gQuentaIdentification != nullptr
            ? gQuentaIdentification->GetMixerConfiguration()
            : sMixerConfigurationSettings();
        const eChannelStripType type = static_cast<eChannelStripType>(stripType);
        if (!mixer.DoesMixChannelExist(type, *mKeySourceNumber))
            return false;
        channel = mixer.GetNumberOfMixChannel(type, *mKeySourceNumber);
        stereo = mixer.IsMixNumberStereo(channel);
        kind = AUDIO_CHANNEL_MIX;
        return true;
    }
    LogError(JX_HERE, "Unhandled eChannelStripType: %d", static_cast<int>(stripType));
    return false;
}

void cDynamicsUnit::RefreshSideChainSource()
{
    if (mIsLinkMaster && mPartner != nullptr)
        mPartner->TakeSideChainFromMaster(*this);
    bool stereo = false;
    UBYTE kind = 0;
    UBYTE channel = 0;
    const bool external = HasExternalKey(stereo, kind, channel);
    if (external)
        WriteKeySelects();
    else
        for (int b = 0; b < BANDS; ++b)
        {
            Write(static_cast<UWORD>(W_MBC_KEY_SELECT + b), UNITY);
            Write(static_cast<UWORD>(W_DYNEQ_KEY_SELECT + b), UNITY);
        }
    WriteKeyFilters();
    for (int b = 0; b < BANDS; ++b)
        RefreshDynEQSideChainFilter(b);
    if (external && mChannelMapper != nullptr)
        mChannelMapper->SetDynamicsSideChainSelect(mIndex, stereo, static_cast<eAudioChannelType>(kind), channel);
}
