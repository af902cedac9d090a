#include "StageBox/Core/InputMixer.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "StageBox/Core/ChannelGangingBase.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/InputToMatrixProxy.h"
#include "StageBox/Core/Mixing/FollowPanSettings.h"
#include "StageBox/Core/StageBoxMIDIManager.h"

namespace
{
constexpr UWORD kAutoMicMixerFlagParameter = 4097;

sChannelStripKey InputStrip(UBYTE input)
{
    return sChannelStripKey(CHANNEL_STRIP_INPUT, input);
}
} // namespace

cInputMixer::cInputMixer(cInputMixerDriver* driver, cNonVolatileStorageManager* storage,
                         const sMixerConfigurationSettings& configuration, const UBYTE* stereoLinks,
                         cDCALevelsAndMutes* dca, cChannelGangingBase* ganging,
                         cStageBoxSceneSafesOrRecallFilter* sceneSafes, cStageBoxSceneSafesOrRecallFilter* updateFilter,
                         cFollowPanSettings* followPan)
    : cMixer("Input Mixer", NUMBER_OF_PARAMETERS, storage, NUMBER_OF_INPUTS, driver, configuration, dca, sceneSafes,
             updateFilter, followPan)
    , mInputDriver(driver)
    , mGanging(ganging)
{
    mProxy = new cInputToMatrixProxy("Input to Matrix Proxy", this);
    if (mDCA != nullptr)
        mDCA->SetInputMixer(this);
    if (mFollowPan != nullptr)
        mFollowPan->RegisterListener(this);
    SetStereoLinks(stereoLinks);
    UpdateStereoLinks();
    if (cSystemBuilder* builder = GetSystemBuilder())
        for (UWORD s = 0; s < NUMBER_OF_INPUTS; ++s)
            builder->AddLinkCommandToList("AutoMicMixer", static_cast<UWORD>(kAutoMicMixerFlagParameter + s),
                                          mObjectName, static_cast<UWORD>(M_AUTO_MIC_MIXER_FLAG + s), false, false,
                                          true);
}

cInputMixer::~cInputMixer()
{
    delete mProxy;
    mProxy = nullptr;
    UnregisterNetworkObject();
    if (mDCA != nullptr)
        mDCA->SetInputMixer(nullptr);
}

void cInputMixer::SetStereoLinks(const UBYTE* stereoLinks)
{
    for (UBYTE p = 0; p < NUMBER_OF_STEREO_LINKS; ++p)
        mStereoLinks[p] = stereoLinks != nullptr && stereoLinks[p] != 0 ? 1 : 0;
}

// --- Messages --------------------------------------------------------------------------------------

bool cInputMixer::CheckLength(const cJXNetMessage& message, UWORD length) const
{
    if (message.mLength >= length)
        return true;
    LogError(JX_HERE, "%s: method %d needs %d bytes, got %d", mObjectName, message.mMethod, length, message.mLength);
    return false;
}

bool cInputMixer::CheckLevelLength(const cJXNetMessage& message) const
{
    if (message.mLength == 2 || message.mLength == 4)
        return true;
    LogError(JX_HERE, "%s: a level on method %d takes 2 or 4 bytes, not %d", mObjectName, message.mMethod,
             message.mLength);
    return false;
}

bool cInputMixer::CheckPanLength(const cJXNetMessage& message) const
{
    if (message.mLength == 2 || message.mLength == 6)
        return true;
    LogError(JX_HERE, "%s: a pan on method %d takes 2 or 6 bytes, not %d", mObjectName, message.mMethod,
             message.mLength);
    return false;
}

const sChannelGang* cInputMixer::GetSpreadingGang(UBYTE input, bool sChannelGang::*link) const
{
    if (mGanging == nullptr || !mGanging->IsInputGanged(input))
        return nullptr;
    const sChannelGang* gang = mGanging->GetGang(mGanging->GetInputGangNumber(input));
    return gang != nullptr && gang->*link ? gang : nullptr;
}

template <typename tApply> void cInputMixer::ForGangMembers(UBYTE input, bool sChannelGang::*link, tApply apply)
{
    const sChannelGang* gang = GetSpreadingGang(input, link);
    if (gang == nullptr)
        return;
    for (UBYTE member : gang->mMembers)
    {
        const UBYTE other = static_cast<UBYTE>(member & 0x7F);
        if (member == sChannelGang::EMPTY_MEMBER || other == input)
            continue;
        apply(other);
    }
}

void cInputMixer::ReportSendLevel(UBYTE input, UBYTE mix, UWORD level)
{
    if (mMIDIManager != nullptr)
        mMIDIManager->SendSendLevel(InputStrip(input), mConfiguration->GetChannelStripKeyFromMixNumber(mix), level);
}

void cInputMixer::EntrypointMessage(cJXNetMessage& message)
{
    if (StatusMessage(message))
        return;
    if (message.mMethod >= M_CELL && message.mMethod < M_END && ParameterMessage(message))
        return;
    cMixer::EntrypointMessage(message);
}

bool cInputMixer::ParameterMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    auto in = [method](UWORD base, UWORD count) { return method >= base && method < base + count; };
    auto boolean = [&]() { return UBYTEToBool(message.GetUBYTE(0)); };

    if (in(M_CELL, 64 * NUMBER_OF_INPUTS))
    {
        if (!CheckLength(message, 2))
            return true;
        const UWORD index = static_cast<UWORD>(method - M_CELL);
        const UBYTE s = static_cast<UBYTE>(index / MIXES), m = static_cast<UBYTE>(index % MIXES);
        const GAIN level = UWORDToSWORD(message.GetUWORD(0));
        // Stored and handed on, not recomputed: the next recomputation of the cell overwrites it.
        if (mCells[m][s] != level)
        {
            mCells[m][s] = level;
            if (mDriver != nullptr)
                mDriver->SetSendGain(s, m, level, 0);
        }
        SendToInformList(message);
        return true;
    }
    if (in(M_FADER, NUMBER_OF_INPUTS))
    {
        if (CheckLevelLength(message))
            FaderMessage(static_cast<UBYTE>(method - M_FADER), message);
        return true;
    }
    if (in(M_MAIN_ROUTING, NUMBER_OF_INPUTS) || in(M_MONO_ROUTING, NUMBER_OF_INPUTS) || in(M_MUTE, NUMBER_OF_INPUTS))
    {
        if (!CheckLength(message, 1))
            return true;
        const bool on = boolean();
        if (in(M_MUTE, NUMBER_OF_INPUTS))
        {
            const UBYTE s = static_cast<UBYTE>(method - M_MUTE);
            SetMute(s, on);
            ForGangMembers(s, &sChannelGang::mMute, [&](UBYTE other) {
                SetMute(other, on);
                SendByte(M_MUTE, other, on ? 1 : 0);
            });
            if (mMIDIManager != nullptr)
                mMIDIManager->SendMute(InputStrip(s), on);
        }
        else
        {
            const bool main = in(M_MAIN_ROUTING, NUMBER_OF_INPUTS);
            const UWORD base = main ? M_MAIN_ROUTING : M_MONO_ROUTING;
            const UBYTE s = static_cast<UBYTE>(method - base);
            auto apply = [&](UBYTE target) {
                if (main)
                    SetMainAssign(target, on);
                else
                    SetMonoAssign(target, on);
            };
            apply(s);
            ForGangMembers(s, &sChannelGang::mRouting, [&](UBYTE other) {
                apply(other);
                SendByte(base, other, on ? 1 : 0);
            });
            if (main && mMIDIManager != nullptr)
                mMIDIManager->SendMainAssignment(InputStrip(s), on);
        }
        SendToInformList(message);
        return true;
    }
    if (in(M_MAIN_PAN, NUMBER_OF_INPUTS) || in(M_SURROUND_Y, NUMBER_OF_INPUTS))
    {
        if (!CheckPanLength(message))
            return true;
        const bool surround = in(M_SURROUND_Y, NUMBER_OF_INPUTS);
        MainPanMessage(static_cast<UBYTE>(method - (surround ? M_SURROUND_Y : M_MAIN_PAN)), message, surround);
        return true;
    }
    if (in(M_LCR_MODE, NUMBER_OF_INPUTS))
    {
        if (!CheckLength(message, 1))
            return true;
        const UBYTE s = static_cast<UBYTE>(method - M_LCR_MODE);
        SetLCRMode(mRecords, s, message.GetUBYTE(0));
        UpdateSourceSends(s);
        SendToInformList(message);
        return true;
    }
    if (in(M_DIVERGENCE, NUMBER_OF_INPUTS))
    {
        if (!CheckLength(message, 2))
            return true;
        const UBYTE s = static_cast<UBYTE>(method - M_DIVERGENCE);
        const UWORD position = message.GetUWORD(0);
        SetDivergence(mRecords, s, static_cast<UWORD>(position << 8));
        UpdateSourceSends(s);
        ForGangMembers(s, &sChannelGang::mPans, [&](UBYTE other) {
            SetDivergence(mRecords, other, static_cast<UWORD>(position << 8));
            UpdateSourceSends(other);
            SendWord(M_DIVERGENCE, other, position);
        });
        SendToInformList(message);
        return true;
    }
    if (in(M_LFE_LEVEL, NUMBER_OF_INPUTS) || in(M_NON_LFE_LEVEL, NUMBER_OF_INPUTS))
    {
        if (!CheckLength(message, 2))
            return true;
        const bool lfe = in(M_LFE_LEVEL, NUMBER_OF_INPUTS);
        const UWORD base = lfe ? M_LFE_LEVEL : M_NON_LFE_LEVEL;
        const UBYTE s = static_cast<UBYTE>(method - base);
        const UWORD received = message.GetUWORD(0);
        auto apply = [&](UBYTE target) {
            if (lfe)
                SetLFELevel(target, UWORDToSWORD(received));
            else
                SetNonLFELevel(target, UWORDToSWORD(received));
        };
        apply(s);
        ForGangMembers(s, &sChannelGang::mRouting, [&](UBYTE other) {
            apply(other);
            SendWord(base, other, received);
        });
        SendToInformList(message);
        return true;
    }
    if (in(M_PAFL_SELECT, PAFL_BUSES * NUMBER_OF_INPUTS))
    {
        if (!CheckLength(message, 1))
            return true;
        const UWORD index = static_cast<UWORD>(method - M_PAFL_SELECT);
        SetListen(static_cast<UBYTE>(index / PAFL_BUSES), static_cast<UBYTE>(index % PAFL_BUSES), boolean());
        SendToInformList(message);
        return true;
    }
    if (in(M_GROUP_ROUTING, 64 * NUMBER_OF_INPUTS) || in(M_SEND_ON, 64 * NUMBER_OF_INPUTS)
        || in(M_SEND_PRE, 64 * NUMBER_OF_INPUTS))
    {
        if (!CheckLength(message, 1))
            return true;
        const UWORD base = in(M_GROUP_ROUTING, 64 * NUMBER_OF_INPUTS) ? M_GROUP_ROUTING
                           : in(M_SEND_ON, 64 * NUMBER_OF_INPUTS)     ? M_SEND_ON
                                                                      : M_SEND_PRE;
        const UWORD index = static_cast<UWORD>(method - base);
        const UBYTE s = static_cast<UBYTE>(index / MIXES), m = static_cast<UBYTE>(index % MIXES);
        const bool on = boolean();
        auto apply = [&](UBYTE target) {
            if (base == M_GROUP_ROUTING)
                SetGroupAssign(target, m, on);
            else if (base == M_SEND_ON)
                SetAuxOn(target, m, on);
            else
                SetAuxPre(target, m, on);
        };
        apply(s);
        ForGangMembers(s, &sChannelGang::mRouting, [&](UBYTE other) {
            apply(other);
            SendByte(base, static_cast<UWORD>(MIXES * other + m), on ? 1 : 0);
        });
        SendToInformList(message);
        return true;
    }
    if (in(M_SEND_LEVEL, 64 * NUMBER_OF_INPUTS))
    {
        if (!CheckLevelLength(message))
            return true;
        const UWORD index = static_cast<UWORD>(method - M_SEND_LEVEL);
        SendLevelMessage(static_cast<UBYTE>(index / MIXES), static_cast<UBYTE>(index % MIXES), message);
        return true;
    }
    if (in(M_SEND_PAN, 64 * NUMBER_OF_INPUTS))
    {
        if (!CheckPanLength(message))
            return true;
        const UWORD index = static_cast<UWORD>(method - M_SEND_PAN);
        SendPanMessage(static_cast<UBYTE>(index / MIXES), static_cast<UBYTE>(index % MIXES), message);
        return true;
    }
    if (in(M_DCA_ASSIGN, DCAS * NUMBER_OF_INPUTS))
    {
        if (!CheckLength(message, 1))
            return true;
        const UWORD index = static_cast<UWORD>(method - M_DCA_ASSIGN);
        const UBYTE s = static_cast<UBYTE>(index / DCAS), d = static_cast<UBYTE>(index % DCAS);
        const bool on = boolean();
        SetDCAAssign(d, s, on);
        ForGangMembers(s, &sChannelGang::mRouting, [&](UBYTE other) {
            SetDCAAssign(d, other, on);
            SendByte(M_DCA_ASSIGN, static_cast<UWORD>(DCAS * other + d), on ? 1 : 0);
        });
        if (mMIDIManager != nullptr)
            mMIDIManager->SendDCAAssignment(InputStrip(s), d, on);
        SendToInformList(message);
        return true;
    }
    if (in(M_WEDGE_MARK, NUMBER_OF_INPUTS) || in(M_IEM_MARK, NUMBER_OF_INPUTS))
    {
        if (!CheckLength(message, 1))
            return true;
        const bool wedge = in(M_WEDGE_MARK, NUMBER_OF_INPUTS);
        const UBYTE s = static_cast<UBYTE>(method - (wedge ? M_WEDGE_MARK : M_IEM_MARK));
        // Any non-zero value marks the input; no report for values above 1.
        if (wedge)
            SetWedgeMark(s, message.GetUBYTE(0) != 0);
        else
            SetIEMMark(s, message.GetUBYTE(0) != 0);
        SendToInformList(message);
        return true;
    }
    if (in(M_ALL_GROUP_ROUTING, MIXES) || in(M_ALL_SEND_ON, MIXES) || in(M_ALL_SEND_PRE, MIXES))
    {
        if (!CheckLength(message, 1))
            return true;
        const bool on = boolean();
        if (in(M_ALL_GROUP_ROUTING, MIXES))
            SwitchAll(static_cast<UBYTE>(method - M_ALL_GROUP_ROUTING), on, M_GROUP_ROUTING,
                      &sInputAttributes::mGroupOn);
        else if (in(M_ALL_SEND_ON, MIXES))
            SwitchAll(static_cast<UBYTE>(method - M_ALL_SEND_ON), on, M_SEND_ON, &sInputAttributes::mSendOn);
        else
            SwitchAll(static_cast<UBYTE>(method - M_ALL_SEND_PRE), on, M_SEND_PRE, &sInputAttributes::mSendPre);
        SendToInformList(message);
        return true;
    }
    if (in(M_AUTO_MIC_MIXER_FLAG, NUMBER_OF_INPUTS))
    {
        if (!CheckLength(message, 1))
            return true;
        // Comes over the auto mic mixer's link: not echoed.
        if (mInputDriver != nullptr)
            mInputDriver->SetAutoMicMixerFlag(static_cast<UBYTE>(method - M_AUTO_MIC_MIXER_FLAG), boolean());
        return true;
    }
    // Read-only values (muted by DCA, source level) go to the base, which refuses them.
    return false;
}

void cInputMixer::FaderMessage(UBYTE input, const cJXNetMessage& message)
{
    const UWORD received = message.GetUWORD(0);
    const GAIN level = UWORDToSWORD(received);
    const UWORD fadeTicks = message.mLength == 4 ? message.GetUWORD(2) : 0;
    SetFader(input, level, fadeTicks);
    ForGangMembers(input, &sChannelGang::mFader, [&](UBYTE other) {
        SetFader(other, level, fadeTicks);
        SendLevel(M_FADER, other, level, fadeTicks);
    });
    if (mMIDIManager != nullptr)
        mMIDIManager->SendFaderLevel(InputStrip(input), received);
    SendToInformList(message);
}

void cInputMixer::SendLevelMessage(UBYTE input, UBYTE mix, const cJXNetMessage& message)
{
    const UWORD received = message.GetUWORD(0);
    const GAIN level = UWORDToSWORD(received);
    const UWORD fadeTicks = message.mLength == 4 ? message.GetUWORD(2) : 0;
    SetAuxLevel(input, mix, level, fadeTicks);
    ForGangMembers(input, &sChannelGang::mRouting, [&](UBYTE other) {
        SetAuxLevel(other, mix, level, fadeTicks);
        SendLevel(M_SEND_LEVEL, static_cast<UWORD>(MIXES * other + mix), level, fadeTicks);
    });
    ReportSendLevel(input, mix, received);
    SendToInformList(message);
}

void cInputMixer::ApplyMainPan(UBYTE input, UWORD value, UWORD fadeTicks, bool surround)
{
    if (surround)
        SetSurroundY(mRecords, input, value, fadeTicks);
    else
        SetMainPan(mRecords, input, value, fadeTicks);
    UpdateSourceSends(input);
    if (!surround)
        UpdateFollowPan(input, mRecords[input].mMainPan, fadeTicks);
}

void cInputMixer::MainPanMessage(UBYTE input, const cJXNetMessage& message, bool surround)
{
    const bool faded = message.mLength == 6;
    const UWORD position = faded ? message.GetUWORD(2) : message.GetUWORD(0);
    const UWORD fadeTicks = faded ? message.GetUWORD(4) : 0;
    const UWORD value = static_cast<UWORD>(position << 8);
    ApplyMainPan(input, value, fadeTicks, surround);
    if (fadeTicks == 0)
    {
        const UWORD base = surround ? M_SURROUND_Y : M_MAIN_PAN;
        ForGangMembers(input, &sChannelGang::mPans, [&](UBYTE other) {
            ApplyMainPan(other, value, 0, surround);
            SendPan(base, other, surround ? mRecords[other].mSurroundY : mRecords[other].mMainPan, 0);
        });
    }
    SendToInformList(message);
}

void cInputMixer::SendPanMessage(UBYTE input, UBYTE mix, const cJXNetMessage& message)
{
    if (!IsFollowPanSuspended() && FollowsPan(mix))
    {
        // The mix takes its pan from the inputs' main pans: the request is answered with the pan standing.
        SendAuxPan(input, mix, mRecords[input].mSendPan[mix], 0);
        return;
    }
    const bool faded = message.mLength == 6;
    const UWORD position = faded ? message.GetUWORD(2) : message.GetUWORD(0);
    const UWORD fadeTicks = faded ? message.GetUWORD(4) : 0;
    SetAuxPan(mRecords, input, mix, static_cast<UWORD>(position << 8), fadeTicks, false);
    if (fadeTicks == 0)
        ForGangMembers(input, &sChannelGang::mPans, [&](UBYTE other) {
            if (SetAuxPan(mRecords, other, mix, static_cast<UWORD>(position << 8), 0, false))
                SendAuxPan(other, mix, mRecords[other].mSendPan[mix], 0);
        });
    SendToInformList(message);
}

void cInputMixer::SwitchAll(UBYTE mix, bool on, UWORD base, UBYTE (sInputAttributes::*values)[MIXES])
{
    for (UBYTE s = 0; s < NUMBER_OF_INPUTS; ++s)
    {
        if (((mRecords[s].*values)[mix] != 0) == on)
            continue;
        if (base == M_GROUP_ROUTING)
            SetGroupAssign(s, mix, on);
        else if (base == M_SEND_ON)
            SetAuxOn(s, mix, on);
        else
            SetAuxPre(s, mix, on);
        SendByte(base, static_cast<UWORD>(MIXES * s + mix), on ? 1 : 0);
    }
}

// --- Sync-up ------------------------------------------------------------------------------------------

void cInputMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    const UWORD method = sourceMethod;
    auto in = [method](UWORD base, UWORD count) { return method >= base && method < base + count; };
    auto byte = [&](UBYTE value) { SendReplyUBYTE(connectionId, handle, destinationMethod, value); };
    auto word = [&](UWORD value) { SendReplyUWORD(connectionId, handle, destinationMethod, value); };
    auto level = [&](GAIN value) { word(SWORDToUWORD(value)); };
    const UWORD perInput = static_cast<UWORD>(method % NUMBER_OF_INPUTS);
    const sInputAttributes& r = mRecords[perInput];

    if (in(M_CELL, 64 * NUMBER_OF_INPUTS))
    {
        const UWORD index = static_cast<UWORD>(method - M_CELL);
        level(mCells[index % MIXES][index / MIXES]);
    }
    else if (in(M_FADER, NUMBER_OF_INPUTS))
        level(r.mFader.mCurrent);
    else if (in(M_MAIN_ROUTING, NUMBER_OF_INPUTS))
        byte(r.mMainOn);
    else if (in(M_MONO_ROUTING, NUMBER_OF_INPUTS))
        byte(r.mMonoOn);
    else if (in(M_MUTE, NUMBER_OF_INPUTS))
        byte(r.mMute);
    else if (in(M_MAIN_PAN, NUMBER_OF_INPUTS))
        word(PanPosition(r.mMainPan));
    else if (in(M_SURROUND_Y, NUMBER_OF_INPUTS))
        word(PanPosition(r.mSurroundY));
    else if (in(M_LCR_MODE, NUMBER_OF_INPUTS))
        byte(static_cast<UBYTE>(r.mLCRMode));
    else if (in(M_DIVERGENCE, NUMBER_OF_INPUTS))
        word(static_cast<UWORD>(r.mDivergence >> 8));
    else if (in(M_LFE_LEVEL, NUMBER_OF_INPUTS))
        level(r.mLFELevel);
    else if (in(M_NON_LFE_LEVEL, NUMBER_OF_INPUTS))
        level(r.mNonLFELevel);
    else if (in(M_PAFL_SELECT, PAFL_BUSES * NUMBER_OF_INPUTS))
    {
        const UWORD index = static_cast<UWORD>(method - M_PAFL_SELECT);
        byte(mRecords[index / PAFL_BUSES].mPAFLSelect[index % PAFL_BUSES]);
    }
    else if (in(M_GROUP_ROUTING, 64 * NUMBER_OF_INPUTS) || in(M_SEND_ON, 64 * NUMBER_OF_INPUTS)
             || in(M_SEND_PRE, 64 * NUMBER_OF_INPUTS) || in(M_SEND_LEVEL, 64 * NUMBER_OF_INPUTS)
             || in(M_SEND_PAN, 64 * NUMBER_OF_INPUTS))
    {
        const UWORD base = static_cast<UWORD>(M_GROUP_ROUTING + ((method - M_GROUP_ROUTING) / 8192) * 8192);
        const UWORD index = static_cast<UWORD>(method - base);
        const sInputAttributes& record = mRecords[index / MIXES];
        const UBYTE m = static_cast<UBYTE>(index % MIXES);
        switch (base)
        {
        case M_GROUP_ROUTING:
            byte(record.mGroupOn[m]);
            break;
        case M_SEND_ON:
            byte(record.mSendOn[m]);
            break;
        case M_SEND_PRE:
            byte(record.mSendPre[m]);
            break;
        case M_SEND_LEVEL:
            level(record.mSendLevel[m].mCurrent);
            break;
        default:
            word(PanPosition(record.mSendPan[m]));
            break;
        }
    }
    else if (in(M_DCA_ASSIGN, DCAS * NUMBER_OF_INPUTS))
    {
        const UWORD index = static_cast<UWORD>(method - M_DCA_ASSIGN);
        byte(mRecords[index / DCAS].mDCAAssign[index % DCAS]);
    }
    else if (in(M_MUTED_BY_DCA, NUMBER_OF_INPUTS))
        byte(IsSourceMutedByDCA(static_cast<UBYTE>(perInput)) ? 1 : 0);
    else if (in(M_WEDGE_MARK, NUMBER_OF_INPUTS))
        byte(r.mWedgeMark);
    else if (in(M_IEM_MARK, NUMBER_OF_INPUTS))
        byte(r.mIEMMark);
    else if (in(M_SOURCE_LEVEL, NUMBER_OF_INPUTS))
        // This range does not start on a multiple of 128: the input is counted from its base.
        level(mRecords[method - M_SOURCE_LEVEL].mSourceLevel);
    else
        cMixer::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}

// --- Sending ------------------------------------------------------------------------------------------

void cInputMixer::SendMute(UBYTE source)
{
    SendByte(M_MUTE, source, mRecords[source].mMute);
}

void cInputMixer::SendMutedByDCA(UBYTE source, bool muted)
{
    SendByte(M_MUTED_BY_DCA, source, muted ? 1 : 0);
}

void cInputMixer::SendMatrixPan(UBYTE source, UBYTE mix, const sPanXFade& pan, UWORD fadeTicks)
{
    if (mProxy != nullptr)
        mProxy->SendMatrixPan(source, mix, pan, fadeTicks);
}

void cInputMixer::SendMatrixOn(UBYTE source, UBYTE mix, bool on)
{
    if (mProxy != nullptr)
        mProxy->SendMatrixOn(source, mix, on);
}

void cInputMixer::SendMatrixPre(UBYTE source, UBYTE mix, bool pre)
{
    if (mProxy != nullptr)
        mProxy->SendMatrixPre(source, mix, pre);
}

void cInputMixer::SendMatrixLevel(UBYTE source, UBYTE mix, GAIN level, UWORD fadeTicks)
{
    if (mProxy != nullptr)
        mProxy->SendMatrixLevel(source, mix, level, fadeTicks);
}

void cInputMixer::SendCell(UBYTE source, UBYTE mix)
{
    // Nobody listening is the usual case: skip building the message.
    const UWORD method = static_cast<UWORD>(M_CELL + MIXES * source + mix);
    if (GetNumberOfInformListItems(method) == 0)
        return;
    SendWord(M_CELL, static_cast<UWORD>(MIXES * source + mix), SWORDToUWORD(mCells[mix][source]));
}

void cInputMixer::SendSourceLevel(UBYTE source)
{
    SendWord(M_SOURCE_LEVEL, source, SWORDToUWORD(mRecords[source].mSourceLevel));
}

const sSendingChannelSafes* cInputMixer::GetFlagRecordInBlock(const cStageBoxSceneSafesOrRecallFilter* block,
                                                              UBYTE source) const
{
    if (block == nullptr)
        return nullptr;
    return reinterpret_cast<const sSendingChannelSafes*>(block->GetData()
                                                         + cStageBoxSceneSafesOrRecallFilter::INPUTS_OFFSET
                                                         + source * cStageBoxSceneSafesOrRecallFilter::INPUT_RECORD_SIZE);
}

void cInputMixer::SendFullRecord(UBYTE s)
{
    const sInputAttributes& r = mRecords[s];
    SendLevel(M_FADER, s, r.mFader.mCurrent, 0);
    SendByte(M_MAIN_ROUTING, s, r.mMainOn);
    SendByte(M_MONO_ROUTING, s, r.mMonoOn);
    SendByte(M_MUTE, s, r.mMute);
    SendByte(M_MUTED_BY_DCA, s, IsSourceMutedByDCA(s) && r.mMute == 0 ? 1 : 0);
    SendWord(M_MAIN_PAN, s, PanPosition(r.mMainPan));
    SendWord(M_SURROUND_Y, s, PanPosition(r.mSurroundY));
    SendByte(M_LCR_MODE, s, static_cast<UBYTE>(r.mLCRMode));
    SendWord(M_DIVERGENCE, s, static_cast<UWORD>(r.mDivergence >> 8));
    SendWord(M_LFE_LEVEL, s, SWORDToUWORD(r.mLFELevel));
    SendWord(M_NON_LFE_LEVEL, s, SWORDToUWORD(r.mNonLFELevel));
    for (UBYTE k = 0; k < PAFL_BUSES; ++k)
        SendByte(M_PAFL_SELECT, static_cast<UWORD>(PAFL_BUSES * s + k), r.mPAFLSelect[k]);
    for (UBYTE m = 0; m < MIXES; ++m)
        SendByte(M_GROUP_ROUTING, static_cast<UWORD>(MIXES * s + m), r.mGroupOn[m]);
    for (UBYTE m = 0; m < MIXES; ++m)
    {
        const UWORD index = static_cast<UWORD>(MIXES * s + m);
        SendByte(M_SEND_ON, index, r.mSendOn[m]);
        SendByte(M_SEND_PRE, index, r.mSendPre[m]);
        SendLevel(M_SEND_LEVEL, index, r.mSendLevel[m].mCurrent, 0);
        SendWord(M_SEND_PAN, index, PanPosition(r.mSendPan[m]));
    }
    for (UBYTE d = 0; d < DCAS; ++d)
        SendByte(M_DCA_ASSIGN, static_cast<UWORD>(DCAS * s + d), r.mDCAAssign[d]);
    SendWord(M_SOURCE_LEVEL, s, SWORDToUWORD(r.mSourceLevel));
}

void cInputMixer::SendAllParameters()
{
    for (UBYTE s = 0; s < NUMBER_OF_INPUTS; ++s)
        if (!mRecords[s].IsPairRight())
            SendFullRecord(s);
}

// --- Stereo links and configuration ---------------------------------------------------------------

void cInputMixer::UpdateStereoLinks()
{
    const UBYTE mode = mConfiguration->mMainMixMode;
    for (UBYTE s = 0; s < NUMBER_OF_INPUTS; ++s)
    {
        sInputAttributes& r = mRecords[s];
        if (mStereoLinks[s / 2] != 0)
        {
            if (r.mStereo == 0)
            {
                r.Reset(mode);
                r.mMainLeftGain = 0;
                r.mMainRightGain = 0;
                r.mMainCentreGain = OFF;
                r.mStereoGroupLeftGain = 0;
                r.mStereoGroupRightGain = 0;
                r.mLCRMode = LCR_LEFT_RIGHT;
                for (int m = 0; m < MIXES; ++m)
                {
                    r.mSendPanGainLeft[m] = 0;
                    r.mSendPanGainRight[m] = 0;
                    r.mMatrixPanGainLeft[m] = 0;
                    r.mMatrixPanGainRight[m] = 0;
                }
            }
            r.mStereo = 1;
            r.mLeft = s % 2 == 0 ? 1 : 0;
        }
        else
        {
            if (r.mStereo != 0)
                r.Reset(mode);
            r.mStereo = 0;
            r.mLeft = 0;
        }
    }
}

void cInputMixer::InputConfigurationChanged(const UBYTE* stereoLinks)
{
    SetStereoLinks(stereoLinks);
    UpdateStereoLinks();
    const bool surround = mConfiguration->mMainMixMode == MAIN_MIX_MODE_SURROUND_5_1;
    for (UBYTE s = 0; s < NUMBER_OF_INPUTS; ++s)
    {
        if (surround)
            SetSurroundGains(mRecords, s);
        UpdateSourceCells(s, ComputeSourceLevel(s));
    }
    SendAllParameters();
    if (mDCA != nullptr)
        mDCA->UpdateAllPAFLStates();
}

void cInputMixer::FillDriver()
{
    for (auto& cells : mCells)
        for (GAIN& cell : cells)
            cell = OFF;
    for (UBYTE s = 0; s < NUMBER_OF_INPUTS; ++s)
    {
        const GAIN level = ComputeSourceLevel(s);
        const bool mutedByDCA = IsSourceMutedByDCA(s);
        for (UBYTE m = 0; m < MIXES; ++m)
            ForceSendGain(s, m, ComputeSendGain(s, m, level, mutedByDCA));
    }
}

void cInputMixer::FollowPanSettingsChanged(UWORD fadeTicks)
{
    for (UBYTE s = 0; s < NUMBER_OF_INPUTS; ++s)
        UpdateFollowPan(s, mRecords[s].mMainPan, fadeTicks);
}

// --- The MIDI map's setters --------------------------------------------------------------------------

void cInputMixer::ExternalSetFader(UBYTE input, UWORD level)
{
    if (input >= NUMBER_OF_INPUTS)
        return;
    const UBYTE s = mRecords[input].IsPairRight() ? static_cast<UBYTE>(input - 1) : input;
    SetFader(s, UWORDToSWORD(level), 0);
    SendLevel(M_FADER, s, mRecords[s].mFader.mCurrent, 0);
}

void cInputMixer::ExternalSetSendLevel(UBYTE input, UBYTE mix, UWORD level)
{
    if (input >= NUMBER_OF_INPUTS || mix >= MIXES)
        return;
    const UBYTE s = mRecords[input].IsPairRight() ? static_cast<UBYTE>(input - 1) : input;
    SetAuxLevel(s, mix, UWORDToSWORD(level), 0);
    SendLevel(M_SEND_LEVEL, static_cast<UWORD>(MIXES * s + mix), mRecords[s].mSendLevel[mix].mCurrent, 0);
}

void cInputMixer::ExternalSetDCAAssign(UBYTE dca, UBYTE input, bool on)
{
    if (input >= NUMBER_OF_INPUTS || dca >= DCAS)
        return;
    SetDCAAssign(dca, input, on);
    SendByte(M_DCA_ASSIGN, static_cast<UWORD>(DCAS * input + dca), on ? 1 : 0);
}

void cInputMixer::ExternalSetMute(UBYTE input, bool on)
{
    if (input >= NUMBER_OF_INPUTS)
        return;
    const UBYTE s = mRecords[input].IsPairRight() ? static_cast<UBYTE>(input - 1) : input;
    SetMute(s, on);
    SendMute(s);
}

void cInputMixer::ExternalSetMainAssign(UBYTE input, bool on)
{
    if (input >= NUMBER_OF_INPUTS)
        return;
    const UBYTE s = mRecords[input].IsPairRight() ? static_cast<UBYTE>(input - 1) : input;
    SetMainAssign(s, on);
    SendByte(M_MAIN_ROUTING, s, on ? 1 : 0);
}

// --- Copies for the ganging master -------------------------------------------------------------------

void cInputMixer::CopyFader(UBYTE fromInput, UBYTE toInput)
{
    if (fromInput >= NUMBER_OF_INPUTS || toInput >= NUMBER_OF_INPUTS)
        return;
    const GAIN level = mRecords[fromInput].mFader.mCurrent;
    SetFader(toInput, level, 0);
    SendLevel(M_FADER, toInput, level, 0);
}

void cInputMixer::CopyMute(UBYTE fromInput, UBYTE toInput)
{
    if (fromInput >= NUMBER_OF_INPUTS || toInput >= NUMBER_OF_INPUTS)
        return;
    SetMute(toInput, mRecords[fromInput].mMute != 0);
    SendMute(toInput);
}

void cInputMixer::CopyPan(UBYTE fromInput, UBYTE toInput)
{
    if (fromInput >= NUMBER_OF_INPUTS || toInput >= NUMBER_OF_INPUTS)
        return;
    SetMainPan(mRecords, toInput, mRecords[fromInput].mMainPan.mCurrent, 0);
    UpdateSourceSends(toInput);
    SendPan(M_MAIN_PAN, toInput, mRecords[toInput].mMainPan, 0);
}

void cInputMixer::CopySurroundY(UBYTE fromInput, UBYTE toInput)
{
    if (fromInput >= NUMBER_OF_INPUTS || toInput >= NUMBER_OF_INPUTS)
        return;
    SetSurroundY(mRecords, toInput, mRecords[fromInput].mSurroundY.mCurrent, 0);
    UpdateSourceSends(toInput);
    SendPan(M_SURROUND_Y, toInput, mRecords[toInput].mSurroundY, 0);
}

void cInputMixer::CopyDivergence(UBYTE fromInput, UBYTE toInput)
{
    if (fromInput >= NUMBER_OF_INPUTS || toInput >= NUMBER_OF_INPUTS)
        return;
    SetDivergence(mRecords, toInput, mRecords[fromInput].mDivergence);
    UpdateSourceSends(toInput);
    SendWord(M_DIVERGENCE, toInput, static_cast<UWORD>(mRecords[toInput].mDivergence >> 8));
}

void cInputMixer::CopySendPans(UBYTE fromInput, UBYTE toInput)
{
    if (fromInput >= NUMBER_OF_INPUTS || toInput >= NUMBER_OF_INPUTS)
        return;
    for (UBYTE m = 0; m < MIXES; m = static_cast<UBYTE>(m + 2))
        if (SetAuxPan(mRecords, toInput, m, mRecords[fromInput].mSendPan[m].mCurrent, 0, false))
            SendAuxPan(toInput, m, mRecords[toInput].mSendPan[m], 0);
}

void cInputMixer::CopyMatrixPans(UBYTE fromInput, UBYTE toInput)
{
    if (fromInput >= NUMBER_OF_INPUTS || toInput >= NUMBER_OF_INPUTS)
        return;
    for (UBYTE m = 0; m < MIXES; m = static_cast<UBYTE>(m + 2))
        if (SetMatrixPan(mRecords, toInput, m, mRecords[fromInput].mMatrixPan[m].mCurrent, 0, false))
            SendMatrixPan(toInput, m, mRecords[toInput].mMatrixPan[m], 0);
}

void cInputMixer::CopyRouting(UBYTE fromInput, UBYTE toInput)
{
    if (fromInput >= NUMBER_OF_INPUTS || toInput >= NUMBER_OF_INPUTS)
        return;
    // A copy of the record, so that setting the target cannot move what is still to be read.
    const sInputAttributes from = mRecords[fromInput];
    const UBYTE to = toInput;
    SetMainAssign(to, from.mMainOn != 0);
    SendByte(M_MAIN_ROUTING, to, from.mMainOn);
    SetMonoAssign(to, from.mMonoOn != 0);
    SendByte(M_MONO_ROUTING, to, from.mMonoOn);
    if (mConfiguration->mMainMixMode == MAIN_MIX_MODE_SURROUND_5_1)
    {
        SetLFELevel(to, from.mLFELevel);
        SendWord(M_LFE_LEVEL, to, SWORDToUWORD(from.mLFELevel));
        SetNonLFELevel(to, from.mNonLFELevel);
        SendWord(M_NON_LFE_LEVEL, to, SWORDToUWORD(from.mNonLFELevel));
    }
    for (UBYTE m = 0; m < MIXES; ++m)
    {
        const UWORD index = static_cast<UWORD>(MIXES * to + m);
        SetGroupAssign(to, m, from.mGroupOn[m] != 0);
        SendByte(M_GROUP_ROUTING, index, from.mGroupOn[m]);
        SetAuxOn(to, m, from.mSendOn[m] != 0);
        SendByte(M_SEND_ON, index, from.mSendOn[m]);
        SetAuxPre(to, m, from.mSendPre[m] != 0);
        SendByte(M_SEND_PRE, index, from.mSendPre[m]);
        SetAuxLevel(to, m, from.mSendLevel[m].mCurrent, 0);
        SendLevel(M_SEND_LEVEL, index, from.mSendLevel[m].mCurrent, 0);
    }
    for (UBYTE d = 0; d < DCAS; ++d)
    {
        SetDCAAssign(d, to, from.mDCAAssign[d] != 0);
        SendByte(M_DCA_ASSIGN, static_cast<UWORD>(DCAS * to + d), from.mDCAAssign[d]);
    }
    for (UBYTE m = 0; m < MIXES; ++m)
    {
        SetMatrixOn(to, m, from.mMatrixOn[m] != 0);
        SendMatrixOn(to, m, from.mMatrixOn[m] != 0);
        SetMatrixPre(to, m, from.mMatrixPre[m] != 0);
        SendMatrixPre(to, m, from.mMatrixPre[m] != 0);
        SetMatrixLevel(to, m, from.mMatrixLevel[m].mCurrent, 0);
        SendMatrixLevel(to, m, from.mMatrixLevel[m].mCurrent, 0);
    }
}
