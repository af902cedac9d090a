#include "StageBox/Core/Mixing/Mixer.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "StageBox/Core/Mixing/FollowPanSettings.h"
#include "StageBox/Core/Mixing/MixerDriver.h"

#include <cstring>

namespace
{
constexpr GAIN kOff = cMixer::OFF;

// Sums of levels: any term off gives off, and so does a sum at or below off.
GAIN Sum(int a, int b)
{
    if (a == kOff || b == kOff)
        return kOff;
    const int sum = a + b;
    if (sum <= kOff)
        return kOff;
    return static_cast<GAIN>(sum > 32767 ? 32767 : sum);
}

GAIN Sum(int a, int b, int c)
{
    return Sum(Sum(a, b), c);
}

GAIN Less6dB(GAIN value, bool stereoSource)
{
    if (!stereoSource || value == kOff)
        return value;
    return Sum(value, -cMixer::LESS_6_DB);
}
} // namespace

void cMixer::sInputAttributes::Reset(UBYTE mainMixMode)
{
    std::memset(this, 0, sizeof *this);
    for (int m = 0; m < MIXES; ++m)
    {
        mSendOn[m] = 1;
        mSendLevel[m] = {kOff, kOff, 0};
        mSendPanGainLeft[m] = PAN_CENTRE_GAIN;
        mSendPanGainRight[m] = PAN_CENTRE_GAIN;
        mSendPan[m] = {sPanXFade::CENTRE, sPanXFade::CENTRE, 0};
        mMatrixOn[m] = 1;
        mMatrixLevel[m] = {kOff, kOff, 0};
        mMatrixPanGainLeft[m] = PAN_CENTRE_GAIN;
        mMatrixPanGainRight[m] = PAN_CENTRE_GAIN;
        mMatrixPan[m] = {sPanXFade::CENTRE, sPanXFade::CENTRE, 0};
    }
    mMainOn = 1;
    mMonoOn = 1;
    mFader = {kOff, kOff, 0};
    mMainLeftGain = PAN_CENTRE_GAIN;
    mMainRightGain = PAN_CENTRE_GAIN;
    mMainCentreGain = kOff;
    mLeftSurroundGain = kOff;
    mRightSurroundGain = kOff;
    mMainPan = {sPanXFade::CENTRE, sPanXFade::CENTRE, 0};
    mSurroundY = {0, 0, 0};
    mLCRMode = LCR_THREE_SPEAKER;
    mDivergence = 0x4AFF;
    mLFELevel = kOff;
    mNonLFELevel = 0;
    mPAFLLeftGain = PAN_CENTRE_GAIN;
    mPAFLRightGain = PAN_CENTRE_GAIN;
    mStereoGroupLeftGain = PAN_CENTRE_GAIN;
    mStereoGroupRightGain = PAN_CENTRE_GAIN;
    mSourceLevel = kOff;
    if (mainMixMode == MAIN_MIX_MODE_LCR)
    {
        mMainLeftGain = kOff;
        mMainRightGain = kOff;
        mMainCentreGain = 0;
    }
    if (mainMixMode == MAIN_MIX_MODE_NONE || mainMixMode > MAIN_MIX_MODE_SURROUND_5_1)
        mMainOn = 0;
}

cMixer::cMixer(const char* name, UWORD numberOfParameters, cNonVolatileStorageManager* storage,
               UBYTE numberOfSources, cMixerDriver* driver, const sMixerConfigurationSettings& configuration,
               cDCALevelsAndMutes* dca, cStageBoxSceneSafesOrRecallFilter* sceneSafes,
               cStageBoxSceneSafesOrRecallFilter* updateFilter, cFollowPanSettings* followPan)
    : cNetObject(name, numberOfParameters, true)
    , mConfiguration(&configuration)
    , mDriver(driver)
    , mDCA(dca)
    , mSceneSafes(sceneSafes)
    , mUpdateFilter(updateFilter)
    , mFollowPan(followPan)
    , mNumberOfSources(numberOfSources)
    , mBlock(storage, name)
{
    mRecords = mBlock.Take<sInputAttributes>(numberOfSources);
    mBlock.Close();
    if (!mBlock.Validate(kMixerMarkerA, kMixerMarkerB))
    {
        ResetRecords();
        mBlock.WriteGuards(kMixerMarkerA, kMixerMarkerB);
    }
    for (int d = 0; d < DCAS; ++d)
    {
        mDCALevel[d] = kOff;
        mDCAMute[d] = false;
        for (int k = 0; k < PAFL_BUSES; ++k)
            mDCAListen[d][k] = false;
    }
    for (auto& cells : mCells)
        cells.assign(numberOfSources, kOff);
    BuildMixTypes();
    for (int k = 0; k < PAFL_BUSES; ++k)
    {
        mPAFLCut[k] = false;
        mPAFLInputAFL[k] = false;
        mPAFLLevel[k] = 0;
    }
    mTrackingRecords.resize(numberOfSources);
    for (sSendingChannelSafes& record : mTrackingRecords)
        record.Clear();
}

cMixer::~cMixer()
{
    UnregisterNetworkObject();
}

void cMixer::ResetRecords()
{
    for (UBYTE s = 0; s < mNumberOfSources; ++s)
        mRecords[s].Reset(mConfiguration->mMainMixMode);
}

void cMixer::SetupMainsAttribs(UBYTE& mix)
{
    static const eMixType kMains[][6] = {
        {},
        {MIX_TYPE_MAIN_LEFT, MIX_TYPE_MAIN_RIGHT},
        {MIX_TYPE_MAIN_LEFT, MIX_TYPE_MAIN_RIGHT, MIX_TYPE_MAIN_MSUM, MIX_TYPE_NONE},
        {MIX_TYPE_MAIN_LEFT, MIX_TYPE_MAIN_RIGHT, MIX_TYPE_MAIN_MONO, MIX_TYPE_NONE},
        {MIX_TYPE_MAIN_LEFT, MIX_TYPE_MAIN_RIGHT, MIX_TYPE_MAIN_CENTRE, MIX_TYPE_NONE},
        {MIX_TYPE_MAIN_LEFT, MIX_TYPE_MAIN_RIGHT, MIX_TYPE_MAIN_CENTRE, MIX_TYPE_MAIN_LFE,
         MIX_TYPE_MAIN_LEFT_SURROUND, MIX_TYPE_MAIN_RIGHT_SURROUND},
    };
    static const UBYTE kCounts[] = {0, 2, 4, 4, 4, 6};
    mFirstMainMix = mix;
    const UBYTE mode = mConfiguration->mMainMixMode;
    if (mode > MAIN_MIX_MODE_SURROUND_5_1)
    {
        LogError(JX_HERE, "Unknown Main Mix Mode");
        return;
    }
    for (UBYTE i = 0; i < kCounts[mode] && mix < MIXES; ++i)
        mMixTypes[mix++] = kMains[mode][i];
}

void cMixer::BuildMixTypes()
{
    const sMixerConfigurationSettings& c = *mConfiguration;
    UBYTE mix = 0;
    auto add = [&](eMixType type, int count) {
        for (int i = 0; i < count && mix < MIXES; ++i)
            mMixTypes[mix++] = type;
    };
    auto addPairs = [&](eMixType left, int count) {
        for (int i = 0; i < count && mix + 1 < MIXES; ++i)
        {
            mMixTypes[mix++] = left;
            mMixTypes[mix++] = static_cast<eMixType>(left + 1);
        }
    };
    add(MIX_TYPE_MONO_GROUP, c.mMonoGroups);
    addPairs(MIX_TYPE_STEREO_GROUP_LEFT, c.mStereoGroups);
    add(MIX_TYPE_MONO_SEND, c.mMonoFXSends + c.mMonoAuxes);
    addPairs(MIX_TYPE_STEREO_SEND_LEFT, c.mStereoFXSends + c.mStereoAuxes);
    SetupMainsAttribs(mix);
    mFirstPAFLMix = mix;
    addPairs(MIX_TYPE_PAFL_LEFT, GetNumberOfPAFLBuses());
    add(MIX_TYPE_MONO_MATRIX, c.mMonoMatrices);
    addPairs(MIX_TYPE_STEREO_MATRIX_LEFT, c.mStereoMatrices);
    while (mix < MIXES)
        mMixTypes[mix++] = MIX_TYPE_NONE;
}

UBYTE cMixer::GetNumberOfPAFLBuses() const
{
    // Configurations with more are refused where they are accepted; this only keeps the
    // per-bus arrays safe from a record that was never checked.
    return mConfiguration->mPAFLs < PAFL_BUSES ? mConfiguration->mPAFLs : PAFL_BUSES;
}

cMixer::sSendMixes cMixer::GetSendMixes() const
{
    const sMixerConfigurationSettings& c = *mConfiguration;
    sSendMixes mixes;
    mixes.mMonoSend = c.mMonoGroups + 2 * c.mStereoGroups;
    mixes.mStereoSend = mixes.mMonoSend + c.mMonoFXSends + c.mMonoAuxes;
    mixes.mStereoSendEnd = mixes.mStereoSend + 2 * (c.mStereoFXSends + c.mStereoAuxes);
    mixes.mMonoMatrix = mFirstPAFLMix + 2 * GetNumberOfPAFLBuses();
    mixes.mStereoMatrix = mixes.mMonoMatrix + c.mMonoMatrices;
    mixes.mStereoMatrixEnd = mixes.mStereoMatrix + 2 * c.mStereoMatrices;
    return mixes;
}

bool cMixer::IsFollowPanSuspended() const
{
    return mFollowPan != nullptr && mFollowPan->IsSuspended();
}

bool cMixer::IsSourceMutedByDCA(UBYTE source) const
{
    const sInputAttributes& record = mRecords[source];
    for (int d = 0; d < DCAS; ++d)
        if (record.mDCAAssign[d] != 0 && mDCAMute[d])
            return true;
    return false;
}

GAIN cMixer::ComputeSourceLevel(UBYTE source)
{
    sInputAttributes& record = mRecords[source];
    int level = record.mFader.mCurrent;
    if (level != kOff)
    {
        for (int d = 0; d < DCAS && level != kOff; ++d)
        {
            if (record.mDCAAssign[d] == 0)
                continue;
            if (mDCALevel[d] == kOff || mDCAMute[d])
                level = kOff;
            else
                level = Sum(level, mDCALevel[d]);
        }
    }
    const GAIN result = static_cast<GAIN>(level < kOff ? kOff : level);
    if (result != record.mSourceLevel)
    {
        record.mSourceLevel = result;
        SendSourceLevel(source);
    }
    return result;
}

GAIN cMixer::ComputeSendGain(UBYTE source, UBYTE mix, GAIN level) const
{
    return ComputeSendGain(source, mix, level, IsSourceMutedByDCA(source));
}

GAIN cMixer::ComputeSendGain(UBYTE source, UBYTE mix, GAIN level, bool mutedByDCA) const
{
    if (mix >= MIXES)
        return kOff;
    const sInputAttributes& r = mRecords[source];
    const bool stereo = r.mStereo != 0;
    const bool pairLeft = r.IsPairLeft();
    const bool pairRight = r.IsPairRight();
    const bool muted = r.mMute != 0;
    switch (mMixTypes[mix])
    {
    case MIX_TYPE_MONO_GROUP:
        return r.mGroupOn[mix] && !muted ? Less6dB(level, stereo) : kOff;
    case MIX_TYPE_STEREO_GROUP_LEFT:
        return r.mGroupOn[mix] && !muted && !pairRight ? Sum(level, r.mStereoGroupLeftGain) : kOff;
    case MIX_TYPE_STEREO_GROUP_RIGHT:
        return r.mGroupOn[mix] && !muted && !pairLeft ? Sum(level, r.mStereoGroupRightGain) : kOff;
    case MIX_TYPE_MONO_SEND:
    case MIX_TYPE_MONO_MATRIX:
    {
        const bool matrix = mMixTypes[mix] == MIX_TYPE_MONO_MATRIX;
        const bool on = matrix ? r.mMatrixOn[mix] != 0 : r.mSendOn[mix] != 0;
        if (!on || muted || mutedByDCA)
            return kOff;
        const bool pre = matrix ? r.mMatrixPre[mix] != 0 : r.mSendPre[mix] != 0;
        const GAIN send = matrix ? r.mMatrixLevel[mix].mCurrent : r.mSendLevel[mix].mCurrent;
        return Less6dB(pre ? send : Sum(level, send), stereo);
    }
    case MIX_TYPE_STEREO_SEND_LEFT:
    case MIX_TYPE_STEREO_SEND_RIGHT:
    case MIX_TYPE_STEREO_MATRIX_LEFT:
    case MIX_TYPE_STEREO_MATRIX_RIGHT:
    {
        const eMixType type = mMixTypes[mix];
        const bool matrix = type == MIX_TYPE_STEREO_MATRIX_LEFT || type == MIX_TYPE_STEREO_MATRIX_RIGHT;
        const bool left = type == MIX_TYPE_STEREO_SEND_LEFT || type == MIX_TYPE_STEREO_MATRIX_LEFT;
        const bool on = matrix ? r.mMatrixOn[mix] != 0 : r.mSendOn[mix] != 0;
        if (!on || muted || mutedByDCA || (left ? pairRight : pairLeft))
            return kOff;
        const bool pre = matrix ? r.mMatrixPre[mix] != 0 : r.mSendPre[mix] != 0;
        const GAIN send = matrix ? r.mMatrixLevel[mix].mCurrent : r.mSendLevel[mix].mCurrent;
        GAIN pan;
        if (matrix)
            pan = left ? r.mMatrixPanGainLeft[mix] : r.mMatrixPanGainRight[mix];
        else
            pan = left ? r.mSendPanGainLeft[mix] : r.mSendPanGainRight[mix];
        return pre ? Sum(send, pan) : Sum(level, send, pan);
    }
    case MIX_TYPE_MAIN_LEFT:
        return r.mMainOn && !muted && !pairRight ? Sum(level, r.mMainLeftGain) : kOff;
    case MIX_TYPE_MAIN_RIGHT:
        return r.mMainOn && !muted && !pairLeft ? Sum(level, r.mMainRightGain) : kOff;
    case MIX_TYPE_MAIN_CENTRE:
        return r.mMainOn && !muted ? Sum(level, r.mMainCentreGain) : kOff;
    case MIX_TYPE_MAIN_MONO:
        return r.mMonoOn && !muted ? Less6dB(level, stereo) : kOff;
    case MIX_TYPE_MAIN_MSUM:
        return r.mMainOn && !muted ? Less6dB(level, stereo) : kOff;
    case MIX_TYPE_MAIN_LFE:
        return r.mMainOn && !muted ? Less6dB(Sum(level, r.mLFELevel), stereo) : kOff;
    case MIX_TYPE_MAIN_LEFT_SURROUND:
        return r.mMainOn && !muted && !pairRight ? Sum(level, r.mLeftSurroundGain) : kOff;
    case MIX_TYPE_MAIN_RIGHT_SURROUND:
        return r.mMainOn && !muted && !pairLeft ? Sum(level, r.mRightSurroundGain) : kOff;
    case MIX_TYPE_PAFL_LEFT:
    case MIX_TYPE_PAFL_RIGHT:
    {
        const int bus = (mix - mFirstPAFLMix) / 2;
        const bool left = mMixTypes[mix] == MIX_TYPE_PAFL_LEFT;
        if (bus < 0 || bus >= PAFL_BUSES || mPAFLCut[bus] || (left ? pairRight : pairLeft))
            return kOff;
        bool listened = r.mPAFLSelect[bus] != 0;
        for (int d = 0; d < DCAS && !listened; ++d)
            listened = r.mDCAAssign[d] != 0 && mDCAListen[d][bus];
        if (!listened)
            return kOff;
        // A pre-fade listen hears the source whatever its level, mute and pan.
        if (!mPAFLInputAFL[bus])
            return 0;
        if (muted)
            return kOff;
        return Sum(level, left ? r.mPAFLLeftGain : r.mPAFLRightGain, mPAFLLevel[bus]);
    }
    default:
        return kOff;
    }
}

void cMixer::SetImageControlGains(sInputAttributes* records, UBYTE source)
{
    sInputAttributes& r = records[source];
    const UBYTE mode = mConfiguration->mMainMixMode;
    if (mode > MAIN_MIX_MODE_SURROUND_5_1)
    {
        LogError(JX_HERE, "Unknown Main Mix Mode");
        return;
    }
    if (mode == MAIN_MIX_MODE_SURROUND_5_1)
    {
        SetSurroundGains(records, source);
        return;
    }
    auto copyToBuses = [](sInputAttributes& record) {
        record.mStereoGroupLeftGain = record.mMainLeftGain;
        record.mStereoGroupRightGain = record.mMainRightGain;
        record.mPAFLLeftGain = record.mMainLeftGain;
        record.mPAFLRightGain = record.mMainRightGain;
    };
    if (r.IsPairLeft() && source + 1 < mNumberOfSources)
    {
        sInputAttributes& right = records[source + 1];
        mPanLookup.GetBalanceGains(r.mMainLeftGain, r.mMainRightGain, r.mMainPan.GetPosition());
        mPanLookup.GetBalanceGains(right.mMainLeftGain, right.mMainRightGain, right.mMainPan.GetPosition());
        copyToBuses(r);
        copyToBuses(right);
        return;
    }
    if (r.IsPairRight())
        return;
    if (mode != MAIN_MIX_MODE_LCR)
    {
        mPanLookup.GetPanGains(r.mMainLeftGain, r.mMainRightGain, r.mMainPan.GetPosition());
        copyToBuses(r);
        return;
    }
    if (r.mLCRMode == LCR_THREE_SPEAKER || r.mLCRMode == LCR_DIVERGENCE)
    {
        const UWORD v = r.mMainPan.mCurrent;
        if (v > 9471)
        {
            mPanLookup.GetPanGains(r.mMainCentreGain, r.mMainRightGain, static_cast<UBYTE>(v / 128 - 74));
            r.mMainLeftGain = kOff;
        }
        else
        {
            mPanLookup.GetPanGains(r.mMainLeftGain, r.mMainCentreGain, static_cast<UBYTE>(v / 128));
            r.mMainRightGain = kOff;
        }
    }
    else
    {
        mPanLookup.GetPanGains(r.mMainLeftGain, r.mMainRightGain, r.mMainPan.GetPosition());
        r.mMainCentreGain = kOff;
    }
    mPanLookup.GetPanGains(r.mStereoGroupLeftGain, r.mStereoGroupRightGain, r.mMainPan.GetPosition());
    r.mPAFLLeftGain = r.mStereoGroupLeftGain;
    r.mPAFLRightGain = r.mStereoGroupRightGain;
}

void cMixer::SetSurroundGains(sInputAttributes* records, UBYTE source)
{
    sInputAttributes& r = records[source];
    if (r.IsPairRight())
        return;
    const bool pair = r.IsPairLeft() && source + 1 < mNumberOfSources;
    auto pan = [&](GAIN& left, GAIN& right, UBYTE position) {
        if (pair)
            mPanLookup.GetBalanceGains(left, right, position);
        else
            mPanLookup.GetPanGains(left, right, position);
    };
    const UBYTE position = r.mMainPan.GetPosition();
    GAIN l = kOff, c = kOff, rr = kOff, s = kOff;
    if (r.mLCRMode == LCR_DIVERGENCE)
    {
        mPanLookup.GetPanGains(c, s, static_cast<UBYTE>(r.mDivergence >> 8));
        pan(l, rr, position);
    }
    else if (r.mLCRMode == LCR_THREE_SPEAKER)
    {
        const UWORD v = r.mMainPan.mCurrent;
        if (v > 9471)
            mPanLookup.GetPanGains(c, rr, static_cast<UBYTE>(v / 128 - 74));
        else
            mPanLookup.GetPanGains(l, c, static_cast<UBYTE>(v / 128));
    }
    else
        pan(l, rr, position);
    GAIN front = kOff, back = kOff;
    mPanLookup.GetPanGains(front, back, r.mSurroundY.GetPosition());
    const bool divergence = r.mLCRMode == LCR_DIVERGENCE;
    r.mMainLeftGain = Sum(divergence ? Sum(l, s) : l, front, r.mNonLFELevel);
    r.mMainRightGain = Sum(divergence ? Sum(rr, s) : rr, front, r.mNonLFELevel);
    r.mMainCentreGain = Sum(c, front, r.mNonLFELevel);
    GAIN l2 = kOff, r2 = kOff;
    pan(l2, r2, position);
    r.mLeftSurroundGain = Sum(l2, back, r.mNonLFELevel);
    r.mRightSurroundGain = Sum(r2, back, r.mNonLFELevel);
    r.mStereoGroupLeftGain = l2;
    r.mStereoGroupRightGain = r2;
    r.mPAFLLeftGain = l2;
    r.mPAFLRightGain = r2;
    if (pair)
    {
        sInputAttributes& right = records[source + 1];
        right.mMainLeftGain = r.mMainLeftGain;
        right.mMainRightGain = r.mMainRightGain;
        right.mMainCentreGain = r.mMainCentreGain;
        right.mLeftSurroundGain = r.mLeftSurroundGain;
        right.mRightSurroundGain = r.mRightSurroundGain;
        right.mStereoGroupLeftGain = l2;
        right.mStereoGroupRightGain = r2;
        right.mPAFLLeftGain = l2;
        right.mPAFLRightGain = r2;
    }
}

const cMixer::sSendKind cMixer::kAuxSends = {
    &sInputAttributes::mSendOn,          &sInputAttributes::mSendPre,          &sInputAttributes::mSendLevel,
    &sInputAttributes::mSendPan,         &sInputAttributes::mSendPanGainLeft, &sInputAttributes::mSendPanGainRight,
    MIX_TYPE_STEREO_SEND_LEFT,           FLAG_SEND_ON,                        FLAG_SEND_LEVEL,
    FLAG_SEND_PAN,
};

const cMixer::sSendKind cMixer::kMatrixSends = {
    &sInputAttributes::mMatrixOn,          &sInputAttributes::mMatrixPre,
    &sInputAttributes::mMatrixLevel,       &sInputAttributes::mMatrixPan,
    &sInputAttributes::mMatrixPanGainLeft, &sInputAttributes::mMatrixPanGainRight,
    MIX_TYPE_STEREO_MATRIX_LEFT,           FLAG_MATRIX_ON,
    FLAG_MATRIX_LEVEL,                     FLAG_MATRIX_PAN,
};

void cMixer::UpdatePanGains(const sSendKind& kind, sInputAttributes* records, UBYTE source, UBYTE mix,
                            bool stereoLeft, bool updateSends)
{
    if (mix + 1 >= MIXES)
        return;
    sInputAttributes& r = records[source];
    GAIN& left = (r.*kind.mPanGainLeft)[mix];
    GAIN& right = (r.*kind.mPanGainRight)[mix + 1];
    const UBYTE position = (r.*kind.mPan)[mix].GetPosition();
    if (stereoLeft && source + 1 < mNumberOfSources)
    {
        mPanLookup.GetBalanceGains(left, right, position);
        (records[source + 1].*kind.mPanGainLeft)[mix] = left;
        (records[source + 1].*kind.mPanGainRight)[mix + 1] = right;
    }
    else
        mPanLookup.GetPanGains(left, right, position);
    if (updateSends)
        UpdateSend(source, mix, stereoLeft, mMixTypes[mix] == kind.mStereoLeft);
}

void cMixer::UpdateAuxPanGains(sInputAttributes* records, UBYTE source, UBYTE mix, bool stereoLeft,
                               bool updateSends)
{
    UpdatePanGains(kAuxSends, records, source, mix, stereoLeft, updateSends);
}

void cMixer::UpdateMatrixPanGains(sInputAttributes* records, UBYTE source, UBYTE mix, bool stereoLeft,
                                  bool updateSends)
{
    UpdatePanGains(kMatrixSends, records, source, mix, stereoLeft, updateSends);
}

void cMixer::SetSendGain(UBYTE source, UBYTE mix, GAIN gain)
{
    if (mCells[mix][source] == gain)
        return;
    ForceSendGain(source, mix, gain);
}

void cMixer::ForceSendGain(UBYTE source, UBYTE mix, GAIN gain)
{
    mCells[mix][source] = gain;
    if (mDriver != nullptr)
        mDriver->SetSendGain(source, mix, gain, 0);
    SendCell(source, mix);
}

void cMixer::UpdateSourceCells(UBYTE source, GAIN level)
{
    // The same for every cell of the source: asked once rather than per cell.
    const bool mutedByDCA = IsSourceMutedByDCA(source);
    for (UBYTE m = 0; m < MIXES; ++m)
        SetSendGain(source, m, ComputeSendGain(source, m, level, mutedByDCA));
}

void cMixer::UpdateSourceSends(UBYTE source)
{
    const GAIN level = ComputeSourceLevel(source);
    UpdateSourceCells(source, level);
    if (mRecords[source].IsPairLeft() && source + 1 < mNumberOfSources)
    {
        const UBYTE right = static_cast<UBYTE>(source + 1);
        mRecords[right].mSourceLevel = level;
        UpdateSourceCells(right, level);
    }
}

void cMixer::UpdateSend(UBYTE source, UBYTE mix, bool stereoSource, bool stereoMix)
{
    if (mix >= MIXES)
        return;
    const GAIN level = ComputeSourceLevel(source);
    SetSendGain(source, mix, ComputeSendGain(source, mix, level));
    const bool hasRightSource = stereoSource && source + 1 < mNumberOfSources;
    const UBYTE right = static_cast<UBYTE>(source + 1);
    if (!stereoMix)
    {
        if (hasRightSource)
            SetSendGain(right, mix, ComputeSendGain(right, mix, level));
        return;
    }
    if (mix + 1 >= MIXES)
        return;
    if (hasRightSource)
    {
        SetSendGain(right, static_cast<UBYTE>(mix + 1), ComputeSendGain(right, static_cast<UBYTE>(mix + 1), level));
        SetSendGain(right, mix, kOff);
        SetSendGain(source, static_cast<UBYTE>(mix + 1), kOff);
    }
    else
        SetSendGain(source, static_cast<UBYTE>(mix + 1),
                    ComputeSendGain(source, static_cast<UBYTE>(mix + 1), level));
}

void cMixer::MarkTracking(UBYTE source, size_t flag)
{
    if (source < mTrackingRecords.size() && flag < sizeof(sSendingChannelSafes))
        reinterpret_cast<UBYTE*>(&mTrackingRecords[source])[flag] = 1;
}

cJXNetMessage& cMixer::StartSend(UWORD base, UWORD index, UWORD length)
{
    mSendMessage.SetLength(length);
    mSendMessage.mConnectionId = 0xFFFF;
    mSendMessage.mSource = 0;
    mSendMessage.mMethod = static_cast<UWORD>(base + index);
    return mSendMessage;
}

void cMixer::SendByte(UWORD base, UWORD index, UBYTE value)
{
    if (base == 0)
        return;
    StartSend(base, index, 1).SetUBYTE(value, 0);
    SendToInformList(mSendMessage);
}

void cMixer::SendWord(UWORD base, UWORD index, UWORD value)
{
    if (base == 0)
        return;
    StartSend(base, index, 2).SetUWORD(value, 0);
    SendToInformList(mSendMessage);
}

void cMixer::SendPan(UWORD base, UWORD index, const sPanXFade& pan, UWORD fadeTicks)
{
    if (base == 0)
        return;
    cJXNetMessage& m = StartSend(base, index, fadeTicks > 0 ? 6 : 2);
    m.SetUWORD(pan.mCurrent >> 8, 0);
    if (fadeTicks > 0)
    {
        m.SetUWORD(pan.mTarget >> 8, 2);
        m.SetUWORD(fadeTicks, 4);
    }
    SendToInformList(m);
}

void cMixer::SendLevel(UWORD base, UWORD index, GAIN level, UWORD fadeTicks)
{
    if (base == 0)
        return;
    cJXNetMessage& m = StartSend(base, index, 4);
    m.SetUWORD(SWORDToUWORD(level), 0);
    m.SetUWORD(fadeTicks, 2);
    SendToInformList(m);
}

void cMixer::SendMatrixPan(UBYTE source, UBYTE mix, const sPanXFade& pan, UWORD fadeTicks)
{
    SendPan(GetMatrixPanBase(), static_cast<UWORD>(MIXES * source + mix), pan, fadeTicks);
}

void cMixer::SendAuxPan(UBYTE source, UBYTE mix, const sPanXFade& pan, UWORD fadeTicks)
{
    SendPan(GetSendPanBase(), static_cast<UWORD>(MIXES * source + mix), pan, fadeTicks);
}

void cMixer::SendMatrixOn(UBYTE source, UBYTE mix, bool on)
{
    SendByte(GetMatrixOnBase(), static_cast<UWORD>(MIXES * source + mix), on ? 1 : 0);
}

void cMixer::SendMatrixPre(UBYTE source, UBYTE mix, bool pre)
{
    SendByte(GetMatrixPreBase(), static_cast<UWORD>(MIXES * source + mix), pre ? 1 : 0);
}

void cMixer::SendMatrixLevel(UBYTE source, UBYTE mix, GAIN level, UWORD fadeTicks)
{
    SendLevel(GetMatrixLevelBase(), static_cast<UWORD>(MIXES * source + mix), level, fadeTicks);
}
