#include "StageBox/Core/MixMixer.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/ParameterLinkingCommand.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "StageBox/Core/ChannelGangingMaster.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/Mixing/FollowPanSettings.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

#include <cstring>

namespace
{
constexpr GAIN kMinus4dB = -1024;
constexpr int kSixDB = 1536;
constexpr UWORD kMainPAFLLeftParameter = 4096;
constexpr UWORD kMainPAFLRightParameter = 4156;

bool IsOff(int gain)
{
    return gain <= cMixMixer::OFF;
}

// Sums are worked in 32 bits; below off is off. A sum above the top is held there rather than
// wrapping round to a large cut.
GAIN Clamp(int gain)
{
    if (gain <= cMixMixer::OFF)
        return cMixMixer::OFF;
    if (gain > 32767)
        return 32767;
    return static_cast<GAIN>(gain);
}

bool IsRightSide(SLONG type)
{
    return type == MIX_TYPE_STEREO_GROUP_RIGHT || type == MIX_TYPE_STEREO_SEND_RIGHT
           || type == MIX_TYPE_STEREO_FX_SEND_RIGHT || type == MIX_TYPE_STEREO_MATRIX_RIGHT
           || type == MIX_TYPE_PAFL_RIGHT;
}

bool IsMatrix(SLONG type)
{
    return type == MIX_TYPE_MONO_MATRIX || type == MIX_TYPE_STEREO_MATRIX_LEFT || type == MIX_TYPE_STEREO_MATRIX_RIGHT;
}
} // namespace

void cMixMixer::sMixAttributes::Reset(bool lcr)
{
    mStereo = 0;
    mLeft = 0;
    for (int d = 0; d < MIXES; ++d)
    {
        mAuxSendOn[d] = 1;
        mAuxSendPre[d] = 0;
        mAuxSendLevel[d].mCurrent = OFF;
        mAuxSendLevel[d].mTarget = OFF;
        mAuxSendPanGainLeft[d] = kMinus4dB;
        mAuxSendPanGainRight[d] = kMinus4dB;
        mAuxSendPan[d].mCurrent = sPanXFade::CENTRE;
        mAuxSendPan[d].mTarget = sPanXFade::CENTRE;
        mMatrixSendOn[d] = 1;
        mMatrixSendPre[d] = 0;
        mMatrixSendLevel[d].mCurrent = OFF;
        mMatrixSendLevel[d].mTarget = OFF;
        mMatrixSendPanGainLeft[d] = kMinus4dB;
        mMatrixSendPanGainRight[d] = kMinus4dB;
        mMatrixSendPan[d].mCurrent = sPanXFade::CENTRE;
        mMatrixSendPan[d].mTarget = sPanXFade::CENTRE;
    }
    mFader.mCurrent = OFF;
    mFader.mTarget = OFF;
    mFader.mStep = 0;
    mMainLGain = lcr ? OFF : kMinus4dB;
    mMainRGain = lcr ? OFF : kMinus4dB;
    mMainCGain = lcr ? 0 : OFF;
    mMainLsGain = OFF;
    mMainRsGain = OFF;
    mLFELevel = OFF;
    mImage.mCurrent = sPanXFade::CENTRE;
    mImage.mTarget = sPanXFade::CENTRE;
    mImage.mStep = 0;
    mFrontRear.mCurrent = 0;
    mFrontRear.mTarget = 0;
    mFrontRear.mStep = 0;
    mDivergence = 0x4AFF;
    mSurroundImageMode = 1;
    mSurroundLevel = 0;
    mMainAssign = 0;
    mMAssign = 0;
    mMute = 0;
    std::memset(mPAFLSelect, 0, sizeof mPAFLSelect);
    mWedgeMark = 0;
    mIEMMark = 0;
    mPAFLLeftGain = 0;
    mPAFLRightGain = 0;
    std::memset(mDCAAssign, 0, sizeof mDCAAssign);
    mBalance = cPanLookup::CENTRE;
    mBalanceLeftGain = 0;
    mBalanceRightGain = 0;
}

cMixMixer::cMixMixer(cNonVolatileStorageManager* storage, cMixMixerDriver* driver,
                     const sMixerConfigurationSettings* configuration, cDCALevelsAndMutes* dca,
                     cChannelGangingMaster* ganging, cStageBoxSceneSafesOrRecallFilter* effectiveSafes,
                     cStageBoxSceneSafesOrRecallFilter* updateFilters, cFollowPanSettings* followPan)
    : cNetObject("Mix Mixer", NUMBER_OF_PARAMETERS, true, false)
    , mBlock(storage, "Mix Mixer")
    , mDriver(driver)
    , mConfiguration(configuration)
    , mDca(dca)
    , mGanging(ganging)
    , mEffectiveSafes(effectiveSafes)
    , mUpdateFilters(updateFilters)
    , mFollowPan(followPan)
{
    if (mDca != nullptr)
        mDca->SetMixMixer(this);
    if (mGanging != nullptr)
        mGanging->SetMixMixer(this);
    if (mFollowPan != nullptr)
        mFollowPan->RegisterListener(this);
    for (UBYTE p = 0; p < PAFL_BUSES; ++p)
    {
        mMixesAFL[p] = true;
        mGroupsAFL[p] = false;
        mPAFLCut[p] = false;
        mPAFLCarriesMains[p] = false;
    }
    mFirstMainMix = 0;

    mRecords = mBlock.Take<sMixAttributes>(MIXES);
    mBlock.Close();
    if (!mBlock.Validate(kMixMixerMarkerA, kMixMixerMarkerB))
    {
        ResetAllRecords();
        mBlock.WriteGuards(kMixMixerMarkerA, kMixMixerMarkerB);
    }

    for (UBYTE n = 0; n < MAINS; ++n)
        for (UBYTE p = 0; p < PAFL_BUSES; ++p)
        {
            mMainPAFLLeft[n][p] = OFF;
            mMainPAFLRight[n][p] = OFF;
        }
    for (UBYTE i = 0; i < DCAS; ++i)
    {
        mDCALevel[i] = OFF;
        mDCAMute[i] = false;
        for (UBYTE p = 0; p < PAFL_BUSES; ++p)
            mDCAPAFLSelect[i][p] = false;
    }
    std::memset(mHeldPAFLSelect, 0, sizeof mHeldPAFLSelect);

    BuildMixTypes();
    if (mDriver != nullptr)
        mDriver->SetSourceKinds(*mConfiguration);
    for (UBYTE s = 0; s < MIXES; ++s)
        for (UBYTE d = 0; d < MIXES; ++d)
            mMatrix[s][d] = OFF;

    if (cSystemBuilder* builder = GetSystemBuilder())
        for (UWORD n = 0; n < MAINS; ++n)
            for (UWORD p = 0; p < PAFL_BUSES; ++p)
            {
                const UWORD i = static_cast<UWORD>(n * 10 + p);
                sParameterLinkingCommand left("Main PAFL Gains", static_cast<UWORD>(kMainPAFLLeftParameter + i),
                                              mObjectName, static_cast<UWORD>(M_MAIN_PAFL_LEFT + i), false, false,
                                              true);
                left.mSync = 255;
                builder->AddLinkCommandToList(left, false);
                sParameterLinkingCommand right("Main PAFL Gains", static_cast<UWORD>(kMainPAFLRightParameter + i),
                                               mObjectName, static_cast<UWORD>(M_MAIN_PAFL_RIGHT + i), false, false,
                                               true);
                right.mSync = 255;
                builder->AddLinkCommandToList(right, false);
            }

    mFadesActive = false;
    mTickDivider = 4;
    for (sMixChannelSafes& r : mTrackingRecords)
        r.Clear();
    for (UBYTE m = 0; m < MIXES; ++m)
    {
        UpdateMixSends(m);
        UpdateMixOutputGain(m);
    }
}

cMixMixer::~cMixMixer()
{
    UnregisterNetworkObject();
    if (mDca != nullptr)
        mDca->SetMixMixer(nullptr);
    if (mGanging != nullptr)
        mGanging->SetMixMixer(nullptr);
}

bool cMixMixer::MainsPaired() const
{
    return mConfiguration->mMainLRStereo != 0;
}

UBYTE cMixMixer::PAFLCount() const
{
    return mConfiguration->mPAFLs < PAFL_BUSES ? mConfiguration->mPAFLs : PAFL_BUSES;
}

UBYTE cMixMixer::MainMixCount() const
{
    static const UBYTE counts[] = {0, 2, 4, 4, 4, 6};
    return mConfiguration->mMainMixMode <= MAIN_MIX_MODE_SURROUND_5_1 ? counts[mConfiguration->mMainMixMode] : 0;
}

UBYTE cMixMixer::ActiveMainMixCount() const
{
    static const UBYTE counts[] = {0, 2, 3, 3, 3, 6};
    return mConfiguration->mMainMixMode <= MAIN_MIX_MODE_SURROUND_5_1 ? counts[mConfiguration->mMainMixMode] : 0;
}

bool cMixMixer::IsStereoMatrixSource(UBYTE mix) const
{
    const SLONG type = mRecords[mix].mType;
    return type == MIX_TYPE_STEREO_GROUP_LEFT || type == MIX_TYPE_STEREO_SEND_LEFT
           || ((type == MIX_TYPE_MAIN_LEFT || type == MIX_TYPE_MAIN_LEFT_SURROUND) && MainsPaired());
}

void cMixMixer::ResetAllRecords()
{
    const bool lcr = mConfiguration->mMainMixMode == MAIN_MIX_MODE_LCR;
    for (UBYTE m = 0; m < MIXES; ++m)
        mRecords[m].Reset(lcr);
}

// Mixes are handed out in a fixed order of kinds; a configuration asking for more than 64
// gets what fits, and the rest is reported once.
void cMixMixer::BuildMixTypes()
{
    const sMixerConfigurationSettings& c = *mConfiguration;
    UBYTE m = 0;
    bool overflow = false;
    auto lay = [&](eMixType type, int index, bool stereo, bool left) {
        if (m >= MIXES)
        {
            overflow = true;
            return;
        }
        sMixAttributes& r = mRecords[m];
        r.mType = type;
        if (index >= 0)
            r.mIndex = static_cast<UBYTE>(index);
        r.mStereo = stereo ? 1 : 0;
        r.mLeft = left ? 1 : 0;
        ++m;
    };
    auto layPair = [&](eMixType left, int index) {
        if (m + 1 >= MIXES)
        {
            overflow = true;
            m = MIXES;
            return;
        }
        lay(left, index, true, true);
        lay(static_cast<eMixType>(left + 1), index, true, false);
    };

    for (int i = 0; i < c.mMonoGroups; ++i)
        lay(MIX_TYPE_MONO_GROUP, i, false, false);
    for (int i = 0; i < c.mStereoGroups; ++i)
    {
        const UBYTE left = m;
        layPair(MIX_TYPE_STEREO_GROUP_LEFT, i);
        if (left + 1 < MIXES)
            SetImageControlGains(mRecords, left, true);
    }
    mFirstMonoFXMix = m;
    for (int i = 0; i < c.mMonoFXSends; ++i)
        lay(MIX_TYPE_MONO_FX_SEND, -1, false, false);
    mFirstMonoAuxMix = m;
    for (int i = 0; i < c.mMonoAuxes; ++i)
        lay(MIX_TYPE_MONO_SEND, i, false, false);
    mFirstStereoFXMix = m;
    for (int i = 0; i < c.mStereoFXSends; ++i)
        layPair(MIX_TYPE_STEREO_FX_SEND_LEFT, -1);
    mFirstStereoAuxMix = m;
    for (int i = 0; i < c.mStereoAuxes; ++i)
        layPair(MIX_TYPE_STEREO_SEND_LEFT, i);
    mFirstMainMix = m;
    m = SetupMainsAttribs(m);
    mFirstPAFLMix = m;
    for (int i = 0; i < c.mPAFLs; ++i)
    {
        const UBYTE left = m;
        layPair(MIX_TYPE_PAFL_LEFT, -1);
        if (left + 1 < MIXES)
        {
            mRecords[left].mFader.mCurrent = mRecords[left].mFader.mTarget = 0;
            mRecords[left + 1].mFader.mCurrent = mRecords[left + 1].mFader.mTarget = 0;
        }
    }
    mFirstMonoMatrixMix = m;
    for (int i = 0; i < c.mMonoMatrices; ++i)
        lay(MIX_TYPE_MONO_MATRIX, i, false, false);
    for (int i = 0; i < c.mStereoMatrices; ++i)
        layPair(MIX_TYPE_STEREO_MATRIX_LEFT, i);
    while (m < MIXES)
        lay(MIX_TYPE_NONE, -1, false, false);
    if (overflow)
        LogError(JX_HERE, "Mixer configuration needs more than %d mixes", MIXES);
}

UBYTE cMixMixer::SetupMainsAttribs(UBYTE firstMainMix)
{
    static const eMixType lr[] = {MIX_TYPE_MAIN_LEFT, MIX_TYPE_MAIN_RIGHT};
    static const eMixType msum[] = {MIX_TYPE_MAIN_LEFT, MIX_TYPE_MAIN_RIGHT, MIX_TYPE_MAIN_MSUM, MIX_TYPE_NONE};
    static const eMixType mono[] = {MIX_TYPE_MAIN_LEFT, MIX_TYPE_MAIN_RIGHT, MIX_TYPE_MAIN_MONO, MIX_TYPE_NONE};
    static const eMixType lcr[] = {MIX_TYPE_MAIN_LEFT, MIX_TYPE_MAIN_RIGHT, MIX_TYPE_MAIN_CENTRE, MIX_TYPE_NONE};
    static const eMixType surround[] = {MIX_TYPE_MAIN_LEFT,   MIX_TYPE_MAIN_RIGHT,          MIX_TYPE_MAIN_CENTRE,
                                        MIX_TYPE_MAIN_LFE,    MIX_TYPE_MAIN_LEFT_SURROUND, MIX_TYPE_MAIN_RIGHT_SURROUND};
    const eMixType* mains = nullptr;
    UBYTE count = 0;
    switch (mConfiguration->mMainMixMode)
    {
    case MAIN_MIX_MODE_NONE: break;
    case MAIN_MIX_MODE_LR: mains = lr, count = 2; break;
    case MAIN_MIX_MODE_LR_MSUM: mains = msum, count = 4; break;
    case MAIN_MIX_MODE_LR_M: mains = mono, count = 4; break;
    case MAIN_MIX_MODE_LCR: mains = lcr, count = 4; break;
    case MAIN_MIX_MODE_SURROUND_5_1: mains = surround, count = 6; break;
    default: LogError(JX_HERE, "Unknown Main Mix Mode"); break;
    }
    const UBYTE paired = MainsPaired() ? 1 : 0;
    UBYTE m = firstMainMix;
    for (UBYTE n = 0; n < count && m < MIXES; ++n, ++m)
    {
        sMixAttributes& r = mRecords[m];
        r.mType = mains[n];
        r.mIndex = n;
        switch (mains[n])
        {
        case MIX_TYPE_MAIN_LEFT:
        case MIX_TYPE_MAIN_LEFT_SURROUND:
            r.mStereo = paired;
            r.mLeft = 1;
            break;
        case MIX_TYPE_MAIN_RIGHT:
        case MIX_TYPE_MAIN_RIGHT_SURROUND:
            r.mStereo = paired;
            r.mLeft = 0;
            break;
        case MIX_TYPE_MAIN_LFE:
            r.mStereo = 0;
            r.mLeft = 1;
            break;
        default:
            r.mStereo = 0;
            r.mLeft = 0;
            break;
        }
    }
    return m;
}

void cMixMixer::MixerConfigurationChanged()
{
    if (mDriver != nullptr)
        mDriver->SetSourceKinds(*mConfiguration);
    ResetAllRecords();
    std::memset(mHeldPAFLSelect, 0, sizeof mHeldPAFLSelect);
    BuildMixTypes();
    for (UBYTE m = 0; m < MIXES; ++m)
    {
        sMixAttributes& r = mRecords[m];
        if (r.mStereo != 0)
        {
            for (UBYTE d = 0; d < MIXES; ++d)
            {
                r.mAuxSendPanGainLeft[d] = 0;
                r.mAuxSendPanGainRight[d] = 0;
                r.mMatrixSendPanGainLeft[d] = 0;
                r.mMatrixSendPanGainRight[d] = 0;
            }
            r.mSurroundImageMode = 0;
            r.mMainLGain = 0;
            r.mMainRGain = 0;
            r.mMainCGain = OFF;
        }
        if (r.mType == MIX_TYPE_MONO_GROUP)
        {
            r.mPAFLLeftGain = kMinus4dB;
            r.mPAFLRightGain = kMinus4dB;
        }
    }
    for (UBYTE s = 0; s < MIXES; ++s)
        for (UBYTE d = 0; d < MIXES; ++d)
            SetSendGain(s, d, OFF);
    RefreshAllParameters();
    for (UBYTE m = 0; m < MIXES; ++m)
        UpdateMixOutputGain(m);
}

void cMixMixer::RefreshAllParameters()
{
    for (UBYTE m = 0; m < MIXES; ++m)
    {
        const sMixAttributes& r = mRecords[m];
        if (r.mStereo != 0 && r.mLeft == 0)
            continue;
        InformUWORD(static_cast<UWORD>(M_FADER + m), SWORDToUWORD(r.mFader.mCurrent));
        InformUBYTE(static_cast<UWORD>(M_MAIN_ASSIGN + m), r.mMainAssign);
        InformUBYTE(static_cast<UWORD>(M_MUTE + m), r.mMute);
        InformUWORD(static_cast<UWORD>(M_IMAGE + m), r.mImage.GetPosition());
        InformUWORD(static_cast<UWORD>(M_FRONT_REAR + m), r.mFrontRear.GetPosition());
        InformUBYTE(static_cast<UWORD>(M_SURROUND_MODE + m), static_cast<UBYTE>(r.mSurroundImageMode));
        InformUWORD(static_cast<UWORD>(M_DIVERGENCE + m), static_cast<UWORD>(r.mDivergence >> 8));
        InformUWORD(static_cast<UWORD>(M_LFE_LEVEL + m), SWORDToUWORD(r.mLFELevel));
        InformUWORD(static_cast<UWORD>(M_SURROUND_LEVEL + m), SWORDToUWORD(r.mSurroundLevel));
        for (UBYTE p = 0; p < PAFL_BUSES; ++p)
            InformUBYTE(static_cast<UWORD>(M_PAFL_SELECT + m * 10 + p), r.mPAFLSelect[p]);
        for (UBYTE i = 0; i < DCAS; ++i)
            InformUBYTE(static_cast<UWORD>(M_DCA_ASSIGN + i * 64 + m), r.mDCAAssign[i]);
        InformUBYTE(static_cast<UWORD>(M_MUTED_BY_DCA + m), IsMutedByDCA(m) ? 1 : 0);
        const UWORD sd = static_cast<UWORD>(m * 64);
        for (UBYTE d = 0; d < MIXES; ++d)
        {
            InformUBYTE(static_cast<UWORD>(M_MATRIX_ON + sd + d), r.mMatrixSendOn[d]);
            InformUBYTE(static_cast<UWORD>(M_MATRIX_PRE + sd + d), r.mMatrixSendPre[d]);
            InformUWORD(static_cast<UWORD>(M_MATRIX_LEVEL + sd + d), SWORDToUWORD(r.mMatrixSendLevel[d].mCurrent));
            InformUWORD(static_cast<UWORD>(M_MATRIX_PAN + sd + d), r.mMatrixSendPan[d].GetPosition());
        }
        for (UBYTE d = 0; d < MIXES; ++d)
        {
            InformUBYTE(static_cast<UWORD>(M_AUX_ON + sd + d), r.mAuxSendOn[d]);
            InformUBYTE(static_cast<UWORD>(M_AUX_PRE + sd + d), r.mAuxSendPre[d]);
            InformUWORD(static_cast<UWORD>(M_AUX_LEVEL + sd + d), SWORDToUWORD(r.mAuxSendLevel[d].mCurrent));
            InformUWORD(static_cast<UWORD>(M_AUX_PAN + sd + d), r.mAuxSendPan[d].GetPosition());
        }
    }
}

// ---- gains ----

GAIN cMixMixer::ComputeMixLevel(UBYTE mix) const
{
    const sMixAttributes& r = mRecords[mix];
    int f = r.mFader.mCurrent;
    if (IsOff(f))
        return OFF;
    for (UBYTE i = 0; i < DCAS; ++i)
    {
        if (r.mDCAAssign[i] == 0)
            continue;
        if (IsOff(mDCALevel[i]) || mDCAMute[i])
            return OFF;
        f += mDCALevel[i];
    }
    return Clamp(f);
}

void cMixMixer::UpdateMixOutputGain(UBYTE mix)
{
    const sMixAttributes& r = mRecords[mix];
    int g = r.mMute != 0 ? OFF : ComputeMixLevel(mix);
    if (r.mStereo != 0)
    {
        const GAIN balance = r.mLeft != 0 ? r.mBalanceLeftGain : r.mBalanceRightGain;
        g = IsOff(g) || IsOff(balance) ? OFF : Clamp(g + balance);
    }
    if (mDriver != nullptr)
        mDriver->SetMixOutputGain(mix, static_cast<GAIN>(g));
}

GAIN cMixMixer::ComputeSendGain(UBYTE a, UBYTE b, GAIN level) const
{
    if (a >= MIXES || b >= MIXES)
        return OFF;
    const bool matrix = IsMatrix(mRecords[a].mType);
    const UBYTE s = matrix ? b : a;
    const UBYTE d = matrix ? a : b;
    const sMixAttributes& S = mRecords[s];
    const SLONG st = S.mType;
    const SLONG dt = mRecords[d].mType;
    const int L = level;
    const bool muted = S.mMute != 0;
    const bool isGroup = st == MIX_TYPE_MONO_GROUP || st == MIX_TYPE_STEREO_GROUP_LEFT
                         || st == MIX_TYPE_STEREO_GROUP_RIGHT;

    auto mainRule = [&](GAIN mainGain) -> GAIN {
        if (S.mMainAssign == 0 || muted || IsOff(L) || IsOff(mainGain))
            return OFF;
        return Clamp(L + mainGain);
    };
    auto monoMainRule = [&](UBYTE assign) -> GAIN {
        if (!isGroup || assign == 0 || muted)
            return OFF;
        if (st == MIX_TYPE_MONO_GROUP)
            return Clamp(L);
        if (IsOff(L))
            return OFF;
        return Clamp(L - kSixDB);
    };

    switch (dt)
    {
    case MIX_TYPE_MONO_SEND:
    case MIX_TYPE_MONO_FX_SEND:
    {
        if (!isGroup || S.mAuxSendOn[d] == 0 || muted)
            return OFF;
        const int send = S.mAuxSendLevel[d].mCurrent;
        int g;
        if (S.mAuxSendPre[d] != 0)
            g = send;
        else
        {
            if (IsOff(L) || IsOff(send))
                return OFF;
            g = L + send;
        }
        if (S.mStereo != 0)
        {
            if (IsOff(g))
                return OFF;
            g -= kSixDB;
        }
        return Clamp(g);
    }
    case MIX_TYPE_STEREO_SEND_LEFT:
    case MIX_TYPE_STEREO_FX_SEND_LEFT:
    case MIX_TYPE_STEREO_SEND_RIGHT:
    case MIX_TYPE_STEREO_FX_SEND_RIGHT:
    {
        const bool left = dt == MIX_TYPE_STEREO_SEND_LEFT || dt == MIX_TYPE_STEREO_FX_SEND_LEFT;
        if (st != MIX_TYPE_MONO_GROUP && st != (left ? MIX_TYPE_STEREO_GROUP_LEFT : MIX_TYPE_STEREO_GROUP_RIGHT))
            return OFF;
        if (S.mAuxSendOn[d] == 0 || muted)
            return OFF;
        const int send = S.mAuxSendLevel[d].mCurrent;
        int g;
        if (S.mAuxSendPre[d] != 0)
        {
            if (IsOff(send))
                return OFF;
            g = send;
        }
        else
        {
            if (IsOff(L) || IsOff(send) || IsOff(L + send))
                return OFF;
            g = L + send;
        }
        const GAIN pan = left ? S.mAuxSendPanGainLeft[d] : S.mAuxSendPanGainRight[d];
        if (IsOff(pan))
            return OFF;
        return Clamp(g + pan);
    }
    case MIX_TYPE_MAIN_LEFT:
        return st == MIX_TYPE_MONO_GROUP || st == MIX_TYPE_STEREO_GROUP_LEFT ? mainRule(S.mMainLGain) : OFF;
    case MIX_TYPE_MAIN_RIGHT:
        return st == MIX_TYPE_MONO_GROUP || st == MIX_TYPE_STEREO_GROUP_RIGHT ? mainRule(S.mMainRGain) : OFF;
    case MIX_TYPE_MAIN_CENTRE: return isGroup ? mainRule(S.mMainCGain) : OFF;
    case MIX_TYPE_MAIN_MONO: return monoMainRule(S.mMAssign);
    case MIX_TYPE_MAIN_MSUM: return monoMainRule(S.mMainAssign);
    case MIX_TYPE_MAIN_LFE:
    {
        if (!isGroup || S.mMainAssign == 0 || muted || IsOff(S.mLFELevel) || IsOff(L))
            return OFF;
        int g = L + S.mLFELevel;
        if (st != MIX_TYPE_MONO_GROUP)
        {
            if (IsOff(g))
                return OFF;
            g -= kSixDB;
        }
        return Clamp(g);
    }
    case MIX_TYPE_MAIN_LEFT_SURROUND:
        return st == MIX_TYPE_MONO_GROUP || st == MIX_TYPE_STEREO_GROUP_LEFT ? mainRule(S.mMainLsGain) : OFF;
    case MIX_TYPE_MAIN_RIGHT_SURROUND:
        return st == MIX_TYPE_MONO_GROUP || st == MIX_TYPE_STEREO_GROUP_RIGHT ? mainRule(S.mMainRsGain) : OFF;
    case MIX_TYPE_PAFL_LEFT:
    case MIX_TYPE_PAFL_RIGHT:
    {
        const bool left = dt == MIX_TYPE_PAFL_LEFT;
        if (d < mFirstPAFLMix)
            return OFF;
        const UBYTE p = static_cast<UBYTE>((d - mFirstPAFLMix) / 2);
        if (p >= PAFL_BUSES || mPAFLCut[p])
            return OFF;
        if (mPAFLCarriesMains[p])
        {
            if (s < mFirstMainMix || s >= mFirstMainMix + MainMixCount() || muted || IsOff(L))
                return OFF;
            const UBYTE n = static_cast<UBYTE>(s - mFirstMainMix);
            const GAIN G = left ? mMainPAFLLeft[n][p] : mMainPAFLRight[n][p];
            if (IsOff(G) || IsOff(L + G))
                return OFF;
            const GAIN B = left ? S.mBalanceLeftGain : S.mBalanceRightGain;
            if (IsOff(B))
                return OFF;
            return Clamp(L + G + B);
        }
        if (S.mStereo != 0 && (left ? S.mLeft == 0 : S.mLeft != 0))
            return OFF;
        bool selected = S.mPAFLSelect[p] != 0;
        for (UBYTE i = 0; i < DCAS && !selected; ++i)
            selected = mDCAPAFLSelect[i][p] && S.mDCAAssign[i] != 0;
        if (!selected)
            return OFF;
        const bool afl = s < mFirstMonoAuxMix ? mGroupsAFL[p] : mMixesAFL[p];
        if (!afl)
            return 0;
        if (muted)
            return OFF;
        int g;
        if (left && (st == MIX_TYPE_MONO_GROUP || st == MIX_TYPE_STEREO_GROUP_LEFT))
        {
            if (IsOff(L) || IsOff(S.mPAFLLeftGain))
                return OFF;
            g = L + S.mPAFLLeftGain;
        }
        else if (!left && (st == MIX_TYPE_MONO_GROUP || st == MIX_TYPE_STEREO_GROUP_RIGHT))
        {
            if (IsOff(L) || IsOff(S.mPAFLRightGain))
                return OFF;
            g = L + S.mPAFLRightGain;
        }
        else
            g = L;
        if (IsOff(g))
            return OFF;
        const GAIN balance = left ? S.mBalanceLeftGain : S.mBalanceRightGain;
        if (IsOff(balance))
            return OFF;
        return Clamp(g + balance);
    }
    case MIX_TYPE_MONO_MATRIX:
    {
        if (S.mMatrixSendOn[d] == 0)
            return OFF;
        const int send = S.mMatrixSendLevel[d].mCurrent;
        int g;
        if (S.mMatrixSendPre[d] != 0)
            g = send;
        else
        {
            if (muted || IsOff(send) || IsOff(L))
                return OFF;
            g = L + send;
        }
        if (S.mStereo != 0)
        {
            if (IsOff(g))
                return OFF;
            g -= kSixDB;
        }
        return Clamp(g);
    }
    case MIX_TYPE_STEREO_MATRIX_LEFT:
    case MIX_TYPE_STEREO_MATRIX_RIGHT:
    {
        const bool left = dt == MIX_TYPE_STEREO_MATRIX_LEFT;
        const bool main = st >= MIX_TYPE_MAIN_LEFT && st <= MIX_TYPE_MAIN_RIGHT_SURROUND;
        const bool accepted = st == MIX_TYPE_MONO_GROUP || st == MIX_TYPE_MONO_SEND || main
                              || st == (left ? MIX_TYPE_STEREO_GROUP_LEFT : MIX_TYPE_STEREO_GROUP_RIGHT)
                              || st == (left ? MIX_TYPE_STEREO_SEND_LEFT : MIX_TYPE_STEREO_SEND_RIGHT);
        if (!accepted || S.mMatrixSendOn[d] == 0)
            return OFF;
        const int send = S.mMatrixSendLevel[d].mCurrent;
        const GAIN pan = left ? S.mMatrixSendPanGainLeft[d] : S.mMatrixSendPanGainRight[d];
        int g;
        if (S.mMatrixSendPre[d] != 0)
        {
            if (IsOff(send) || IsOff(pan))
                return OFF;
            g = send + pan;
        }
        else
        {
            if (muted || IsOff(L) || IsOff(send) || IsOff(L + send) || IsOff(pan))
                return OFF;
            g = L + send + pan;
        }
        if (MainsPaired()
            && (left ? (st == MIX_TYPE_MAIN_RIGHT || st == MIX_TYPE_MAIN_RIGHT_SURROUND)
                     : (st == MIX_TYPE_MAIN_LEFT || st == MIX_TYPE_MAIN_LEFT_SURROUND)))
            return OFF;
        return Clamp(g);
    }
    default: return OFF;
    }
}

void cMixMixer::SetSendGain(UBYTE source, UBYTE destination, GAIN gain)
{
    if (source >= MIXES || destination >= MIXES || mMatrix[source][destination] == gain)
        return;
    ForceSendGain(source, destination, gain);
}

void cMixMixer::ForceSendGain(UBYTE source, UBYTE destination, GAIN gain)
{
    if (source >= MIXES || destination >= MIXES)
        return;
    mMatrix[source][destination] = gain;
    if (mDriver != nullptr)
        mDriver->SetSendGain(source, destination, gain);
    InformUWORD(static_cast<UWORD>(M_CELL + destination * 64 + source), SWORDToUWORD(gain));
}

void cMixMixer::UpdatePAFLCells(UBYTE mix, UBYTE bus)
{
    if (bus >= PAFLCount())
        return;
    const GAIN level = ComputeMixLevel(mix);
    const UBYTE left = static_cast<UBYTE>(mFirstPAFLMix + 2 * bus);
    if (left + 1 >= MIXES)
        return;
    SetSendGain(mix, left, ComputeSendGain(mix, left, level));
    SetSendGain(mix, static_cast<UBYTE>(left + 1), ComputeSendGain(mix, static_cast<UBYTE>(left + 1), level));
}

void cMixMixer::UpdateMixSends(UBYTE m)
{
    if (m >= MIXES)
        return;
    const sMixAttributes& r = mRecords[m];
    const SLONG type = r.mType;
    const GAIN L = ComputeMixLevel(m);
    if (!IsRightSide(type))
    {
        if (type == MIX_TYPE_MONO_GROUP || type == MIX_TYPE_STEREO_GROUP_LEFT)
        {
            const UBYTE sources = type == MIX_TYPE_STEREO_GROUP_LEFT && m + 1 < MIXES ? 2 : 1;
            for (UBYTE k = 0; k < sources; ++k)
            {
                const UBYTE s = static_cast<UBYTE>(m + k);
                for (UBYTE n = 0; n < ActiveMainMixCount(); ++n)
                {
                    const UBYTE x = static_cast<UBYTE>(mFirstMainMix + n);
                    if (x < MIXES)
                        SetSendGain(s, x, ComputeSendGain(s, x, L));
                }
                for (UBYTE x = mFirstMonoFXMix; x < mFirstMainMix && x < MIXES; ++x)
                    SetSendGain(s, x, ComputeSendGain(s, x, L));
            }
        }
        const bool single = type == MIX_TYPE_MONO_GROUP || type == MIX_TYPE_MONO_SEND
                            || (type >= MIX_TYPE_MAIN_RIGHT && type <= MIX_TYPE_MAIN_LFE)
                            || type == MIX_TYPE_MAIN_RIGHT_SURROUND;
        const bool pair = type == MIX_TYPE_STEREO_GROUP_LEFT || type == MIX_TYPE_STEREO_SEND_LEFT;
        const bool mainLeft = type == MIX_TYPE_MAIN_LEFT || type == MIX_TYPE_MAIN_LEFT_SURROUND;
        if (single || pair || mainLeft)
            for (UBYTE x = mFirstMonoMatrixMix; x < MIXES; ++x)
            {
                SetSendGain(m, x, ComputeSendGain(x, m, L));
                if ((pair || (mainLeft && MainsPaired())) && m + 1 < MIXES)
                    SetSendGain(static_cast<UBYTE>(m + 1), x, ComputeSendGain(x, static_cast<UBYTE>(m + 1), L));
            }
    }
    for (UBYTE p = 0; p < PAFLCount(); ++p)
    {
        bool selected = r.mPAFLSelect[p] != 0;
        for (UBYTE i = 0; i < DCAS && !selected; ++i)
            selected = mDCAPAFLSelect[i][p] && r.mDCAAssign[i] != 0;
        const bool afl = m < mFirstMonoAuxMix ? mGroupsAFL[p] : mMixesAFL[p];
        const bool main = m >= mFirstMainMix && m < mFirstMainMix + MainMixCount();
        if (!((afl && selected) || (mPAFLCarriesMains[p] && main)))
            continue;
        const UBYTE left = static_cast<UBYTE>(mFirstPAFLMix + 2 * p);
        if (left + 1 >= MIXES)
            continue;
        const UBYTE sources = r.IsStereoLeft() && m + 1 < MIXES ? 2 : 1;
        for (UBYTE k = 0; k < sources; ++k)
        {
            const UBYTE s = static_cast<UBYTE>(m + k);
            SetSendGain(s, left, ComputeSendGain(s, left, L));
            SetSendGain(s, static_cast<UBYTE>(left + 1), ComputeSendGain(s, static_cast<UBYTE>(left + 1), L));
        }
    }
}

bool cMixMixer::IsMutedByDCA(UBYTE mix) const
{
    for (UBYTE i = 0; i < DCAS; ++i)
        if (mRecords[mix].mDCAAssign[i] != 0 && mDCAMute[i])
            return true;
    return false;
}

void cMixMixer::InformUBYTE(UWORD method, UBYTE value)
{
    PrepareInform(mOutgoing, mHandle, method, 1).SetUBYTE(value, 0);
    SendToInformList(mOutgoing);
}

void cMixMixer::InformUWORD(UWORD method, UWORD value)
{
    PrepareInform(mOutgoing, mHandle, method, 2).SetUWORD(value, 0);
    SendToInformList(mOutgoing);
}

void cMixMixer::InformPan(UWORD method, const sPanXFade& pan, UWORD ticks)
{
    if (ticks == 0)
    {
        InformUWORD(method, pan.GetPosition());
        return;
    }
    cJXNetMessage& m = PrepareInform(mOutgoing, mHandle, method, 6);
    m.SetUWORD(pan.GetPosition(), 0);
    m.SetUWORD(static_cast<UWORD>(pan.mTarget >> 8), 2);
    m.SetUWORD(ticks, 4);
    SendToInformList(mOutgoing);
}
