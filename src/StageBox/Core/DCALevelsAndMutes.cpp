#include "StageBox/Core/DCALevelsAndMutes.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/ChannelStripKey.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/SceneManager.h"
#include "StageBox/Core/FXSendMixer.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MonitorMixer.h"
#include "StageBox/Core/Mixing/Mixer.h"
#include "StageBox/Core/Mixing/RelativeLevel.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"
#include "StageBox/Core/StageBoxMIDIManager.h"

#include <cstring>

namespace
{
constexpr UWORD kZeroDB = 0x8000;
constexpr SWORD kOff = -32767;
constexpr UBYTE kTickDivider = 4;
} // namespace

cDCALevelsAndMutes::cDCALevelsAndMutes(cNonVolatileStorageManager* storage, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters, const sMixerConfigurationSettings& mixerConfiguration)
    : cInformingObject<cNetObject>("DCA Levels and Mutes", NUMBER_OF_PARAMETERS)
    , mStorage(storage)
    , mEffectiveSafes(effectiveSafes)
    , mUpdateFilters(updateFilters)
    , mMixerConfiguration(&mixerConfiguration)
    , mBlock(storage, "DCA Levels and Mutes")
{
    mStored = mBlock.Take<sStored>();
    mBlock.Close();
    if (!mBlock.Validate(START_GUARD, END_GUARD))
    {
        std::memset(mStored, 0, sizeof(sStored));
        for (UBYTE n = 25; n < DCAS; ++n)
            mStored->mDCAs[n].mFaderToZero = 1;
        for (UBYTE p = 0; p < PAFL_BUSES; ++p)
            mStored->mOutputAFL[p] = 1;
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    // A fade stored mid-way resumes rather than sticking where it was.
    for (const sDCAAttributes& r : mStored->mDCAs)
        if (r.mLevel.IsFading())
            mFadesActive = true;
}

cDCALevelsAndMutes::~cDCALevelsAndMutes()
{
    UnregisterNetworkObject();
}

UBYTE cDCALevelsAndMutes::GetNumberOfPAFLBuses() const
{
    return mMixerConfiguration->mPAFLs < PAFL_BUSES ? mMixerConfiguration->mPAFLs : PAFL_BUSES;
}

void cDCALevelsAndMutes::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    switch (method)
    {
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(mStored->mDCAs, message);
        return;
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(mStored->mDCAs, message, false, true, 0);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(mStored->mDCAs, message, false, false, 0);
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        AbsoluteUpdate(message);
        return;
    case M_ALL_RELATIVE_UPDATE_CURRENT_STORE:
        RelativeUpdate(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        mTracking = message.GetUBYTE(0) != 0;
        std::memset(mTrackingRecords, 0, sizeof mTrackingRecords);
        return;
    default:
        break;
    }
    if (method < M_LEVEL || method >= M_END || (method >= M_PAFL_ACTIVE && method < M_PAFL_ACTIVE + PAFL_BUSES))
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (method < M_MUTE)
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return;
        SetDCALevel(message, static_cast<UBYTE>(method - M_LEVEL));
        return;
    }
    // The clear command carries any value, perhaps none.
    if (method >= M_PAFL_CLEAR && method < M_PAFL_CLEAR + PAFL_BUSES)
    {
        const UBYTE p = static_cast<UBYTE>(method - M_PAFL_CLEAR);
        ClearPAFLBus(p);
        UpdatePAFLState(p);
        PassOn(message);
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    const bool on = UBYTEToBool(message.GetUBYTE(0));
    if (method < M_LISTEN)
        SetDCAMute(static_cast<UBYTE>(method - M_MUTE), on);
    else if (method < M_ADDITIVE)
    {
        const UWORD i = static_cast<UWORD>(method - M_LISTEN);
        SetDCAListen(static_cast<UBYTE>(i / PAFL_BUSES), static_cast<UBYTE>(i % PAFL_BUSES), on);
    }
    else if (method < M_PAFL_ACTIVE)
        mStored->mAdditive[method - M_ADDITIVE] = on ? 1 : 0;
    else if (method >= M_INPUT_AFL && method < M_OUTPUT_AFL)
        SetPAFLInputAFL(static_cast<UBYTE>(method - M_INPUT_AFL), on);
    else if (method >= M_OUTPUT_AFL && method < M_FADER_TO_ZERO)
        SetPAFLOutputAFL(static_cast<UBYTE>(method - M_OUTPUT_AFL), on);
    else
        SetFaderToZero(static_cast<UBYTE>(method - M_FADER_TO_ZERO), on);
    PassOn(message);
}

void cDCALevelsAndMutes::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    const UWORD m = sourceMethod;
    if (m < M_LEVEL || m >= M_END || (m >= M_PAFL_CLEAR && m < M_PAFL_CLEAR + PAFL_BUSES))
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    if (m < M_MUTE)
    {
        SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(mStored->mDCAs[m - M_LEVEL].mLevel.mCurrent));
        return;
    }
    UBYTE value = 0;
    if (m < M_LISTEN)
        value = mStored->mDCAs[m - M_MUTE].mMute;
    else if (m < M_ADDITIVE)
        value = mStored->mDCAs[(m - M_LISTEN) / PAFL_BUSES].mListen[(m - M_LISTEN) % PAFL_BUSES];
    else if (m < M_PAFL_ACTIVE)
        value = mStored->mAdditive[m - M_ADDITIVE];
    else if (m < M_PAFL_CLEAR)
        value = mInputListenActive[m - M_PAFL_ACTIVE] ? 1 : (mOutputListenActive[m - M_PAFL_ACTIVE] ? 1 : 0);
    else if (m < M_OUTPUT_AFL)
        value = mStored->mInputAFL[m - M_INPUT_AFL];
    else if (m < M_FADER_TO_ZERO)
        value = mStored->mOutputAFL[m - M_OUTPUT_AFL];
    else
        value = mStored->mDCAs[m - M_FADER_TO_ZERO].mFaderToZero;
    SendReplyUBYTE(connectionId, handle, destinationMethod, value);
}

void cDCALevelsAndMutes::LevelToMixers(UBYTE dca, GAIN level)
{
    if (mInputMixer != nullptr)
        mInputMixer->SetDCALevel(dca, level);
    if (mFXMixer != nullptr)
        mFXMixer->SetDCALevel(dca, level);
    if (mFXSendMixer != nullptr)
        mFXSendMixer->SetDCALevel(dca, level);
    if (mMixMixer != nullptr)
        mMixMixer->SetDCALevel(dca, level);
}

void cDCALevelsAndMutes::MuteToMixers(UBYTE dca, bool on)
{
    if (mInputMixer != nullptr)
        mInputMixer->SetDCAMute(dca, on);
    if (mFXMixer != nullptr)
        mFXMixer->SetDCAMute(dca, on);
    if (mFXSendMixer != nullptr)
        mFXSendMixer->SetDCAMute(dca, on);
    if (mMixMixer != nullptr)
        mMixMixer->SetDCAMute(dca, on);
}

void cDCALevelsAndMutes::ListenToMixers(UBYTE dca, UBYTE bus, bool on)
{
    if (mInputMixer != nullptr)
        mInputMixer->SetDCAListen(dca, bus, on);
    if (mFXMixer != nullptr)
        mFXMixer->SetDCAListen(dca, bus, on);
    if (mFXSendMixer != nullptr)
        mFXSendMixer->SetDCAListen(dca, bus, on);
    if (mMixMixer != nullptr)
        mMixMixer->SetDCAPAFLSelect(dca, bus, on);
}

void cDCALevelsAndMutes::LevelToMIDI(UBYTE dca, UWORD value)
{
    if (mMIDIManager != nullptr)
        mMIDIManager->SendFaderLevel(sChannelStripKey(CHANNEL_STRIP_DCA, dca), value);
}

void cDCALevelsAndMutes::MuteToMIDI(UBYTE dca, bool on)
{
    if (mMIDIManager != nullptr)
        mMIDIManager->SendMute(sChannelStripKey(CHANNEL_STRIP_DCA, dca), on);
}

void cDCALevelsAndMutes::BusListenChanged(UBYTE bus)
{
    if (mMonitorMixer != nullptr)
        mMonitorMixer->BusListenChanged(bus);
}

void cDCALevelsAndMutes::SetDCALevel(cJXNetMessage& message, UBYTE dca)
{
    const UWORD value = message.GetUWORD(0);
    // A fade length that is cut short is no fade length.
    const UWORD fade = message.mLength >= 4 ? message.GetUWORD(2) : 0;
    sDCAAttributes& r = mStored->mDCAs[dca];
    if (r.mFaderToZero != 0)
    {
        // The fader is pushed back to 0 dB.
        if (value != kZeroDB)
            InformUWORD(static_cast<UWORD>(M_LEVEL + dca), kZeroDB);
        return;
    }
    r.mLevel.SetTarget(UWORDToSWORD(value), fade);
    mTrackingRecords[dca].mLevel = 1;
    LevelToMixers(dca, r.mLevel.mCurrent);
    LevelToMIDI(dca, value);
    if (fade != 0)
        mFadesActive = true;
    PassOn(message);
}

void cDCALevelsAndMutes::SetDCAMute(UBYTE dca, bool on)
{
    mStored->mDCAs[dca].mMute = on ? 1 : 0;
    mTrackingRecords[dca].mMute = 1;
    MuteToMixers(dca, on);
    MuteToMIDI(dca, on);
}

void cDCALevelsAndMutes::SetFaderToZero(UBYTE dca, bool on)
{
    sDCAAttributes& r = mStored->mDCAs[dca];
    r.mFaderToZero = on ? 1 : 0;
    if (!on || r.mLevel.mCurrent == 0)
        return;
    r.mLevel.mCurrent = 0;
    r.mLevel.mTarget = 0;
    LevelToMixers(dca, 0);
    LevelToMIDI(dca, kZeroDB);
    InformUWORD(static_cast<UWORD>(M_LEVEL + dca), kZeroDB);
}

void cDCALevelsAndMutes::SetLevelFromMIDI(UBYTE dca, UWORD value)
{
    if (dca >= DCAS || mStored->mDCAs[dca].mFaderToZero != 0)
        return;
    sGainXFade& level = mStored->mDCAs[dca].mLevel;
    level.mCurrent = level.mTarget = UWORDToSWORD(value);
    LevelToMixers(dca, level.mCurrent);
    InformUWORD(static_cast<UWORD>(M_LEVEL + dca), value);
}

void cDCALevelsAndMutes::SetMuteFromMIDI(UBYTE dca, bool on)
{
    if (dca >= DCAS)
        return;
    mStored->mDCAs[dca].mMute = on ? 1 : 0;
    MuteToMixers(dca, on);
    InformUBYTE(static_cast<UWORD>(M_MUTE + dca), on ? 1 : 0);
}

void cDCALevelsAndMutes::SetDCAListen(UBYTE dca, UBYTE bus, bool on)
{
    sDCAAttributes& r = mStored->mDCAs[dca];
    if (bus >= GetNumberOfPAFLBuses() || UBYTEToBool(r.mListen[bus]) == on)
        return;
    bool inputSide = false;
    if (mInputMixer != nullptr && mInputMixer->IsDCAUsed(dca))
        inputSide = true;
    else if (mFXMixer != nullptr && mFXMixer->IsDCAUsed(dca))
        inputSide = true;
    else if (mMixMixer != nullptr && mMixMixer->IsAnyMixAssignedBelowFirstAux(dca) != 0)
        inputSide = true;
    if (on)
        PAFLSelected(inputSide, bus);
    r.mListen[bus] = on ? 1 : 0;
    ListenToMixers(dca, bus, on);
    UpdatePAFLState(bus);
}

void cDCALevelsAndMutes::PAFLSelected(bool inputSide, UBYTE bus)
{
    if (bus >= PAFL_BUSES)
        return;
    if (inputSide && !mOutputsHeld[bus])
    {
        mOutputsHeld[bus] = true;
        if (mMixMixer != nullptr)
            mMixMixer->HoldPAFLSelects(bus);
        if (mFXSendMixer != nullptr)
            mFXSendMixer->HoldBusListens(bus);
    }
    // In additive mode listens add up on the bus instead of replacing each other.
    if (mStored->mAdditive[bus] == 0)
        ClearPAFLBus(bus);
}

void cDCALevelsAndMutes::ClearOutputsHeld(UBYTE bus)
{
    if (bus < PAFL_BUSES)
        mOutputsHeld[bus] = false;
}

void cDCALevelsAndMutes::ForwardMonitorListenMarks(UBYTE wedge, UBYTE iem)
{
    if (mMonitorMixer != nullptr)
        mMonitorMixer->FollowListen(wedge != 0, iem != 0);
}

void cDCALevelsAndMutes::ClearPAFLBus(UBYTE bus)
{
    for (UBYTE n = 0; n < DCAS; ++n)
        if (mStored->mDCAs[n].mListen[bus] != 0)
        {
            mStored->mDCAs[n].mListen[bus] = 0;
            InformUBYTE(static_cast<UWORD>(M_LISTEN + PAFL_BUSES * n + bus), 0);
        }
    if (mInputMixer != nullptr)
        mInputMixer->ClearListens(bus, false);
    if (mFXMixer != nullptr)
        mFXMixer->ClearListens(bus, false);
    if (mFXSendMixer != nullptr)
        mFXSendMixer->ClearBusListens(bus, false);
    if (mMixMixer != nullptr)
        mMixMixer->ClearPAFLSelects(bus, false);
}

void cDCALevelsAndMutes::UpdatePAFLState(UBYTE p)
{
    if (p >= PAFL_BUSES)
        return;
    bool input = mInputMixer != nullptr && mInputMixer->IsListenActive(p);
    if (!input)
        input = mFXMixer != nullptr && mFXMixer->IsListenActive(p);
    if (!input)
        input = mMixMixer != nullptr && mMixMixer->IsAnyMixSelectedBelowFirstAux(p) != 0;
    mInputListenActive[p] = input;
    if (!input && mOutputsHeld[p])
    {
        if (mMixMixer != nullptr)
            mMixMixer->RestoreHeldPAFLSelects(p);
        if (mFXSendMixer != nullptr)
            mFXSendMixer->RestoreBusListens(p);
        mOutputsHeld[p] = false;
    }
    bool output = mMixMixer != nullptr && mMixMixer->IsAnyMixSelectedFromFirstAux(p) != 0;
    if (!output)
        output = mFXSendMixer != nullptr && mFXSendMixer->IsBusListened(p);
    mOutputListenActive[p] = output;
    InformUBYTE(static_cast<UWORD>(M_PAFL_ACTIVE + p), input ? 1 : (output ? 1 : 0));
    bool dcaSelected = false;
    for (const sDCAAttributes& r : mStored->mDCAs)
        if (r.mListen[p] != 0)
            dcaSelected = true;
    // An idle bus carries the mains.
    const bool carries = !input && !dcaSelected && !output;
    if (mMixMixer != nullptr)
        mMixMixer->SetPAFLCarriesMains(p, carries);
    BusListenChanged(p);
    mListenUsed = true;
}

void cDCALevelsAndMutes::UpdateAllPAFLStates()
{
    for (UBYTE p = 0; p < GetNumberOfPAFLBuses(); ++p)
        UpdatePAFLState(p);
}

bool cDCALevelsAndMutes::IsPFLActive(UBYTE bus) const
{
    if (bus >= PAFL_BUSES)
        return false;
    return (mInputListenActive[bus] && mStored->mInputAFL[bus] == 0)
           || (mOutputListenActive[bus] && mStored->mOutputAFL[bus] == 0);
}

void cDCALevelsAndMutes::SetPAFLInputAFL(UBYTE bus, bool on)
{
    mStored->mInputAFL[bus] = on ? 1 : 0;
    if (bus >= GetNumberOfPAFLBuses())
        return;
    if (mInputMixer != nullptr)
        mInputMixer->SetPAFLInputAFL(on, bus);
    if (mMixMixer != nullptr)
        mMixMixer->SetPAFLGroupsAFL(on, bus);
    if (mFXMixer != nullptr)
        mFXMixer->SetPAFLInputAFL(on, bus);
    BusListenChanged(bus);
}

void cDCALevelsAndMutes::SetPAFLOutputAFL(UBYTE bus, bool on)
{
    mStored->mOutputAFL[bus] = on ? 1 : 0;
    if (bus >= GetNumberOfPAFLBuses())
        return;
    if (mFXSendMixer != nullptr)
        mFXSendMixer->SetAFL(on, bus);
    if (mMixMixer != nullptr)
        mMixMixer->SetPAFLMixesAFL(on, bus);
    BusListenChanged(bus);
}

void cDCALevelsAndMutes::PushStateToMixers()
{
    const UBYTE buses = GetNumberOfPAFLBuses();
    for (UBYTE n = 0; n < DCAS; ++n)
    {
        const sDCAAttributes& r = mStored->mDCAs[n];
        LevelToMixers(n, r.mLevel.mCurrent);
        MuteToMixers(n, r.mMute != 0);
        for (UBYTE p = 0; p < buses; ++p)
            ListenToMixers(n, p, r.mListen[p] != 0);
    }
    for (UBYTE p = 0; p < buses; ++p)
    {
        const bool inputAFL = mStored->mInputAFL[p] != 0;
        const bool outputAFL = mStored->mOutputAFL[p] != 0;
        if (mInputMixer != nullptr)
            mInputMixer->SetPAFLInputAFL(inputAFL, p);
        if (mMixMixer != nullptr)
        {
            mMixMixer->SetPAFLGroupsAFL(inputAFL, p);
            mMixMixer->SetPAFLMixesAFL(outputAFL, p);
        }
        if (mFXMixer != nullptr)
            mFXMixer->SetPAFLInputAFL(inputAFL, p);
        if (mFXSendMixer != nullptr)
            mFXSendMixer->SetAFL(outputAFL, p);
    }
    for (UBYTE p = 0; p < buses; ++p)
        UpdatePAFLState(p);
}

void cDCALevelsAndMutes::ResetPAFL(bool suspended)
{
    if (suspended)
    {
        mListenUsed = false;
        return;
    }
    if (!mListenUsed)
        return;
    for (UBYTE p = 0; p < PAFL_BUSES; ++p)
    {
        mOutputsHeld[p] = false;
        const bool wasAdditive = mStored->mAdditive[p] != 0;
        mStored->mAdditive[p] = 0;
        // Screens must not keep showing a mode that is now off.
        if (wasAdditive)
            InformUBYTE(static_cast<UWORD>(M_ADDITIVE + p), 0);
        mInputListenActive[p] = false;
        mOutputListenActive[p] = false;
        for (UBYTE n = 0; n < DCAS; ++n)
        {
            mStored->mDCAs[n].mListen[p] = 0;
            InformUBYTE(static_cast<UWORD>(M_LISTEN + PAFL_BUSES * n + p), 0);
        }
        if (mInputMixer != nullptr)
            mInputMixer->ClearListens(p, true);
        if (mFXMixer != nullptr)
            mFXMixer->ClearListens(p, true);
        if (mFXSendMixer != nullptr)
            mFXSendMixer->ClearBusListens(p, true);
        if (mMixMixer != nullptr)
            mMixMixer->ClearPAFLSelects(p, true);
        InformUBYTE(static_cast<UWORD>(M_PAFL_ACTIVE + p), 0);
        BusListenChanged(p);
    }
    if (mMixMixer != nullptr)
        mMixMixer->RequestPAFLReset();
}

void cDCALevelsAndMutes::ActionTick()
{
    if (!mFadesActive || mLinked)
        return;
    if (mTickCountdown > 1)
    {
        --mTickCountdown;
        return;
    }
    mTickCountdown = kTickDivider;
    bool stepped = false;
    for (UBYTE n = 0; n < DCAS; ++n)
    {
        sGainXFade& level = mStored->mDCAs[n].mLevel;
        if (!level.IsFading())
            continue;
        level.Step();
        LevelToMixers(n, level.mCurrent);
        stepped = true;
    }
    mFadesActive = stepped;
}

const sDCASafes* cDCALevelsAndMutes::FilterRecord(UBYTE dca, bool scratch) const
{
    const cStageBoxSceneSafesOrRecallFilter* block = mEffectiveSafes;
    if (scratch)
    {
        if (mTracking)
            return &mTrackingRecords[dca];
        block = mUpdateFilters;
    }
    if (block == nullptr)
        return nullptr;
    return reinterpret_cast<const sDCASafes*>(block->GetData() + cStageBoxSceneSafesOrRecallFilter::DCAS_OFFSET
                                              + dca * sizeof(sDCASafes));
}

bool cDCALevelsAndMutes::AnyTrackedChange() const
{
    for (const sDCASafes& r : mTrackingRecords)
        if (r.mLevel != 0 || r.mMute != 0 || r.mNameColour != 0)
            return true;
    return false;
}

int cDCALevelsAndMutes::SetStatus(sDCAAttributes* records, cJXNetMessage& message, bool scratch, bool ignoreFilter,
                                  int offset)
{
    if (offset + 1 > message.mLength)
    {
        LogError(JX_HERE, "%s: status too short (%d bytes)", mObjectName, message.mLength - offset);
        return 0;
    }
    const UBYTE version = message.GetUBYTE(static_cast<UWORD>(offset));
    if (version != STATUS_VERSION)
    {
        LogError(JX_HERE, "Version number mismatch, Version  = %d", version);
        return 0;
    }
    // Counted before anything is applied.
    if (offset + STATUS_LENGTH > message.mLength)
    {
        LogError(JX_HERE, "%s: status too short (%d bytes)", mObjectName, message.mLength - offset);
        return 0;
    }
    if (scratch)
        cSceneManager::mCrossfadeTicks = 0;
    const UWORD fade = cSceneManager::mCrossfadeTicks;
    for (UBYTE n = 0; n < DCAS; ++n)
    {
        sDCAAttributes& r = records[n];
        const sDCASafes* f = FilterRecord(n, scratch);
        const bool takeMute = ignoreFilter || f == nullptr || f->mMute == 0;
        const bool takeLevel = ignoreFilter || f == nullptr || f->mLevel == 0;
        const int at = offset + 1 + 4 * n;
        const UBYTE mute = UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(at))) ? 1 : 0;
        const UBYTE toZero = UBYTEToBool(message.GetUBYTE(static_cast<UWORD>(at + 1))) ? 1 : 0;
        const GAIN level = static_cast<GAIN>(message.GetUWORD(static_cast<UWORD>(at + 2)));
        if (takeMute && mute != r.mMute)
        {
            r.mMute = mute;
            if (!scratch)
            {
                MuteToMixers(n, mute != 0);
                InformUBYTE(static_cast<UWORD>(M_MUTE + n), mute);
            }
        }
        if (takeLevel && toZero != r.mFaderToZero)
        {
            r.mFaderToZero = toZero;
            if (!scratch)
                InformUBYTE(static_cast<UWORD>(M_FADER_TO_ZERO + n), toZero);
        }
        if (takeLevel && level != r.mLevel.mTarget)
        {
            r.mLevel.SetTarget(level, fade);
            if (fade > 0)
                mFadesActive = true;
            else if (!scratch)
                LevelToMixers(n, level);
            if (!scratch)
            {
                cJXNetMessage& out = StartInform(static_cast<UWORD>(M_LEVEL + n), 4);
                out.SetUWORD(SWORDToUWORD(level), 0);
                out.SetUWORD(fade, 2);
                SendInform();
            }
        }
    }
    return offset + STATUS_LENGTH;
}

void cDCALevelsAndMutes::GetStatus(const sDCAAttributes* records, const cJXNetMessage& request)
{
    cJXNetMessage& reply = PrepareReply(mOutgoing, request.mConnectionId, request.mSource, M_REPLY_OK, STATUS_LENGTH);
    reply.SetUBYTE(STATUS_VERSION, 0);
    for (UBYTE n = 0; n < DCAS; ++n)
    {
        const UWORD at = static_cast<UWORD>(1 + 4 * n);
        reply.SetUBYTE(records[n].mMute, at);
        reply.SetUBYTE(records[n].mFaderToZero, static_cast<UWORD>(at + 1));
        reply.SetUWORD(static_cast<UWORD>(records[n].mLevel.mCurrent), static_cast<UWORD>(at + 2));
    }
    Send(reply);
}

void cDCALevelsAndMutes::AbsoluteUpdate(cJXNetMessage& message)
{
    if (mTracking && !AnyTrackedChange())
    {
        SendNotice(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    }
    sDCAAttributes copy[DCAS];
    std::memcpy(copy, mStored->mDCAs, sizeof copy);
    if (SetStatus(copy, message, true, false, 0) != 0)
        GetStatus(copy, message);
}

void cDCALevelsAndMutes::RelativeUpdate(cJXNetMessage& message)
{
    if (mTracking && !AnyTrackedChange())
    {
        SendNotice(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    }
    sDCAAttributes reference[DCAS];
    sDCAAttributes stored[DCAS];
    sDCAAttributes result[DCAS];
    std::memset(reference, 0, sizeof reference);
    std::memset(stored, 0, sizeof stored);
    std::memcpy(result, mStored->mDCAs, sizeof result);
    const int second = SetStatus(reference, message, true, true, 0);
    if (second == 0 || SetStatus(stored, message, true, true, second) == 0)
        return;
    SetStatus(result, message, true, false, second);
    for (UBYTE n = 0; n < DCAS; ++n)
    {
        const sDCASafes* f = FilterRecord(n, true);
        if (f == nullptr || f->mLevel == 0)
            continue;
        const SWORD level = static_cast<SWORD>(
            RelativeLevel(stored[n].mLevel.mTarget, mStored->mDCAs[n].mLevel.mCurrent, reference[n].mLevel.mTarget));
        result[n].mLevel.mCurrent = result[n].mLevel.mTarget = level;
    }
    GetStatus(result, message);
}
