// Status, recall across configurations, scene updates and change tracking of the mix-to-mix mixer.
#include "StageBox/Core/MixMixer.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/SceneManager.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr UBYTE kStatusVersion = 2;
constexpr int kSendRecord = 5;
constexpr int kBlock = 48;
constexpr int kBlockV1 = 41;

// Flag bytes of a mix's gate record.
constexpr size_t F_LEVEL = 5;
constexpr size_t F_MUTE = 6;
constexpr size_t F_PAN = 7;
constexpr size_t F_AUX_LEVEL = 8;
constexpr size_t F_AUX_ON = 72;
constexpr size_t F_AUX_PAN = 136;
constexpr size_t F_MATRIX_LEVEL = 200;
constexpr size_t F_MATRIX_ON = 264;
constexpr size_t F_MATRIX_PAN = 328;
constexpr size_t F_ROUTING = 392;
constexpr size_t F_MONITOR = 393;
constexpr size_t F_DCA = 394;

constexpr int kOffForRelative = -25344; // -99 dB
constexpr int kRelativeTop = 2560;      // +10 dB
constexpr int kRelativeBottom = -25600; // -100 dB

// The mixes of each kind in the present layout, left mixes for the stereo kinds.
struct sKinds
{
    std::vector<UBYTE> mMonoGroups, mStereoGroups, mMonoFX, mMonoAuxes, mStereoFX, mStereoAuxes, mMonoMatrices,
        mStereoMatrices;
};
} // namespace

void cMixMixer::Track(UBYTE mix, size_t flag)
{
    if (mix < MIXES)
        reinterpret_cast<UBYTE*>(&mTrackingRecords[mix])[flag] = 1;
}

void cMixMixer::TrackBoth(UBYTE mix, size_t flag)
{
    Track(mix, flag);
    if (mix < MIXES && mRecords[mix].IsStereoLeft())
        Track(static_cast<UBYTE>(mix + 1), flag);
}

bool cMixMixer::AnyTrackedChange() const
{
    for (const sMixChannelSafes& r : mTrackingRecords)
        if (r.IsAnySet())
            return true;
    return false;
}

const sMixChannelSafes* cMixMixer::GetSafesRecord(UBYTE mix) const
{
    if (mix >= MIXES)
        return nullptr;
    const cStageBoxSceneSafesOrRecallFilter* block = mEffectiveSafes;
    if (mUpdateInProgress)
    {
        if (mTracking)
            return &mTrackingRecords[mix];
        block = mUpdateFilters;
    }
    if (block == nullptr)
        return nullptr;
    return reinterpret_cast<const sMixChannelSafes*>(block->GetData() + cStageBoxSceneSafesOrRecallFilter::MIXES_OFFSET
                                                     + mix * sizeof(sMixChannelSafes));
}

UBYTE cMixMixer::GetNumberOfGetSetStatusMainsChannels(bool forSet) const
{
    const bool paired = MainsPaired();
    switch (mConfiguration->mMainMixMode)
    {
    case MAIN_MIX_MODE_NONE: return 0;
    case MAIN_MIX_MODE_LR: return paired ? 1 : 2;
    case MAIN_MIX_MODE_LR_MSUM:
    case MAIN_MIX_MODE_LR_M:
    case MAIN_MIX_MODE_LCR: return forSet ? (paired ? 3 : 4) : (paired ? 2 : 3);
    case MAIN_MIX_MODE_SURROUND_5_1: return forSet ? 6 : (paired ? 4 : 6);
    default: break;
    }
    LogError(JX_HERE, "Unhandled Main Mix Mode");
    return 0;
}

SBYTE cMixMixer::TranslateMainMixTypeNumber(UBYTE entry) const
{
    const bool now = MainsPaired();
    const bool written = mStatusCounts[9] != 0;
    if (!now && !written)
        return static_cast<SBYTE>(entry);
    if (written)
    {
        static const SBYTE map[] = {0, 2, 3, 4};
        if (entry < 4)
            return map[entry];
    }
    else
    {
        static const SBYTE map[] = {0, -1, 2, 3, 4, -1};
        if (entry < 6)
            return map[entry];
    }
    LogError(JX_HERE, "Unhandled Main Number");
    return -1;
}

// The entries a status of the present layout carries: mixes in order, a stereo pair once,
// no FX sends, PAFL mixes or unused mixes, and only the mains the mode writes.
UWORD cMixMixer::GetStatusLength() const
{
    int groups = 0, auxes = 0, entries = 0, matrices = 0;
    for (UBYTE m = 0; m < MIXES; ++m)
    {
        const sMixAttributes& r = mRecords[m];
        if (r.mStereo != 0 && r.mLeft == 0)
            continue;
        const bool main = m >= mFirstMainMix && m < mFirstMainMix + ActiveMainMixCount();
        switch (r.mType)
        {
        case MIX_TYPE_MONO_GROUP:
        case MIX_TYPE_STEREO_GROUP_LEFT:
            ++groups;
            ++entries;
            break;
        case MIX_TYPE_MONO_SEND:
        case MIX_TYPE_STEREO_SEND_LEFT:
            ++auxes;
            ++entries;
            break;
        case MIX_TYPE_MONO_FX_SEND:
        case MIX_TYPE_STEREO_FX_SEND_LEFT: ++auxes; break;
        case MIX_TYPE_MONO_MATRIX:
        case MIX_TYPE_STEREO_MATRIX_LEFT: ++matrices; break;
        case MIX_TYPE_NONE: break;
        default:
            if (main)
                ++entries;
            break;
        }
    }
    return static_cast<UWORD>(11 + kSendRecord * groups * auxes + kSendRecord * entries * matrices
                              + kBlock * (entries + matrices));
}

void cMixMixer::CopyLayout(sMixAttributes* records) const
{
    for (UBYTE m = 0; m < MIXES; ++m)
    {
        records[m].mType = mRecords[m].mType;
        records[m].mIndex = mRecords[m].mIndex;
        records[m].mStereo = mRecords[m].mStereo;
        records[m].mLeft = mRecords[m].mLeft;
    }
}

void cMixMixer::GetStatus(const sMixAttributes* records, const cJXNetMessage& request)
{
    const sMixerConfigurationSettings& c = *mConfiguration;
    cJXNetMessage& msg = PrepareReply(mReplyMessage, request.mConnectionId, request.mSource, M_REPLY_OK,
                                      GetStatusLength());
    int o = 0;
    auto byte = [&](int v) { msg.SetUBYTE(static_cast<UBYTE>(v), static_cast<UWORD>(o++)); };
    auto word = [&](int v) {
        msg.SetSWORD(static_cast<SWORD>(v), static_cast<UWORD>(o));
        o += 2;
    };
    byte(kStatusVersion);
    byte(c.mMonoGroups);
    byte(c.mStereoGroups);
    byte(c.mMonoFXSends);
    byte(c.mStereoFXSends);
    byte(c.mMonoAuxes);
    byte(c.mStereoAuxes);
    byte(c.mMonoMatrices);
    byte(c.mStereoMatrices);
    byte(GetNumberOfGetSetStatusMainsChannels(false));
    byte(MainsPaired() ? 1 : 0);

    std::vector<UBYTE> auxes, matrices, entries;
    for (UBYTE m = 0; m < MIXES; ++m)
    {
        const sMixAttributes& r = mRecords[m];
        if (r.mStereo != 0 && r.mLeft == 0)
            continue;
        const SLONG t = r.mType;
        if (t == MIX_TYPE_MONO_SEND || t == MIX_TYPE_STEREO_SEND_LEFT || t == MIX_TYPE_MONO_FX_SEND
            || t == MIX_TYPE_STEREO_FX_SEND_LEFT)
            auxes.push_back(m);
        if (t == MIX_TYPE_MONO_MATRIX || t == MIX_TYPE_STEREO_MATRIX_LEFT)
            matrices.push_back(m);
        const bool main = m >= mFirstMainMix && m < mFirstMainMix + ActiveMainMixCount();
        if (t == MIX_TYPE_MONO_GROUP || t == MIX_TYPE_STEREO_GROUP_LEFT || t == MIX_TYPE_MONO_SEND
            || t == MIX_TYPE_STEREO_SEND_LEFT || t == MIX_TYPE_MONO_MATRIX || t == MIX_TYPE_STEREO_MATRIX_LEFT
            || (main && t != MIX_TYPE_NONE))
            entries.push_back(m);
    }
    for (UBYTE m : entries)
    {
        const sMixAttributes& r = records[m];
        const SLONG t = mRecords[m].mType;
        const bool matrix = t == MIX_TYPE_MONO_MATRIX || t == MIX_TYPE_STEREO_MATRIX_LEFT;
        if (t == MIX_TYPE_MONO_GROUP || t == MIX_TYPE_STEREO_GROUP_LEFT)
            for (UBYTE d : auxes)
            {
                byte(r.mAuxSendOn[d]);
                byte(r.mAuxSendPre[d]);
                word(r.mAuxSendLevel[d].mCurrent);
                byte(r.mAuxSendPan[d].GetPosition());
            }
        if (!matrix)
            for (UBYTE d : matrices)
            {
                byte(r.mMatrixSendOn[d]);
                byte(r.mMatrixSendPre[d]);
                word(r.mMatrixSendLevel[d].mCurrent);
                byte(r.mMatrixSendPan[d].GetPosition());
            }
        byte(r.mMainAssign);
        byte(r.mMAssign);
        byte(r.mMute);
        word(r.mFader.mCurrent);
        byte(r.mImage.GetPosition());
        byte(r.mFrontRear.GetPosition());
        byte(static_cast<int>(r.mSurroundImageMode));
        byte(r.mDivergence >> 8);
        word(r.mLFELevel);
        word(r.mSurroundLevel);
        byte(r.mBalance);
        byte(r.mWedgeMark);
        byte(r.mIEMMark);
        for (UBYTE i = 0; i < DCAS; ++i)
            byte(r.mDCAAssign[i]);
    }
    Send(msg);
}

int cMixMixer::SetStatus(sMixAttributes* target, cJXNetMessage& message, bool ignoreGates, int offset)
{
    const int length = message.mLength;
    if (offset + 1 > length)
    {
        LogError(JX_HERE, "%s: status too short (%d bytes)", mObjectName, length);
        return 0;
    }
    const UBYTE version = message.GetUBYTE(static_cast<UWORD>(offset));
    if (version != 1 && version != 2)
    {
        LogError(JX_HERE, "Version number mismatch");
        return 0;
    }
    const int header = version == 2 ? 11 : 9;
    if (offset + header > length)
    {
        LogError(JX_HERE, "%s: status too short (%d bytes)", mObjectName, length);
        return 0;
    }
    auto at = [&](int i) { return message.GetUBYTE(static_cast<UWORD>(offset + i)); };
    UBYTE counts[10];
    if (version == 2)
        for (int i = 0; i < 10; ++i)
            counts[i] = at(1 + i);
    else
    {
        counts[0] = at(1);
        counts[1] = at(2);
        counts[2] = 0;
        counts[3] = 0;
        for (int i = 4; i < 10; ++i)
            counts[i] = at(i - 1);
    }
    // 0 mono groups, 1 stereo groups, 2 mono FX, 3 stereo FX, 4 mono auxes, 5 stereo auxes,
    // 6 mono matrices, 7 stereo matrices, 8 main entries, 9 paired.
    const int G = counts[0] + counts[1];
    const int A = counts[2] + counts[3] + counts[4] + counts[5];
    const int E = G + counts[4] + counts[5] + counts[8];
    const int X = counts[6] + counts[7];
    const int block = version == 2 ? kBlock : kBlockV1;
    const int needed = header + kSendRecord * G * A + kSendRecord * E * X + block * (E + X);
    // Counted from the header before anything is applied.
    if (offset + needed > length)
    {
        LogError(JX_HERE, "%s: status too short (%d bytes, %d needed)", mObjectName, length - offset, needed);
        return 0;
    }
    std::memcpy(mStatusCounts, counts, sizeof counts);
    mStatusCounts[9] = UBYTEToBool(counts[9]) ? 1 : 0;
    const bool announce = !mUpdateInProgress;
    const bool live = target == mRecords;
    if (mUpdateInProgress)
        cSceneManager::mCrossfadeTicks = 0;
    const UWORD fade = cSceneManager::mCrossfadeTicks;

    sKinds now;
    for (UBYTE m = 0; m < MIXES; ++m)
        switch (mRecords[m].mType)
        {
        case MIX_TYPE_MONO_GROUP: now.mMonoGroups.push_back(m); break;
        case MIX_TYPE_STEREO_GROUP_LEFT: now.mStereoGroups.push_back(m); break;
        case MIX_TYPE_MONO_FX_SEND: now.mMonoFX.push_back(m); break;
        case MIX_TYPE_MONO_SEND: now.mMonoAuxes.push_back(m); break;
        case MIX_TYPE_STEREO_FX_SEND_LEFT: now.mStereoFX.push_back(m); break;
        case MIX_TYPE_STEREO_SEND_LEFT: now.mStereoAuxes.push_back(m); break;
        case MIX_TYPE_MONO_MATRIX: now.mMonoMatrices.push_back(m); break;
        case MIX_TYPE_STEREO_MATRIX_LEFT: now.mStereoMatrices.push_back(m); break;
        default: break;
        }
    auto kth = [](const std::vector<UBYTE>& list, int k) { return k < int(list.size()) ? int(list[k]) : -1; };

    int o = offset + header;
    auto byte = [&]() { return message.GetUBYTE(static_cast<UWORD>(o++)); };
    auto word = [&]() {
        const SWORD v = message.GetSWORD(static_cast<UWORD>(o));
        o += 2;
        return v;
    };
    auto informByte = [&](UWORD method, UBYTE v) {
        if (announce)
            InformUBYTE(method, v);
    };
    auto informWord = [&](UWORD method, UWORD v) {
        if (announce)
            InformUWORD(method, v);
    };
    auto informLevel = [&](UWORD method, GAIN level) {
        if (!announce)
            return;
        cJXNetMessage& out = PrepareInform(mOutgoing, mHandle, method, 4);
        out.SetUWORD(SWORDToUWORD(level), 0);
        out.SetUWORD(fade, 2);
        SendToInformList(mOutgoing);
    };
    auto flagSet = [&](const sMixChannelSafes* g, size_t flag) {
        return !ignoreGates && g != nullptr && reinterpret_cast<const UBYTE*>(g)[flag] != 0;
    };

    // One send record onto (s, d); s or d of -1 reads and drops it.
    auto sendRecord = [&](int s, int d, bool matrix) {
        const bool on = UBYTEToBool(byte());
        const bool pre = UBYTEToBool(byte());
        const GAIN level = word();
        const UBYTE pan = byte();
        if (s < 0 || d < 0)
            return;
        const UBYTE src = static_cast<UBYTE>(s);
        const UBYTE dst = static_cast<UBYTE>(d);
        const sMixChannelSafes* g = GetSafesRecord(src);
        const SLONG dt = mRecords[dst].mType;
        const bool pairDestination = (matrix ? dt == MIX_TYPE_STEREO_MATRIX_LEFT
                                             : (dt == MIX_TYPE_STEREO_SEND_LEFT || dt == MIX_TYPE_STEREO_FX_SEND_LEFT))
                                     && dst + 1 < MIXES;
        const bool pairSource = (matrix ? IsStereoMatrixSource(src) : mRecords[src].IsStereoLeft()) && src + 1 < MIXES;
        const UWORD sd = static_cast<UWORD>(src * 64 + dst);
        for (int k = 0; k < (pairSource ? 2 : 1); ++k)
            for (int j = 0; j < (pairDestination ? 2 : 1); ++j)
            {
                sMixAttributes& r = target[src + k];
                const int x = dst + j;
                const bool first = k == 0 && j == 0;
                if (!flagSet(g, (matrix ? F_MATRIX_ON : F_AUX_ON) + dst))
                {
                    UBYTE& flag = matrix ? r.mMatrixSendOn[x] : r.mAuxSendOn[x];
                    if (flag != (on ? 1 : 0))
                    {
                        flag = on ? 1 : 0;
                        if (first)
                            informByte(static_cast<UWORD>((matrix ? M_MATRIX_ON : M_AUX_ON) + sd), flag);
                    }
                }
                if (!flagSet(g, (matrix ? F_MATRIX_LEVEL : F_AUX_LEVEL) + dst))
                {
                    UBYTE& flag = matrix ? r.mMatrixSendPre[x] : r.mAuxSendPre[x];
                    if (flag != (pre ? 1 : 0))
                    {
                        flag = pre ? 1 : 0;
                        if (first)
                            informByte(static_cast<UWORD>((matrix ? M_MATRIX_PRE : M_AUX_PRE) + sd), flag);
                    }
                    sGainXFade& f = matrix ? r.mMatrixSendLevel[x] : r.mAuxSendLevel[x];
                    if (f.mTarget != level)
                    {
                        f.SetTarget(level, fade);
                        if (fade != 0)
                            mFadesActive = true;
                        if (first)
                            informLevel(static_cast<UWORD>((matrix ? M_MATRIX_LEVEL : M_AUX_LEVEL) + sd), level);
                    }
                }
            }
        if ((IsGroup(src) && FollowsPan(dst)) || flagSet(g, (matrix ? F_MATRIX_PAN : F_AUX_PAN) + dst))
            return;
        const UWORD value = static_cast<UWORD>(pan << 8);
        sPanXFade& p = matrix ? target[src].mMatrixSendPan[dst] : target[src].mAuxSendPan[dst];
        if (p.mTarget == value)
            return;
        if (matrix && dt == MIX_TYPE_MONO_MATRIX)
        {
            p.mTarget = value;
            return;
        }
        if (matrix)
            SetMatrixSendPan(target, src, dst, value, fade);
        else
            SetSendPan(target, src, dst, value, fade);
        if (announce)
            InformPan(static_cast<UWORD>((matrix ? M_MATRIX_PAN : M_AUX_PAN) + sd), p, fade);
    };

    // The mix block onto m; a stereo entry writes both mixes of the pair.
    auto mixBlock = [&](int m, bool stereo) {
        sMixAttributes v;
        std::memset(&v, 0, sizeof v);
        v.mMainAssign = UBYTEToBool(byte()) ? 1 : 0;
        v.mMAssign = UBYTEToBool(byte()) ? 1 : 0;
        v.mMute = UBYTEToBool(byte()) ? 1 : 0;
        const GAIN fader = word();
        const UBYTE image = byte();
        UBYTE frontRear = 0, mode = 1;
        UWORD divergence = 0x4AFF;
        GAIN lfe = OFF, surround = 0;
        if (version == 2)
        {
            frontRear = byte();
            mode = byte();
            divergence = static_cast<UWORD>(byte() << 8);
            lfe = word();
            surround = word();
        }
        const UBYTE balance = byte();
        const UBYTE wedge = byte();
        const UBYTE iem = byte();
        UBYTE dcas[DCAS];
        for (UBYTE i = 0; i < DCAS; ++i)
            dcas[i] = UBYTEToBool(byte()) ? 1 : 0;
        if (m < 0)
            return;
        const UBYTE mix = static_cast<UBYTE>(m);
        const int sides = stereo && mix + 1 < MIXES ? 2 : 1;
        const sMixChannelSafes* g = GetSafesRecord(mix);
        for (int k = 0; k < sides; ++k)
        {
            sMixAttributes& r = target[mix + k];
            const bool first = k == 0;
            if (!flagSet(g, F_ROUTING))
            {
                if (r.mMainAssign != v.mMainAssign)
                {
                    r.mMainAssign = v.mMainAssign;
                    if (first)
                        informByte(static_cast<UWORD>(M_MAIN_ASSIGN + mix), r.mMainAssign);
                }
                if (r.mMAssign != v.mMAssign)
                {
                    r.mMAssign = v.mMAssign;
                    if (first)
                        informByte(static_cast<UWORD>(M_M_ASSIGN + mix), r.mMAssign);
                }
            }
            if (!flagSet(g, F_MUTE) && r.mMute != v.mMute)
            {
                r.mMute = v.mMute;
                if (first)
                    informByte(static_cast<UWORD>(M_MUTE + mix), r.mMute);
            }
            if (!flagSet(g, F_LEVEL) && r.mFader.mTarget != fader)
            {
                r.mFader.SetTarget(fader, fade);
                if (fade != 0)
                    mFadesActive = true;
                if (first)
                    informLevel(static_cast<UWORD>(M_FADER + mix), fader);
            }
            for (UBYTE i = 0; i < DCAS; ++i)
                if (!flagSet(g, F_DCA + i) && r.mDCAAssign[i] != dcas[i])
                {
                    r.mDCAAssign[i] = dcas[i];
                    informByte(static_cast<UWORD>(M_DCA_ASSIGN + i * 64 + mix + k), dcas[i]);
                    if (live)
                        informByte(static_cast<UWORD>(M_MUTED_BY_DCA + mix + k), IsMutedByDCA(static_cast<UBYTE>(mix + k)) ? 1 : 0);
                }
            if (!flagSet(g, F_LEVEL))
            {
                if (r.mLFELevel != lfe)
                {
                    r.mLFELevel = lfe;
                    if (first)
                        informWord(static_cast<UWORD>(M_LFE_LEVEL + mix), SWORDToUWORD(lfe));
                }
                if (r.mSurroundLevel != surround)
                {
                    r.mSurroundLevel = surround;
                    if (first)
                        informWord(static_cast<UWORD>(M_SURROUND_LEVEL + mix), SWORDToUWORD(surround));
                }
            }
            if (!flagSet(g, F_MONITOR))
            {
                r.mWedgeMark = wedge != 0 ? 1 : 0;
                r.mIEMMark = iem != 0 ? 1 : 0;
            }
        }
        if (!flagSet(g, F_PAN))
        {
            sMixAttributes& r = target[mix];
            if (r.mImage.mTarget != UWORD(image << 8))
            {
                SetImagePosition(target, mix, static_cast<UWORD>(image << 8), fade);
                if (announce)
                    InformPan(static_cast<UWORD>(M_IMAGE + mix), r.mImage, fade);
            }
            if (r.mFrontRear.mTarget != UWORD(frontRear << 8))
            {
                SetFrontRearPosition(target, mix, static_cast<UWORD>(frontRear << 8), fade);
                if (announce)
                    InformPan(static_cast<UWORD>(M_FRONT_REAR + mix), r.mFrontRear, fade);
            }
            if (r.mSurroundImageMode != mode)
            {
                SetSurroundImageMode(target, mix, mode);
                informByte(static_cast<UWORD>(M_SURROUND_MODE + mix), mode);
            }
            if (r.mDivergence != divergence)
            {
                SetDivergencePosition(target, mix, divergence);
                if (fade != 0)
                    mFadesActive = true;
                else
                    informWord(static_cast<UWORD>(M_DIVERGENCE + mix), static_cast<UWORD>(divergence >> 8));
            }
            if (sides == 2 && r.mBalance != balance)
            {
                r.mBalance = balance;
                GAIN left = r.mBalanceLeftGain;
                GAIN right = target[mix + 1].mBalanceRightGain;
                mPanLookup.GetBalanceGains(left, right, balance);
                r.mBalanceLeftGain = left;
                target[mix + 1].mBalanceRightGain = right;
                informWord(static_cast<UWORD>(M_BALANCE + mix), balance);
            }
        }
        SetImageControlGains(target, mix, sides == 2);
    };

    auto groupEntry = [&](int m) {
        const int kinds[4] = {counts[2], counts[4], counts[3], counts[5]};
        const std::vector<UBYTE>* lists[4] = {&now.mMonoFX, &now.mMonoAuxes, &now.mStereoFX, &now.mStereoAuxes};
        for (int kind = 0; kind < 4; ++kind)
            for (int k = 0; k < kinds[kind]; ++k)
                sendRecord(m, kth(*lists[kind], k), false);
    };
    auto matrixSends = [&](int m) {
        for (int k = 0; k < counts[6]; ++k)
            sendRecord(m, kth(now.mMonoMatrices, k), true);
        for (int k = 0; k < counts[7]; ++k)
            sendRecord(m, kth(now.mStereoMatrices, k), true);
    };

    if (!(mUpdateInProgress && E + X == 0))
    {
        for (int k = 0; k < counts[0]; ++k)
        {
            const int m = kth(now.mMonoGroups, k);
            groupEntry(m);
            matrixSends(m);
            mixBlock(m, false);
        }
        for (int k = 0; k < counts[1]; ++k)
        {
            const int m = kth(now.mStereoGroups, k);
            groupEntry(m);
            matrixSends(m);
            mixBlock(m, true);
        }
        for (int k = 0; k < counts[4]; ++k)
        {
            const int m = kth(now.mMonoAuxes, k);
            matrixSends(m);
            mixBlock(m, false);
        }
        for (int k = 0; k < counts[5]; ++k)
        {
            const int m = kth(now.mStereoAuxes, k);
            matrixSends(m);
            mixBlock(m, true);
        }
        for (int k = 0; k < counts[8]; ++k)
        {
            const SBYTE t = TranslateMainMixTypeNumber(static_cast<UBYTE>(k));
            int m = -1;
            if (t >= 0 && t < GetNumberOfGetSetStatusMainsChannels(true) && mFirstMainMix + t < MIXES)
                m = mFirstMainMix + t;
            const bool pairMain = t == 0 || t == 4;
            const int start = o;
            matrixSends(m);
            if (pairMain && MainsPaired())
                mixBlock(m, true);
            else
                mixBlock(m, false);
            if (pairMain && !MainsPaired() && mStatusCounts[9] != 0 && m >= 0 && m + 1 < MIXES)
            {
                // The pair's entry goes to the right main as well.
                o = start;
                matrixSends(m + 1);
                mixBlock(m + 1, false);
            }
        }
        for (int k = 0; k < counts[6]; ++k)
            mixBlock(kth(now.mMonoMatrices, k), false);
        for (int k = 0; k < counts[7]; ++k)
            mixBlock(kth(now.mStereoMatrices, k), true);
    }

    if (!mUpdateInProgress)
    {
        for (UBYTE m = 0; m < MIXES; ++m)
            UpdateMixSends(m);
        for (UBYTE m = 0; m < MIXES; ++m)
            if (mRecords[m].mType != MIX_TYPE_PAFL_LEFT && mRecords[m].mType != MIX_TYPE_PAFL_RIGHT)
                UpdateMixOutputGain(m);
        if (mPAFLResetRequested)
        {
            for (UBYTE p = 0; p < PAFLCount(); ++p)
                SetPAFLCarriesMains(p, true);
            mPAFLResetRequested = false;
        }
        // Following sends move with the recalled images; never from a scene update's copies.
        FollowPanSettingsChanged(fade);
    }
    return offset + needed;
}

void cMixMixer::AbsoluteUpdate(cJXNetMessage& message)
{
    if (mTracking && !AnyTrackedChange())
    {
        SendNotice(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    }
    mUpdateInProgress = true;
    std::unique_ptr<sMixAttributes[]> copy(new sMixAttributes[MIXES]);
    std::memcpy(copy.get(), mRecords, sizeof(sMixAttributes) * MIXES);
    if (SetStatus(copy.get(), message, false, 0) != 0)
        GetStatus(copy.get(), message);
    mUpdateInProgress = false;
}

void cMixMixer::RelativeUpdate(cJXNetMessage& message)
{
    if (mTracking && !AnyTrackedChange())
    {
        SendNotice(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    }
    mUpdateInProgress = true;
    const bool lcr = mConfiguration->mMainMixMode == MAIN_MIX_MODE_LCR;
    std::unique_ptr<sMixAttributes[]> reference(new sMixAttributes[MIXES]);
    std::unique_ptr<sMixAttributes[]> stored(new sMixAttributes[MIXES]);
    std::unique_ptr<sMixAttributes[]> result(new sMixAttributes[MIXES]);
    std::memset(reference.get(), 0, sizeof(sMixAttributes) * MIXES);
    std::memset(stored.get(), 0, sizeof(sMixAttributes) * MIXES);
    for (UBYTE m = 0; m < MIXES; ++m)
    {
        reference[m].Reset(lcr);
        stored[m].Reset(lcr);
    }
    CopyLayout(reference.get());
    CopyLayout(stored.get());
    const int a = SetStatus(reference.get(), message, true, 0);
    const int b = a != 0 ? SetStatus(stored.get(), message, true, a) : 0;
    if (b == 0)
    {
        mUpdateInProgress = false;
        return;
    }
    std::memcpy(result.get(), mRecords, sizeof(sMixAttributes) * MIXES);
    SetStatus(result.get(), message, false, a);
    auto relative = [](int s, int l, int r) -> GAIN {
        auto level = [](int g) { return g <= OFF ? kOffForRelative : g; };
        const int v = level(s) + level(l) - level(r);
        if (v > kRelativeTop)
            return kRelativeTop;
        if (v < kRelativeBottom)
            return OFF;
        return static_cast<GAIN>(v);
    };
    for (UBYTE i = 0; i < MIXES; ++i)
    {
        const UBYTE* g = reinterpret_cast<const UBYTE*>(GetSafesRecord(i));
        if (g == nullptr)
            continue;
        sMixAttributes& r = result[i];
        for (UBYTE d = mFirstMonoFXMix; d < mFirstMainMix && d < MIXES; ++d)
            if (g[F_AUX_LEVEL + d] != 0)
                r.mAuxSendLevel[d].mCurrent = r.mAuxSendLevel[d].mTarget = relative(
                    stored[i].mAuxSendLevel[d].mCurrent, mRecords[i].mAuxSendLevel[d].mCurrent,
                    reference[i].mAuxSendLevel[d].mCurrent);
        for (UBYTE d = mFirstMonoMatrixMix; d < MIXES; ++d)
            if (g[F_MATRIX_LEVEL + d] != 0)
                r.mMatrixSendLevel[d].mCurrent = r.mMatrixSendLevel[d].mTarget = relative(
                    stored[i].mMatrixSendLevel[d].mCurrent, mRecords[i].mMatrixSendLevel[d].mCurrent,
                    reference[i].mMatrixSendLevel[d].mCurrent);
        if (g[F_LEVEL] != 0)
            r.mFader.mCurrent = r.mFader.mTarget =
                relative(stored[i].mFader.mCurrent, mRecords[i].mFader.mCurrent, reference[i].mFader.mCurrent);
    }
    GetStatus(result.get(), message);
    mUpdateInProgress = false;
}
