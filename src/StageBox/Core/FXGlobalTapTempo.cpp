#include "StageBox/Core/FXGlobalTapTempo.h"

#include "AES-Standards/Convert.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "KQXCommon/FXTapUtility.h"
#include "StageBox/Core/DSPM5637x.h"

#include <cstring>

namespace
{
constexpr UWORD kStartMarker = 0x4261;
constexpr UWORD kEndMarker = 0x6529;

UWORD ClampTapTime(UWORD value)
{
    if (value < cFXTapUtility::GetGlobalTapTimeMinimum())
        return cFXTapUtility::GetGlobalTapTimeMinimum();
    if (value > cFXTapUtility::GetGlobalTapTimeMaximum())
        return cFXTapUtility::GetGlobalTapTimeMaximum();
    return value;
}
} // namespace

cFXGlobalTapTempo::cFXGlobalTapTempo(cDSPM5637x* dsp, const char* name, cNonVolatileStorageManager* storage)
    : cNetObject(name, NUMBER_OF_PARAMETERS)
    , mDsp(dsp)
    , mName(name != nullptr ? name : "")
    , mStorage(storage)
{
    if (storage != nullptr)
    {
        mStartMarker = static_cast<UWORD*>(storage->AllocateBBSRAM(sizeof(UWORD), "FX Global Tap Tempo marker"));
        mTapTime = static_cast<UWORD*>(storage->AllocateBBSRAM(sizeof(UWORD), "FX Global Tap Tempo time"));
        mTapFlag = static_cast<UBYTE*>(storage->AllocateBBSRAM(sizeof(UBYTE), "FX Global Tap Tempo flag"));
        mEndMarker = static_cast<UWORD*>(storage->AllocateBBSRAM(sizeof(UWORD), "FX Global Tap Tempo marker"));
    }
    if (mStartMarker == nullptr || mTapTime == nullptr || mTapFlag == nullptr || mEndMarker == nullptr)
    {
        // Without parameter memory the object still works; it starts from the defaults every time.
        mStartMarker = reinterpret_cast<UWORD*>(&mFallback[0]);
        mTapTime = reinterpret_cast<UWORD*>(&mFallback[2]);
        mTapFlag = &mFallback[4];
        mEndMarker = reinterpret_cast<UWORD*>(&mFallback[6]);
        storage = nullptr;
    }
    UWORD start = 0;
    UWORD end = 0;
    std::memcpy(&start, mStartMarker, sizeof start);
    std::memcpy(&end, mEndMarker, sizeof end);
    const bool valid = storage != nullptr ? storage->ValidateBBSRAMBlock(mStartMarker, kStartMarker, mEndMarker, kEndMarker)
                                          : (start == kStartMarker && end == kEndMarker);
    if (!valid)
    {
        StoreTapTime(DEFAULT_TAP_TIME);
        StoreFlag(false);
        std::memcpy(mStartMarker, &kStartMarker, sizeof kStartMarker);
        std::memcpy(mEndMarker, &kEndMarker, sizeof kEndMarker);
    }
    // A stored time from older memory may lie outside today's range.
    StoreTapTime(ClampTapTime(GetGlobalTapTime()));
    WriteDSPWords();
    mTrackingChanges = 0;
    mChangedSinceTracking = 0;
}

cFXGlobalTapTempo::~cFXGlobalTapTempo()
{
    UnregisterNetworkObject();
}

UWORD cFXGlobalTapTempo::GetGlobalTapTime() const
{
    UWORD value = 0;
    std::memcpy(&value, mTapTime, sizeof value);
    return value;
}

bool cFXGlobalTapTempo::GetGlobalTapFlag() const
{
    return *mTapFlag != 0;
}

void cFXGlobalTapTempo::StoreTapTime(UWORD value)
{
    std::memcpy(mTapTime, &value, sizeof value);
}

void cFXGlobalTapTempo::StoreFlag(bool flag)
{
    *mTapFlag = BoolToUBYTE(flag);
}

void cFXGlobalTapTempo::WriteDSPWords()
{
    if (mDsp == nullptr)
        return;
    // The monitor DSP counts in 96 kHz samples.
    const ULONG samples = 2u * static_cast<ULONG>(GetGlobalTapTime()) * 48u;
    mDsp->WriteULONGYMem(DSP_TAP_ADDRESS_A, samples);
    mDsp->WriteULONGYMem(DSP_TAP_ADDRESS_B, samples);
}

void cFXGlobalTapTempo::InformTapTime()
{
    cJXNetMessage message(2);
    message.mConnectionId = 0xFFFF;
    message.mSource = 0xFFFF;
    message.mMethod = TAP_TIME;
    message.SetUWORD(GetGlobalTapTime(), 0);
    SendToInformList(message);
}

void cFXGlobalTapTempo::InformFlag()
{
    cJXNetMessage message(1);
    message.mConnectionId = 0xFFFF;
    message.mSource = 0xFFFF;
    message.mMethod = TAP_FLAG;
    message.SetUBYTE(BoolToUBYTE(GetGlobalTapFlag()), 0);
    SendToInformList(message);
}

void cFXGlobalTapTempo::EntrypointMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        break;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (mSafe == 0)
            SetStatus(message);
        break;
    case M_ALL_GET_CURRENT_STORE:
        SendStatus(message, M_REPLY_OK);
        break;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        if (mTrackingChanges == 0 || mChangedSinceTracking != 0)
            SendStatus(message, M_REPLY_OK);
        else
        {
            mReplyMessage.SetLength(0);
            mReplyMessage.mConnectionId = message.mConnectionId;
            mReplyMessage.mDestination = message.mSource;
            mReplyMessage.mMethod = M_REPLY_FAIL;
            Send(mReplyMessage);
        }
        break;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "FX Global Tap Tempo tracking message too short");
            break;
        }
        mTrackingChanges = message.GetUBYTE(0) != 0 ? 1 : 0;
        mChangedSinceTracking = 0;
        break;
    case TAP_TIME:
        if (message.mLength < 2)
        {
            LogError(JX_HERE, "FX Global Tap Tempo time message too short");
            break;
        }
        SetTapTime(&message, message.GetUWORD(0));
        break;
    case TAP_FLAG:
        if (message.mLength < 1)
        {
            LogError(JX_HERE, "FX Global Tap Tempo flag message too short");
            break;
        }
        mChangedSinceTracking = 1;
        StoreFlag(UBYTEToBool(message.GetUBYTE(0)));
        SendToInformList(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cFXGlobalTapTempo::SetTapTime(cJXNetMessage* received, UWORD value)
{
    const UWORD clamped = ClampTapTime(value);
    mChangedSinceTracking = 1;
    if (clamped == GetGlobalTapTime())
        return;
    StoreTapTime(clamped);
    WriteDSPWords();
    if (received != nullptr && clamped == value)
        SendToInformList(*received);
    else
        InformTapTime(); // the sender too, so that it shows the corrected time
}

void cFXGlobalTapTempo::SetStatus(const cJXNetMessage& message)
{
    if (message.mLength < STATUS_LENGTH)
    {
        LogError(JX_HERE, "FX Global Tap Tempo status too short, length %d", message.mLength);
        return;
    }
    // Held to the same range as a tap-time message, so a status can't put the DSP out of range.
    StoreTapTime(ClampTapTime(message.GetUWORD(0)));
    StoreFlag(UBYTEToBool(message.GetUBYTE(2)));
    InformTapTime();
    InformFlag();
    WriteDSPWords();
    mChangedSinceTracking = 1;
}

void cFXGlobalTapTempo::SendStatus(const cJXNetMessage& request, UWORD method)
{
    mReplyMessage.SetLength(STATUS_LENGTH);
    mReplyMessage.mConnectionId = request.mConnectionId;
    mReplyMessage.mDestination = request.mSource;
    mReplyMessage.mMethod = method;
    mReplyMessage.SetUWORD(GetGlobalTapTime(), 0);
    mReplyMessage.SetUBYTE(BoolToUBYTE(GetGlobalTapFlag()), 2);
    Send(mReplyMessage);
}

void cFXGlobalTapTempo::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                        UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case TAP_TIME:
        SendReplyUWORD(connectionId, handle, destinationMethod, GetGlobalTapTime());
        break;
    case TAP_FLAG:
        SendReplyUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(GetGlobalTapFlag()));
        break;
    default:
        LogError(JX_HERE, "Method undefined at this level");
        break;
    }
}

void cFXGlobalTapTempo::SetGlobalTapTempoBPM(UWORD bpm)
{
    if (bpm < 23)
        bpm = 23;
    else if (bpm > 12000)
        bpm = 12000;
    SetTapTime(nullptr, static_cast<UWORD>(cFXTapUtility::BPMToMs(bpm, cFXTapUtility::FX_TAP_NOTE_QUARTER)));
}

void cFXGlobalTapTempo::SetTempoFromMIDIClock(UWORD)
{
}
