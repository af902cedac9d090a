#include "StageBox/Core/FXMixer.h"

#include "StageBox/Core/DCALevelsAndMutes.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "StageBox/Core/FXMixerDriver.h"
#include "StageBox/Core/Mixing/FollowPanSettings.h"
#include "StageBox/Core/StageBoxMIDIManager.h"

#include <utility>

static_assert(cFXMixer::FLAG_RECORDS_OFFSET == cStageBoxSceneSafesOrRecallFilter::FX_RETURNS_OFFSET,
              "FX return flag records");
static_assert(cFXMixer::M_END == PARAMETER_BASE + cFXMixer::NUMBER_OF_PARAMETERS, "FX return methods");

namespace
{
enum eLength
{
    LENGTH_BYTE,
    LENGTH_WORD,
    LENGTH_LEVEL, // 2, or 4 with a fade
    LENGTH_PAN,   // 2, or 6 with the current and target positions and a fade
};

// Messages are checked before anything is read; a short or odd-sized one is refused.
bool LengthFits(const char* object, const cJXNetMessage& message, eLength kind)
{
    const UWORD n = message.mLength;
    bool fits = false;
    switch (kind)
    {
    case LENGTH_BYTE: fits = n >= 1; break;
    case LENGTH_WORD: fits = n >= 2; break;
    case LENGTH_LEVEL: fits = n == 2 || n >= 4; break;
    case LENGTH_PAN: fits = n == 2 || n >= 6; break;
    }
    if (!fits)
        LogError(JX_HERE, "%s: method %d refused, %d bytes", object, message.mMethod, n);
    return fits;
}

GAIN Level(const cJXNetMessage& message)
{
    return UWORDToSWORD(message.GetUWORD(0));
}

UWORD LevelFade(const cJXNetMessage& message)
{
    return message.mLength >= 4 ? message.GetUWORD(2) : 0;
}

// A pan message as (position x 256, fade ticks); the 6-byte form's current position is ignored.
std::pair<UWORD, UWORD> Pan(const cJXNetMessage& message)
{
    if (message.mLength >= 6)
        return {static_cast<UWORD>(message.GetUWORD(2) << 8), message.GetUWORD(4)};
    return {static_cast<UWORD>(message.GetUWORD(0) << 8), 0};
}

sChannelStripKey FXReturnKey(UBYTE source)
{
    sChannelStripKey key;
    key.mChannelStripType = CHANNEL_STRIP_FX_RETURN;
    key.mChannelStripTypeNumber = static_cast<UBYTE>(source / 2);
    return key;
}
} // namespace

cFXMixer::cFXMixer(cFXMixerDriver* driver, cNonVolatileStorageManager* storage,
                   const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dca,
                   cStageBoxSceneSafesOrRecallFilter* sceneSafes, cStageBoxSceneSafesOrRecallFilter* updateFilter,
                   cFollowPanSettings* followPan)
    : cMixer("FX Return Mixer", NUMBER_OF_PARAMETERS, storage, SOURCES, driver, configuration, dca, sceneSafes,
             updateFilter, followPan)
{
    if (mDCA != nullptr)
        mDCA->SetFXMixer(this);
    if (followPan != nullptr)
        followPan->RegisterListener(this);
    UpdateStereoLinks();
    RefreshAllSendGains();
}

cFXMixer::~cFXMixer()
{
    UnregisterNetworkObject();
    if (mDCA != nullptr)
        mDCA->SetFXMixer(nullptr);
}

const sSendingChannelSafes* cFXMixer::GetFlagRecordInBlock(const cStageBoxSceneSafesOrRecallFilter* block,
                                                           UBYTE source) const
{
    if (block == nullptr || source >= SOURCES)
        return nullptr;
    return reinterpret_cast<const sSendingChannelSafes*>(
        block->GetData() + FLAG_RECORDS_OFFSET + source * cStageBoxSceneSafesOrRecallFilter::FX_RETURN_RECORD_SIZE);
}

void cFXMixer::UpdateStereoLinks()
{
    for (UBYTE s = 0; s < SOURCES; ++s)
    {
        sInputAttributes& r = mRecords[s];
        if (r.mStereo != 0)
            continue;
        r.Reset(mConfiguration->mMainMixMode);
        r.mMainLeftGain = 0;
        r.mMainRightGain = 0;
        r.mMainCentreGain = OFF;
        r.mStereoGroupLeftGain = 0;
        r.mStereoGroupRightGain = 0;
        for (int m = 0; m < MIXES; ++m)
        {
            r.mSendPanGainLeft[m] = 0;
            r.mSendPanGainRight[m] = 0;
            r.mMatrixPanGainLeft[m] = 0;
            r.mMatrixPanGainRight[m] = 0;
        }
        r.mLCRMode = LCR_LEFT_RIGHT;
        r.mStereo = 1;
        r.mLeft = s % 2 == 0 ? 1 : 0;
    }
}

void cFXMixer::FollowPanSettingsChanged(UWORD fadeTicks)
{
    for (UBYTE s = 0; s < SOURCES; ++s)
        UpdateFollowPan(s, mRecords[s].mMainPan, fadeTicks);
}

void cFXMixer::SendMute(UBYTE source)
{
    SendByte(M_MUTE, source, IsMuted(source) ? 1 : 0);
}

void cFXMixer::SendMutedByDCA(UBYTE source, bool muted)
{
    SendByte(M_MUTED_BY_DCA, source, muted ? 1 : 0);
}

void cFXMixer::SendCell(UBYTE source, UBYTE mix)
{
    SendWord(M_CELL, static_cast<UWORD>(MIXES * source + mix), SWORDToUWORD(GetCell(source, mix)));
}

UBYTE cFXMixer::LeftOf(UBYTE source) const
{
    return mRecords[source].IsPairRight() && source > 0 ? static_cast<UBYTE>(source - 1) : source;
}

// --- Messages --------------------------------------------------------------------------------------

void cFXMixer::EntrypointMessage(cJXNetMessage& message)
{
    if (StatusMessage(message))
        return;
    if (message.mMethod >= PARAMETER_BASE && message.mMethod < M_END
        && !(message.mMethod >= M_MUTED_BY_DCA && message.mMethod < M_MUTED_BY_DCA + SOURCES))
    {
        if (ParameterMessage(message))
            SendToInformList(message);
        return;
    }
    cMixer::EntrypointMessage(message);
}

bool cFXMixer::ParameterMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < M_FADER)
    {
        if (!LengthFits(mObjectName, message, LENGTH_WORD))
            return false;
        const UWORD index = static_cast<UWORD>(method - M_CELL);
        const UBYTE source = static_cast<UBYTE>(index / MIXES);
        const UBYTE mix = static_cast<UBYTE>(index % MIXES);
        const GAIN gain = Level(message);
        if (mCells[mix][source] != gain)
        {
            mCells[mix][source] = gain;
            if (mDriver != nullptr)
                mDriver->SetSendGain(source, mix, gain, 0);
        }
        return true;
    }
    if (method >= M_ALL_GROUP_ROUTING && method < M_MATRIX_ON)
        return AllSourcesMessage(message, method);
    if (method < M_GROUP_ROUTING || (method >= M_DCA_ASSIGN && method < M_ALL_GROUP_ROUTING))
        return PerSourceMessage(message, method);
    return PerSendMessage(message, method);
}

bool cFXMixer::PerSourceMessage(cJXNetMessage& message, UWORD method)
{
    if (method >= M_PAFL_SELECT && method < M_GROUP_ROUTING)
    {
        if (!LengthFits(mObjectName, message, LENGTH_BYTE))
            return false;
        const UWORD index = static_cast<UWORD>(method - M_PAFL_SELECT);
        SetListen(static_cast<UBYTE>(index / PAFL_BUSES), static_cast<UBYTE>(index % PAFL_BUSES),
                  UBYTEToBool(message.GetUBYTE(0)));
        return true;
    }
    if (method >= M_DCA_ASSIGN && method < M_MUTED_BY_DCA)
    {
        if (!LengthFits(mObjectName, message, LENGTH_BYTE))
            return false;
        const UWORD index = static_cast<UWORD>(method - M_DCA_ASSIGN);
        const UBYTE source = static_cast<UBYTE>(index / DCAS);
        const UBYTE dca = static_cast<UBYTE>(index % DCAS);
        const bool on = UBYTEToBool(message.GetUBYTE(0));
        SetDCAAssign(dca, source, on);
        if (mMIDIManager != nullptr)
            mMIDIManager->SendDCAAssignment(FXReturnKey(source), dca, on);
        return true;
    }
    const UWORD base = static_cast<UWORD>(M_FADER + (method - M_FADER) / SOURCES * SOURCES);
    const UBYTE s = static_cast<UBYTE>((method - M_FADER) % SOURCES);
    if (method >= M_WEDGE_MARK)
    {
        if (!LengthFits(mObjectName, message, LENGTH_BYTE))
            return false;
        const UWORD markBase = method < M_IEM_MARK ? M_WEDGE_MARK : M_IEM_MARK;
        const UBYTE source = static_cast<UBYTE>(method - markBase);
        if (markBase == M_WEDGE_MARK)
            SetWedgeMark(source, UBYTEToBool(message.GetUBYTE(0)));
        else
            SetIEMMark(source, UBYTEToBool(message.GetUBYTE(0)));
        return true;
    }
    switch (base)
    {
    case M_FADER:
    {
        if (!LengthFits(mObjectName, message, LENGTH_LEVEL))
            return false;
        SetFader(s, Level(message), LevelFade(message));
        if (mMIDIManager != nullptr)
            mMIDIManager->SendFaderLevel(FXReturnKey(s), message.GetUWORD(0));
        return true;
    }
    case M_MAIN_ROUTING:
    case M_MONO_ROUTING:
    {
        if (!LengthFits(mObjectName, message, LENGTH_BYTE))
            return false;
        const bool on = UBYTEToBool(message.GetUBYTE(0));
        if (base == M_MONO_ROUTING)
        {
            SetMonoAssign(s, on);
            return true;
        }
        SetMainAssign(s, on);
        if (mMIDIManager != nullptr)
            mMIDIManager->SendMainAssignment(FXReturnKey(s), on);
        return true;
    }
    case M_MUTE:
    {
        if (!LengthFits(mObjectName, message, LENGTH_BYTE))
            return false;
        const bool on = message.GetUBYTE(0) != 0;
        const bool changed = IsMuted(s) != on;
        SetMute(s, on);
        if (changed)
            SendMute(s);
        if (mMIDIManager != nullptr)
            mMIDIManager->SendMute(FXReturnKey(s), on);
        return true;
    }
    case M_MAIN_PAN:
    case M_SURROUND_Y:
    {
        if (!LengthFits(mObjectName, message, LENGTH_PAN))
            return false;
        const auto pan = Pan(message);
        if (base == M_MAIN_PAN)
            SetMainPan(mRecords, s, pan.first, pan.second);
        else
            SetSurroundY(mRecords, s, pan.first, pan.second);
        UpdateSourceSends(s);
        if (base == M_MAIN_PAN)
            UpdateFollowPan(s, mRecords[s].mMainPan, pan.second);
        return true;
    }
    case M_LCR_MODE:
        if (!LengthFits(mObjectName, message, LENGTH_BYTE))
            return false;
        SetLCRMode(mRecords, s, message.GetUBYTE(0));
        UpdateSourceSends(s);
        return true;
    case M_DIVERGENCE:
        if (!LengthFits(mObjectName, message, LENGTH_WORD))
            return false;
        SetDivergence(mRecords, s, static_cast<UWORD>(message.GetUWORD(0) << 8));
        UpdateSourceSends(s);
        return true;
    case M_LFE_LEVEL:
        if (!LengthFits(mObjectName, message, LENGTH_WORD))
            return false;
        SetLFELevel(s, Level(message));
        return true;
    case M_NON_LFE_LEVEL:
        if (!LengthFits(mObjectName, message, LENGTH_WORD))
            return false;
        SetNonLFELevel(s, Level(message));
        return true;
    default: return false;
    }
}

bool cFXMixer::SendPanMessage(const cJXNetMessage& message, bool matrix, UBYTE source, UBYTE mix)
{
    if (!IsFollowPanSuspended() && FollowsPan(mix))
    {
        const sPanXFade& standing = matrix ? mRecords[source].mMatrixPan[mix] : mRecords[source].mSendPan[mix];
        if (matrix)
            SendMatrixPan(source, mix, standing, 0);
        else
            SendAuxPan(source, mix, standing, 0);
        return false;
    }
    const auto pan = Pan(message);
    return matrix ? SetMatrixPan(mRecords, source, mix, pan.first, pan.second, false)
                  : SetAuxPan(mRecords, source, mix, pan.first, pan.second, false);
}

bool cFXMixer::PerSendMessage(cJXNetMessage& message, UWORD method)
{
    static const UWORD kBases[] = {M_GROUP_ROUTING, M_SEND_ON,   M_SEND_PRE,     M_SEND_LEVEL, M_SEND_PAN,
                                   M_MATRIX_ON,     M_MATRIX_PRE, M_MATRIX_LEVEL, M_MATRIX_PAN};
    UWORD base = 0;
    for (UWORD b : kBases)
        if (method >= b && method < b + SOURCES * MIXES)
            base = b;
    if (base == 0)
        return false;
    const UWORD index = static_cast<UWORD>(method - base);
    const UBYTE s = static_cast<UBYTE>(index / MIXES);
    const UBYTE m = static_cast<UBYTE>(index % MIXES);
    const bool pan = base == M_SEND_PAN || base == M_MATRIX_PAN;
    const bool level = base == M_SEND_LEVEL || base == M_MATRIX_LEVEL;
    if (!LengthFits(mObjectName, message, pan ? LENGTH_PAN : level ? LENGTH_LEVEL : LENGTH_BYTE))
        return false;
    if (pan)
        return SendPanMessage(message, base == M_MATRIX_PAN, s, m);
    if (level)
    {
        if (base == M_SEND_LEVEL)
        {
            SetAuxLevel(s, m, Level(message), LevelFade(message));
            if (mMIDIManager != nullptr)
                mMIDIManager->SendSendLevel(FXReturnKey(s), mConfiguration->GetChannelStripKeyFromMixNumber(m),
                                            message.GetUWORD(0));
        }
        else
            SetMatrixLevel(s, m, Level(message), LevelFade(message));
        return true;
    }
    const bool on = UBYTEToBool(message.GetUBYTE(0));
    switch (base)
    {
    case M_GROUP_ROUTING: SetGroupAssign(s, m, on); break;
    case M_SEND_ON: SetAuxOn(s, m, on); break;
    case M_SEND_PRE: SetAuxPre(s, m, on); break;
    case M_MATRIX_ON: SetMatrixOn(s, m, on); break;
    default: SetMatrixPre(s, m, on); break;
    }
    return true;
}

bool cFXMixer::AllSourcesMessage(cJXNetMessage& message, UWORD method)
{
    if (!LengthFits(mObjectName, message, LENGTH_BYTE))
        return false;
    const UWORD base = static_cast<UWORD>(M_ALL_GROUP_ROUTING + (method - M_ALL_GROUP_ROUTING) / MIXES * MIXES);
    const UBYTE m = static_cast<UBYTE>((method - M_ALL_GROUP_ROUTING) % MIXES);
    const bool on = UBYTEToBool(message.GetUBYTE(0));
    for (UBYTE s = 0; s < SOURCES; ++s)
    {
        const sInputAttributes& r = mRecords[s];
        switch (base)
        {
        case M_ALL_GROUP_ROUTING:
            if ((r.mGroupOn[m] != 0) == on)
                continue;
            SetGroupAssign(s, m, on);
            SendByte(M_GROUP_ROUTING, static_cast<UWORD>(MIXES * s + m), on ? 1 : 0);
            break;
        case M_ALL_SEND_ON:
            if ((r.mSendOn[m] != 0) == on)
                continue;
            SetAuxOn(s, m, on);
            SendByte(M_SEND_ON, static_cast<UWORD>(MIXES * s + m), on ? 1 : 0);
            break;
        default:
            if ((r.mSendPre[m] != 0) == on)
                continue;
            SetAuxPre(s, m, on);
            SendByte(M_SEND_PRE, static_cast<UWORD>(MIXES * s + m), on ? 1 : 0);
            break;
        }
    }
    return true;
}

// --- The MIDI manager's setters ------------------------------------------------------------------

void cFXMixer::ExternalSetFader(UBYTE source, UWORD level)
{
    if (source >= SOURCES)
        return;
    const UBYTE s = LeftOf(source);
    SetFader(s, UWORDToSWORD(level), 0);
    SendWord(M_FADER, s, level);
}

void cFXMixer::ExternalSetSendLevel(UBYTE source, UBYTE mix, UWORD level)
{
    if (source >= SOURCES || mix >= MIXES)
        return;
    const UBYTE s = LeftOf(source);
    SetAuxLevel(s, mix, UWORDToSWORD(level), 0);
    SendWord(M_SEND_LEVEL, static_cast<UWORD>(MIXES * s + mix), level);
}

void cFXMixer::ExternalSetMute(UBYTE source, bool on)
{
    if (source >= SOURCES)
        return;
    const UBYTE s = LeftOf(source);
    SetMute(s, on);
    SendMute(s);
}

void cFXMixer::ExternalSetMainAssign(UBYTE source, bool on)
{
    if (source >= SOURCES)
        return;
    const UBYTE s = LeftOf(source);
    SetMainAssign(s, on);
    SendByte(M_MAIN_ROUTING, s, on ? 1 : 0);
}

void cFXMixer::ExternalSetDCAAssign(UBYTE dca, UBYTE source, bool on)
{
    if (source >= SOURCES || dca >= DCAS)
        return;
    SetDCAAssign(dca, source, on);
    SendByte(M_DCA_ASSIGN, static_cast<UWORD>(DCAS * source + dca), on ? 1 : 0);
}

// --- Sync-up and the full send -----------------------------------------------------------------------

void cFXMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    const UWORD method = sourceMethod;
    auto word = [&](UWORD value) { SendReplyUWORD(connectionId, handle, destinationMethod, value); };
    auto byte = [&](bool value) { SendReplyUBYTE(connectionId, handle, destinationMethod, value ? 1 : 0); };
    if (method < PARAMETER_BASE || method >= M_END)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    auto perSend = [&](UWORD base, UBYTE& s, UBYTE& m) {
        if (method < base || method >= base + SOURCES * MIXES)
            return false;
        s = static_cast<UBYTE>((method - base) / MIXES);
        m = static_cast<UBYTE>((method - base) % MIXES);
        return true;
    };
    UBYTE s = 0;
    UBYTE m = 0;
    if (perSend(M_CELL, s, m))
        return word(SWORDToUWORD(GetCell(s, m)));
    if (perSend(M_GROUP_ROUTING, s, m))
        return byte(mRecords[s].mGroupOn[m] != 0);
    if (perSend(M_SEND_ON, s, m))
        return byte(mRecords[s].mSendOn[m] != 0);
    if (perSend(M_SEND_PRE, s, m))
        return byte(mRecords[s].mSendPre[m] != 0);
    if (perSend(M_SEND_LEVEL, s, m))
        return word(SWORDToUWORD(mRecords[s].mSendLevel[m].mCurrent));
    if (perSend(M_SEND_PAN, s, m))
        return word(Position(mRecords[s].mSendPan[m].mCurrent));
    if (perSend(M_MATRIX_ON, s, m))
        return byte(mRecords[s].mMatrixOn[m] != 0);
    if (perSend(M_MATRIX_PRE, s, m))
        return byte(mRecords[s].mMatrixPre[m] != 0);
    if (perSend(M_MATRIX_LEVEL, s, m))
        return word(SWORDToUWORD(mRecords[s].mMatrixLevel[m].mCurrent));
    if (perSend(M_MATRIX_PAN, s, m))
        return word(Position(mRecords[s].mMatrixPan[m].mCurrent));
    if (method >= M_PAFL_SELECT && method < M_GROUP_ROUTING)
    {
        const UWORD index = static_cast<UWORD>(method - M_PAFL_SELECT);
        return byte(mRecords[index / PAFL_BUSES].mPAFLSelect[index % PAFL_BUSES] != 0);
    }
    if (method >= M_DCA_ASSIGN && method < M_MUTED_BY_DCA)
    {
        const UWORD index = static_cast<UWORD>(method - M_DCA_ASSIGN);
        return byte(mRecords[index / DCAS].mDCAAssign[index % DCAS] != 0);
    }
    if (method >= M_ALL_GROUP_ROUTING && method < M_MATRIX_ON)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    const UWORD base = static_cast<UWORD>(M_FADER + (method - M_FADER) / SOURCES * SOURCES);
    s = static_cast<UBYTE>((method - M_FADER) % SOURCES);
    const sInputAttributes& r = mRecords[s];
    switch (base)
    {
    case M_FADER: return word(SWORDToUWORD(r.mFader.mCurrent));
    case M_MAIN_ROUTING: return byte(r.mMainOn != 0);
    case M_MONO_ROUTING: return byte(r.mMonoOn != 0);
    case M_MUTE: return byte(IsMuted(s));
    case M_MAIN_PAN: return word(Position(r.mMainPan.mCurrent));
    case M_SURROUND_Y: return word(Position(r.mSurroundY.mCurrent));
    case M_LCR_MODE: return SendReplyUBYTE(connectionId, handle, destinationMethod, static_cast<UBYTE>(r.mLCRMode));
    case M_DIVERGENCE: return word(Position(r.mDivergence));
    case M_LFE_LEVEL: return word(SWORDToUWORD(r.mLFELevel));
    case M_NON_LFE_LEVEL: return word(SWORDToUWORD(r.mNonLFELevel));
    case M_MUTED_BY_DCA: return byte(IsSourceMutedByDCA(s));
    case M_WEDGE_MARK: return byte(r.mWedgeMark != 0);
    case M_IEM_MARK: return byte(r.mIEMMark != 0);
    default: cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod); return;
    }
}

void cFXMixer::SendAllParameters()
{
    for (UBYTE s = 0; s < SOURCES; s += 2)
    {
        const sInputAttributes& r = mRecords[s];
        SendWord(M_FADER, s, SWORDToUWORD(r.mFader.mCurrent));
        SendByte(M_MAIN_ROUTING, s, r.mMainOn != 0 ? 1 : 0);
        SendByte(M_MONO_ROUTING, s, r.mMonoOn != 0 ? 1 : 0);
        SendByte(M_MUTE, s, IsMuted(s) ? 1 : 0);
        SendByte(M_MUTED_BY_DCA, s, IsSourceMutedByDCA(s) ? 1 : 0);
        SendWord(M_MAIN_PAN, s, Position(r.mMainPan.mCurrent));
        SendWord(M_SURROUND_Y, s, Position(r.mSurroundY.mCurrent));
        SendWord(M_DIVERGENCE, s, Position(r.mDivergence));
        for (UBYTE k = 0; k < PAFL_BUSES; ++k)
            SendByte(M_PAFL_SELECT, static_cast<UWORD>(PAFL_BUSES * s + k), r.mPAFLSelect[k] != 0 ? 1 : 0);
        for (UBYTE m = 0; m < MIXES; ++m)
        {
            const UWORD cell = static_cast<UWORD>(MIXES * s + m);
            SendByte(M_GROUP_ROUTING, cell, r.mGroupOn[m] != 0 ? 1 : 0);
            SendByte(M_SEND_ON, cell, r.mSendOn[m] != 0 ? 1 : 0);
            SendByte(M_SEND_PRE, cell, r.mSendPre[m] != 0 ? 1 : 0);
            SendWord(M_SEND_LEVEL, cell, SWORDToUWORD(r.mSendLevel[m].mCurrent));
            SendWord(M_SEND_PAN, cell, Position(r.mSendPan[m].mCurrent));
        }
        for (UBYTE d = 0; d < DCAS; ++d)
            SendByte(M_DCA_ASSIGN, static_cast<UWORD>(DCAS * s + d), r.mDCAAssign[d] != 0 ? 1 : 0);
    }
}
