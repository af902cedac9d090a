#include "StageBox/Core/FX/FXManagerNetObject.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/ParameterLinkingCommand.h"
#include "JXNet/Core/SysBuild.h"
#include "JXNet/Core/Syscall.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerDriver.h"
#include "StageBox/Core/MonitorManager.h"
#include "StageBox/Core/Processing/ProcessingMessages.h"

#include <cstring>

namespace
{
const SWORD kCrossfadeLaw[cFXManagerNetObject::MAXIMUM_MIX + 1] = {
    0,     -25,   -51,   -102,  -128,  -204,  -256,  -307,  -332,  -358,  -409,  -460,  -512,  -563,   -614,
    -665,  -716,  -768,  -793,  -832,  -896,  -960,  -1024, -1088, -1152, -1280, -1536, -1792, -2048,  -2304,
    -2560, -2816, -3072, -3328, -3584, -3840, -4096, -4352, -4608, -4864, -5120, -5632, -6144, -7680, -32767};

// Where the status block's fields lie (versions 1 to 3 stop earlier).
constexpr UWORD kNameOffset = 3;
constexpr UWORD kFirstValuesOffset = 22;
constexpr UWORD kMixOffset = 70;
constexpr UWORD kSecondValuesOffset = 72;
constexpr UWORD kWetGainOffset = 120;
constexpr UWORD kDryGainOffset = 122;
constexpr UWORD kValuesPerPage = IFX_PARAMS_PER_TABLE;

// The shortest status each version can be read from.
UWORD StatusLength(UBYTE version)
{
    switch (version)
    {
    case 1: return kMixOffset;
    case 2: return kSecondValuesOffset;
    case 3: return kWetGainOffset;
    default: return cFXManagerNetObject::STATUS_LENGTH;
    }
}

int Step(UWORD value)
{
    return static_cast<SWORD>(static_cast<UWORD>(value - 0x8000)) / 16;
}

// Only the monitor's listen points on an FX unit name a unit.
bool IsFXSourceType(ULONG sourceType)
{
    return sourceType >= 12 && sourceType <= 15;
}

void MonitorManagerNotFound(const sParameterLinkingCommand& command)
{
    LogWarning(JX_HERE, "No \"%s\" to link: FX unit listens are not re-applied after a load", command.mSourcePath);
}
} // namespace

SWORD cFXManagerNetObject::CrossfadeGain(UWORD index)
{
    return kCrossfadeLaw[index > MAXIMUM_MIX ? MAXIMUM_MIX : index];
}

cFXManagerNetObject::cFXManagerNetObject(const char* name, cFXManagerDriver* driver, cDSPM5637x* dsp, UBYTE fxNum,
                                         cFXGlobalTapTempo* tapTempo, cNonVolatileStorageManager* storage,
                                         cNetObject* monitorManager)
    : cNetObject(name, NUMBER_OF_PARAMETERS, true)
    , mDriver(driver)
    , mDSP(dsp)
    , mFXNum(fxNum)
    , mTapTempo(tapTempo)
    , mMonitorManager(monitorManager)
    , mBlock(storage, name)
{
    mProgramType = mBlock.Take<ULONG>();
    mParameterValues = mBlock.Take<UWORD>(NUMBER_OF_VALUES);
    mProgramName = mBlock.Take<char>(NAME_LENGTH);
    mWetDryMix = mBlock.Take<UWORD>();
    mWetGain = mBlock.Take<SWORD>();
    mDryGain = mBlock.Take<SWORD>();
    mStatusVersion = mBlock.Take<UBYTE>();
    mBlock.Close();
    if (!mBlock.Validate(START_MARKER, END_MARKER))
    {
        ResetToDefaults();
        mBlock.WriteGuards(START_MARKER, END_MARKER);
    }
    // A block written by another build could hold a type no table row has.
    if (*mProgramType >= NO_PROGRAM)
        *mProgramType = IFX_PROG_EMPTY_RACK;
    ClampStoredValues();

    if (mTapTempo != nullptr)
        mGlobalTapTime = mTapTempo->GetGlobalTapTime();
    mProgramChangePending = true;
    mNewProgramTypeIndex = 0;
    mActiveProgramTypeIndex = NO_PROGRAM;
    mProgramState = PROGRAM_IDLE;
    mCodeLoadState = 0;
    for (UBYTE i = 0; i < NUMBER_OF_VALUES; ++i)
    {
        mParameterChanged[i] = true;
        mParameterPendingChange[i] = false;
    }
    InitialisePEQ();
    if (cSystemBuilder* builder = GetSystemBuilder())
    {
        for (UWORD selection = 0; selection < 2; ++selection)
        {
            sParameterLinkingCommand command("Monitor Manager", static_cast<UWORD>(PARAMETER_BASE + selection), name,
                                             static_cast<UWORD>(P_MONITOR_SELECTION_0 + selection), false, false,
                                             true);
            command.mNotFoundCallback = &MonitorManagerNotFound;
            builder->AddLinkCommandToList(command, false);
        }
    }
    WriteGains();
    mTrackingChanges = 0;
    mChangedSinceTracking = 0;
}

cFXManagerNetObject::~cFXManagerNetObject()
{
    UnregisterNetworkObject();
    // A unit gone mid-load must not hold its group's code path for ever.
    if (mProgramState == PROGRAM_LOADING && cFXManagerDriver::IsLoadingCode(mFXNum))
        cFXManagerDriver::ReleaseCodeLoadPath(mFXNum);
}

sIFXCCParameter cFXManagerNetObject::Definition(ULONG programType, UBYTE index)
{
    return cFXProgramDefine::GetParameterDefinition(static_cast<eIFXDSPProgType>(programType), index);
}

sIFXDSPParamTypeInfo cFXManagerNetObject::TypeInfo(ULONG programType, UBYTE index)
{
    return cFXProgramDefine::GetParameterTypeInfoForIndex(static_cast<eIFXDSPProgType>(programType), index);
}

UWORD cFXManagerNetObject::ClampToRange(ULONG programType, UBYTE index, UWORD value)
{
    const sIFXCCParameter definition = Definition(programType, index);
    const sIFXDSPParamTypeInfo info = TypeInfo(programType, index);
    // The type table does not know the range of every type; clamping to an unknown
    // range of 0..0 would wipe the value.
    if (definition.mType != IFX_NULL_PARAM && info.mMinimum == 0 && info.mMaximum == 0)
        return value;
    return cFXProgramDefine::ClampUWORD(value, info.mMinimum, info.mMaximum);
}

void cFXManagerNetObject::ResetToDefaults()
{
    *mProgramType = IFX_PROG_EMPTY_RACK;
    *mStatusVersion = 2;
    std::memset(mProgramName, 0, NAME_LENGTH);
    std::memcpy(mProgramName, "Empty Rack", std::strlen("Empty Rack"));
    for (UBYTE i = 0; i < NUMBER_OF_VALUES; ++i)
        mParameterValues[i] = 0;
    *mWetDryMix = DEFAULT_MIX;
    *mDryGain = -1024;
    *mWetGain = CrossfadeGain(MAXIMUM_MIX - DEFAULT_MIX);
}

void cFXManagerNetObject::ClampStoredValues()
{
    for (UBYTE i = 0; i < NUMBER_OF_VALUES; ++i)
    {
        const UWORD clamped = ClampToRange(*mProgramType, i, mParameterValues[i]);
        if (clamped != mParameterValues[i])
        {
            mParameterValues[i] = clamped;
            mParameterChanged[i] = true;
        }
    }
}

void cFXManagerNetObject::EntrypointMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    switch (method)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message, 0xFFFF, 0xFFFF);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (mSafe == 0)
            SetStatus(message, 0xFFFF, 0xFFFF);
        return;
    case M_ALL_GET_CURRENT_STORE:
        BuildStatus(mReplyMessage);
        mReplyMessage.mConnectionId = message.mConnectionId;
        mReplyMessage.mDestination = message.mSource;
        mReplyMessage.mMethod = M_REPLY_OK;
        Send(mReplyMessage);
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        if (mTrackingChanges == 0 || mChangedSinceTracking != 0)
        {
            BuildStatus(mReplyMessage);
            mReplyMessage.mConnectionId = message.mConnectionId;
            mReplyMessage.mDestination = message.mSource;
            mReplyMessage.mMethod = M_REPLY_OK;
            Send(mReplyMessage);
        }
        else
            SendNotice(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return;
        mTrackingChanges = message.GetUBYTE(0) != 0 ? 1 : 0;
        mChangedSinceTracking = 0;
        return;
    default:
        break;
    }
    if (method < P_PROGRAM_TYPE || method > P_STATUS)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (method >= P_VALUE && method < P_RANGE)
    {
        ParameterValueMessage(message);
        return;
    }
    switch (method)
    {
    case P_PROGRAM_NAME:
    {
        const UWORD length = message.mLength < NAME_LENGTH ? message.mLength : NAME_LENGTH;
        std::memset(mProgramName, 0, NAME_LENGTH);
        std::memcpy(mProgramName, message.GetPointer(0), length);
        mChangedSinceTracking = 1;
        SendToInformList(message);
        return;
    }
    case P_WET_DRY_MIX:
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return;
        // The screens send the gains with the mix; the mix alone moves nothing.
        *mWetDryMix = message.GetUWORD(0);
        mChangedSinceTracking = 1;
        WriteGains();
        SendToInformList(message);
        return;
    case P_WET_GAIN:
    case P_DRY_GAIN:
        if (!HasPayload(JX_HERE, mObjectName, message, 2))
            return;
        *(method == P_WET_GAIN ? mWetGain : mDryGain) = UWORDToSWORD(message.GetUWORD(0));
        mChangedSinceTracking = 1;
        WriteGains();
        SendToInformList(message);
        return;
    case P_MONITOR_SELECTION_0:
    case P_MONITOR_SELECTION_1:
        MonitorSelection(static_cast<UBYTE>(method - P_MONITOR_SELECTION_0), message);
        return;
    case P_STATUS:
        SetStatus(message, message.mConnectionId, message.mSource);
        return;
    default:
        NotSettable(message);
        return;
    }
}

void cFXManagerNetObject::NotSettable(const cJXNetMessage& message)
{
    LogWarning(JX_HERE, "FXManager control parameters setting - NYI");
    LogWarning(JX_HERE, "Method 0x%X, Length 0x%X", message.mMethod, message.mLength);
    SendToInformList(message);
}

void cFXManagerNetObject::MonitorSelection(UBYTE selection, const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    sMonitorSelection& monitor = mMonitor[selection & 1];
    monitor.mSourceType = message.GetUBYTE(0);
    // Other listen points carry channels, not a unit, in their second byte.
    monitor.mFXNum = IsFXSourceType(monitor.mSourceType) && message.mLength >= 2 ? message.GetUBYTE(1) : 0;
}

void cFXManagerNetObject::ParameterValueMessage(cJXNetMessage& message)
{
    const UBYTE index = static_cast<UBYTE>(message.mMethod - P_VALUE);
    if (!HasPayload(JX_HERE, mObjectName, message, 2))
        return;
    mChangedSinceTracking = 1;
    const UWORD value = message.GetUWORD(0);
    if (value != mParameterValues[index])
    {
        mParameterValues[index] = value;
        mParameterChanged[index] = true;
    }
    if (ForceParameterIntoRange(index))
    {
        // The sender shows what it asked for until it hears the corrected value.
        message.SetLength(2);
        message.SetUWORD(mParameterValues[index], 0);
        message.mConnectionId = 0xFFFF;
    }
    SendToInformList(message);
}

void cFXManagerNetObject::SetStatus(const cJXNetMessage& message, UWORD originConnection, UWORD originHandle)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    UBYTE version = message.GetUBYTE(0);
    if (version < 1 || version > 4)
    {
        LogError(JX_HERE, "SetStatus unhandled version number: %d", version);
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, StatusLength(version)))
        return;

    const UBYTE received = version;
    ULONG programType = message.GetUWORD(1);
    if (programType >= NO_PROGRAM)
    {
        programType = IFX_PROG_EMPTY_RACK;
        version = 2;
    }
    *mStatusVersion = version;
    if (programType != *mProgramType)
        mProgramChangePending = true;
    *mProgramType = programType;

    std::memcpy(mProgramName, message.GetPointer(kNameOffset), NAME_LENGTH);
    // What follows a terminator carries no meaning; kept clear so equal names compare equal.
    if (char* end = static_cast<char*>(std::memchr(mProgramName, 0, NAME_LENGTH)))
        std::memset(end, 0, static_cast<size_t>(mProgramName + NAME_LENGTH - end));

    auto storeValue = [this](UBYTE index, UWORD value) {
        if (mProgramChangePending || value != mParameterValues[index])
        {
            mParameterValues[index] = value;
            mParameterChanged[index] = true;
        }
    };
    for (UBYTE i = 0; i < kValuesPerPage; ++i)
        storeValue(i, message.GetUWORD(static_cast<UWORD>(kFirstValuesOffset + 2 * i)));

    UWORD next = kSecondValuesOffset;
    // The layout is the received one, even where a refused type has lowered the version.
    if (received == 1)
    {
        *mWetDryMix = DEFAULT_MIX;
        version = 2;
        *mStatusVersion = version;
        next = kMixOffset;
    }
    else
        *mWetDryMix = message.GetUWORD(kMixOffset);

    if (version == 3 || version == 4)
    {
        for (UBYTE i = 0; i < kValuesPerPage; ++i)
            storeValue(static_cast<UBYTE>(kValuesPerPage + i), message.GetUWORD(static_cast<UWORD>(next + 2 * i)));
        next = static_cast<UWORD>(next + 2 * kValuesPerPage);
    }
    else
    {
        const UWORD nullMinimum = cFXProgramDefine::GetParameterTypeInfo(IFX_NULL_PARAM).mMinimum;
        for (UBYTE i = 0; i < kValuesPerPage; ++i)
            storeValue(static_cast<UBYTE>(kValuesPerPage + i), nullMinimum);
    }

    ClampStoredValues();

    if (version <= 3)
    {
        // The law has 45 steps: a mix beyond them would read past its end.
        if (*mWetDryMix > MAXIMUM_MIX)
            *mWetDryMix = MAXIMUM_MIX;
        *mDryGain = CrossfadeGain(*mWetDryMix);
        *mWetGain = CrossfadeGain(static_cast<UWORD>(MAXIMUM_MIX - *mWetDryMix));
        *mStatusVersion = STATUS_VERSION;
    }
    else
    {
        *mWetGain = UWORDToSWORD(message.GetUWORD(next));
        *mDryGain = UWORDToSWORD(message.GetUWORD(static_cast<UWORD>(next + 2)));
    }

    WriteGains();

    auto inform = [&](UWORD method, UWORD length) -> cJXNetMessage& {
        cJXNetMessage& out = PrepareInform(mOutgoing, originHandle, method, length);
        out.mConnectionId = originConnection;
        return out;
    };
    {
        cJXNetMessage& out = inform(P_STATUS, message.mLength);
        std::memcpy(out.GetPointer(0), message.GetPointer(0), message.mLength);
        SendToInformList(out);
    }
    inform(P_PROGRAM_TYPE, 2).SetUWORD(static_cast<UWORD>(*mProgramType & 0xFFFF), 0);
    SendToInformList(mOutgoing);
    std::memcpy(inform(P_PROGRAM_NAME, NAME_LENGTH).GetPointer(0), mProgramName, NAME_LENGTH);
    SendToInformList(mOutgoing);
    for (UBYTE i = 0; i < NUMBER_OF_VALUES; ++i)
    {
        const sIFXDSPParamTypeInfo info = TypeInfo(*mProgramType, i);
        cJXNetMessage& range = inform(static_cast<UWORD>(P_RANGE + i), 5);
        range.SetUWORD(info.mMinimum, 0);
        range.SetUWORD(info.mMaximum, 2);
        range.SetUBYTE(0, 4);
        SendToInformList(mOutgoing);
        inform(static_cast<UWORD>(P_VALUE + i), 2).SetUWORD(mParameterValues[i], 0);
        SendToInformList(mOutgoing);
    }
    inform(P_WET_DRY_MIX, 2).SetUWORD(*mWetDryMix, 0);
    SendToInformList(mOutgoing);
    inform(P_WET_GAIN, 2).SetUWORD(SWORDToUWORD(*mWetGain), 0);
    SendToInformList(mOutgoing);
    inform(P_DRY_GAIN, 2).SetUWORD(SWORDToUWORD(*mDryGain), 0);
    SendToInformList(mOutgoing);

    mChangedSinceTracking = 1;
    if (*mProgramType == IFX_PROG_BUCKET_BRIGADE || *mProgramType == IFX_PROG_DELAY)
    {
        const UWORD lock = cFXProgramDefine::GetParameterIndex(static_cast<eIFXDSPProgType>(*mProgramType),
                                                               static_cast<eIFXDSPParamType>(180), IFX_NO_SPARAM);
        if (Step(mParameterValues[lock]) != 0)
        {
            mParameterChanged[lock] = true;
            FollowGlobalTapTempo(*mProgramType);
        }
    }
}

void cFXManagerNetObject::BuildStatus(cJXNetMessage& status) const
{
    status.SetLength(STATUS_LENGTH);
    std::memset(status.GetPointer(0), 0, STATUS_LENGTH);
    status.SetUBYTE(*mStatusVersion, 0);
    status.SetUWORD(static_cast<UWORD>(*mProgramType & 0xFFFF), 1);
    std::memcpy(status.GetPointer(kNameOffset), mProgramName, NAME_LENGTH);
    for (UBYTE i = 0; i < kValuesPerPage; ++i)
    {
        status.SetUWORD(mParameterValues[i], static_cast<UWORD>(kFirstValuesOffset + 2 * i));
        status.SetUWORD(mParameterValues[kValuesPerPage + i], static_cast<UWORD>(kSecondValuesOffset + 2 * i));
    }
    status.SetUWORD(*mWetDryMix, kMixOffset);
    status.SetUWORD(SWORDToUWORD(*mWetGain), kWetGainOffset);
    status.SetUWORD(SWORDToUWORD(*mDryGain), kDryGainOffset);
}

void cFXManagerNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    if (sourceMethod >= P_VALUE && sourceMethod < P_RANGE)
    {
        SendReplyUWORD(connectionId, handle, destinationMethod, mParameterValues[sourceMethod - P_VALUE]);
        return;
    }
    if (sourceMethod >= P_RANGE && sourceMethod < P_WET_DRY_MIX)
    {
        SendRange(static_cast<UBYTE>(sourceMethod - P_RANGE), connectionId, handle);
        mReplyMessage.mMethod = destinationMethod;
        Send(mReplyMessage);
        return;
    }
    switch (sourceMethod)
    {
    case P_PROGRAM_TYPE:
        SendReplyUWORD(connectionId, handle, destinationMethod, static_cast<UWORD>(*mProgramType & 0xFFFF));
        return;
    case P_PROGRAM_NAME:
        std::memcpy(PrepareReply(mReplyMessage, connectionId, handle, destinationMethod, NAME_LENGTH).GetPointer(0),
                    mProgramName, NAME_LENGTH);
        Send(mReplyMessage);
        return;
    case P_WET_DRY_MIX: SendReplyUWORD(connectionId, handle, destinationMethod, *mWetDryMix); return;
    case P_WET_GAIN: SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(*mWetGain)); return;
    case P_DRY_GAIN: SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(*mDryGain)); return;
    case P_STATUS:
        BuildStatus(mReplyMessage);
        mReplyMessage.mConnectionId = connectionId;
        mReplyMessage.mDestination = handle;
        mReplyMessage.mMethod = destinationMethod;
        Send(mReplyMessage);
        return;
    default:
        LogError(JX_HERE, "IFX Method %X undefined at this level", sourceMethod);
        return;
    }
}

// Fills the reply message with the range of parameter index (the caller sets the method).
void cFXManagerNetObject::SendRange(UBYTE index, UWORD connectionId, UWORD handle)
{
    const sIFXDSPParamTypeInfo info = TypeInfo(*mProgramType, index);
    cJXNetMessage& range = PrepareReply(mReplyMessage, connectionId, handle, 0, 5);
    range.SetUWORD(info.mMinimum, 0);
    range.SetUWORD(info.mMaximum, 2);
    range.SetUBYTE(0, 4);
}

void cFXManagerNetObject::SendParameterRangeAndValue(UBYTE index)
{
    const sIFXDSPParamTypeInfo info = TypeInfo(*mProgramType, index);
    cJXNetMessage& range = PrepareInform(mOutgoing, mHandle, static_cast<UWORD>(P_RANGE + index), 5);
    range.SetUWORD(info.mMinimum, 0);
    range.SetUWORD(info.mMaximum, 2);
    range.SetUBYTE(0, 4);
    SendToInformList(mOutgoing);
    SendValueToAll(index);
}

void cFXManagerNetObject::SendValueToAll(UBYTE index)
{
    PrepareInform(mOutgoing, mHandle, static_cast<UWORD>(P_VALUE + index), 2).SetUWORD(mParameterValues[index], 0);
    SendToInformList(mOutgoing);
}

void cFXManagerNetObject::StoreValue(UBYTE index, UWORD value)
{
    mParameterValues[index] = value;
    mParameterChanged[index] = true;
}

void cFXManagerNetObject::UpdatePendingChanges()
{
    for (UBYTE i = 0; i < NUMBER_OF_VALUES; ++i)
    {
        if (!mParameterChanged[i])
            continue;
        if (Definition(mNewProgramTypeIndex, i).mType != IFX_NULL_PARAM)
        {
            mParameterPendingChange[i] = true;
            mActiveParameterValues[i] = mParameterValues[i];
        }
        else
            mParameterPendingChange[i] = false;
        mParameterChanged[i] = false;
    }
}

UWORD cFXManagerNetObject::GetParameterValue(eIFXDSPParamType type, eIFXDSPParamSubType subType) const
{
    const UWORD index =
        cFXProgramDefine::GetParameterIndex(static_cast<eIFXDSPProgType>(mActiveProgramTypeIndex), type, subType);
    const sIFXCCParameter definition = Definition(mActiveProgramTypeIndex, static_cast<UBYTE>(index));
    if (definition.mLinkMode == 1)
        return static_cast<UWORD>(definition.mFixedValue & 0xFFFF);
    return mActiveParameterValues[index];
}

void cFXManagerNetObject::ClearParameterPendingChange(eIFXDSPParamType type, eIFXDSPParamSubType subType)
{
    const UWORD index =
        cFXProgramDefine::GetParameterIndex(static_cast<eIFXDSPProgType>(mActiveProgramTypeIndex), type, subType);
    mParameterPendingChange[index] = false;
}

eIFXDSPParamSubType cFXManagerNetObject::GetParameterSubType(eIFXDSPParamType type) const
{
    for (UBYTE i = 0; i < NUMBER_OF_VALUES; ++i)
    {
        const sIFXCCParameter definition = Definition(mActiveProgramTypeIndex, i);
        if (definition.mType == static_cast<ULONG>(type))
            return static_cast<eIFXDSPParamSubType>(definition.mSubType);
    }
    LogError(JX_HERE, "SubType not found");
    return static_cast<eIFXDSPParamSubType>(92);
}

void cFXManagerNetObject::BeginParameterRamp()
{
    if (mProgramState == PROGRAM_IDLE)
        mProgramState = PROGRAM_RAMPING;
}

void cFXManagerNetObject::EndParameterRamp()
{
    if (mProgramState == PROGRAM_RAMPING)
        mProgramState = PROGRAM_IDLE;
}

void cFXManagerNetObject::EndParameterRampAndUnmute()
{
    if (mProgramState != PROGRAM_RAMPING)
        return;
    mProgramState = PROGRAM_IDLE;
    DriverUnmute();
}

void cFXManagerNetObject::RefreshMonitorSelections()
{
    cMonitorManager* monitor = dynamic_cast<cMonitorManager*>(mMonitorManager);
    if (monitor == nullptr)
        return;
    for (UBYTE selection = 0; selection < 2; ++selection)
        if (IsFXSourceType(mMonitor[selection].mSourceType) && mMonitor[selection].mFXNum == mFXNum)
            monitor->ReapplyFXMonitorSelection(mFXNum, static_cast<UBYTE>(mMonitor[selection].mSourceType),
                                               selection);
}

void cFXManagerNetObject::WriteGains()
{
    DriverWriteGains(*mDryGain, *mWetGain);
}

void cFXManagerNetObject::ProcessFXParameter(UBYTE index)
{
    if (index >= NUMBER_OF_VALUES)
        return;
    const sIFXCCParameter definition = Definition(mActiveProgramTypeIndex, index);
    const UWORD value = definition.mLinkMode == 1 ? static_cast<UWORD>(definition.mFixedValue & 0xFFFF)
                                                  : mActiveParameterValues[index];
    const ULONG program = mActiveProgramTypeIndex;
    bool handled = true;
    // Filters of the unit's PEQ that every program uses alike.
    switch (definition.mType)
    {
    case 0:
    case 90: break;
    case 3:
    case 66: SetPEQFreq(2, value); break;
    case 4: SetPEQFreq(3, value); break;
    case 5:
        // Below 20 Hz the low cut is off: a flat band.
        if (value <= 10698)
        {
            SetPEQGain(4, 0x8000);
            SetPEQType(4, 0);
        }
        else
        {
            SetPEQFreq(4, value);
            SetPEQType(4, 4);
        }
        break;
    case 15:
    case 60: SetPEQFreq(0, value); break;
    case 16: SetPEQGain(2, SWORDToUWORD(static_cast<SWORD>(-(Step(value) * 256)))); break;
    case 17:
    case 59:
    case 65: SetPEQFreq(1, value); break;
    case 22: SetPEQFreq(program == IFX_PROG_PHASER ? 2 : 0, value); break;
    case 28: SetPEQFreq(program == IFX_PROG_TWO_TAP_DELAY ? 1 : 0, value); break;
    case 29: SetPEQFreq(program == IFX_PROG_TWO_TAP_DELAY ? 2 : 1, value); break;
    case 30: SetPEQFreq(program == IFX_PROG_STEREO_DELAY ? 2 : 3, value); break;
    case 31:
        SetPEQGain(program == IFX_PROG_STEREO_DELAY ? 2 : 3, SWORDToUWORD(static_cast<SWORD>(-(Step(value) * 256))));
        break;
    case 48: SetPEQGain(0, SWORDToUWORD(static_cast<SWORD>(Step(value) * 256))); break;
    case 49: SetPEQFreq(6, value); break;
    default: handled = false; break;
    }
    if (handled)
    {
        mParameterPendingChange[index] = false;
        return;
    }

    switch (program)
    {
    case IFX_PROG_EMPTY_RACK:
    case IFX_PROG_BYPASS:
    case IFX_PROG_FX_V3_RACK:
    case IFX_PROG_SDRAM_TEST:
    case IFX_PROG_SDRAM_TEST_V2:
    case IFX_PROG_SDRAM_TEST_V3:
    case IFX_PROG_SDRAM_TEST_V4:
        mParameterPendingChange[index] = false;
        return;
    case IFX_PROG_OVERDRIVE:
    case IFX_PROG_DISTORTION:
    case IFX_PROG_CHANNEL_MODEL:
        LogError(JX_HERE, "FX %d, mActiveProgramTypeIndex %d not handled", mFXNum, static_cast<int>(program));
        break;
    default:
        if (program > IFX_PROG_DIMENSION_CHORUS)
            LogError(JX_HERE, "FX %d, mActiveProgramTypeIndex %d not handled", mFXNum, static_cast<int>(program));
        else
            ProcessProgramParameter(definition);
        break;
    }

    if (!mParameterPendingChange[index])
        return;
    switch (mProgramState)
    {
    case PROGRAM_IDLE:
        mParameterPendingChange[index] = false;
        LogError(JX_HERE, "mParameterPendingChange not invalidated, PROGRAM_IDLE, Index: %d  Type: %d, SubType: %d",
                 index, static_cast<int>(definition.mType), static_cast<int>(definition.mSubType));
        break;
    case PROGRAM_LOADING:
        mParameterPendingChange[index] = false;
        LogError(JX_HERE,
                 "mParameterPendingChange not invalidated, PROGRAM_LOADING, Index: %d  Type: %d, SubType: %d", index,
                 static_cast<int>(definition.mType), static_cast<int>(definition.mSubType));
        break;
    case PROGRAM_RAMPING:
        // The ramp finishes on later ticks.
        break;
    default:
        LogError(JX_HERE, "Unhandled State: %d", mProgramState);
        break;
    }
}

void cFXManagerNetObject::ProcessProgramParameter(const sIFXCCParameter& definition)
{
    switch (mActiveProgramTypeIndex)
    {
    case IFX_PROG_CLASSIC:
    case IFX_PROG_HALL:
    case IFX_PROG_EMT:
    case IFX_PROG_ROOM: ProcessReverbParameters(definition); break;
    case IFX_PROG_TWO_TAP_DELAY: ProcessStdDelayParameters(definition); break;
    case IFX_PROG_FLANGER:
    case IFX_PROG_CHORUS:
    case IFX_PROG_DOUBLER:
    case IFX_PROG_TREMOLO:
    case IFX_PROG_SYMPHONIC_CHORUS:
    case IFX_PROG_PHASER: ProcessStdModParameters(definition); break;
    case IFX_PROG_TWO_TAP_DELAY_SUB_TS: ProcessStdDelaySubTsParameters(definition); break;
    case IFX_PROG_SUB_HARMONIC_SYNTH: ProcessSubHarmonicSynthParameters(definition); break;
    case IFX_PROG_GATED_VERB:
    case IFX_PROG_GATED_RES: ProcessGatedVerbParameters(definition); break;
    case IFX_PROG_SPKR_MATRIX: ProcessSpkrMatrixParameters(definition); break;
    case IFX_PROG_STEREO_DELAY: ProcessStereoDelayParameters(definition); break;
    case IFX_PROG_DEESSER: ProcessDeesserParameters(definition); break;
    case IFX_PROG_VOCAL_SHIFT:
    case IFX_PROG_PITCH_DOUBLER: ProcessPitchShiftParameters(definition); break;
    case IFX_PROG_ROTATOR: ProcessRotarySpeakerParameters(definition); break;
    case IFX_PROG_DYNAMIC_EQ_4: ProcessDynamicEQ4Parameters(definition); break;
    case IFX_PROG_MULTI_BC_FOUR: ProcessMultiBCompFourParameters(definition); break;
    case IFX_PROG_MULTI_BC_THREE: ProcessMultiBCompThreeParameters(definition); break;
    case IFX_PROG_TRANSIENT: ProcessTransientDesignerParameters(definition); break;
    case IFX_PROG_BUCKET_BRIGADE: ProcessBBDelayParameters(definition); break;
    case IFX_PROG_DELAY: ProcessDelayParameters(definition); break;
    case IFX_PROG_ECHO: ProcessEchoParameters(definition); break;
    case IFX_PROG_TAPE_DELAY: ProcessTapeDelayParameters(definition); break;
    case IFX_PROG_DIMENSION_CHORUS: ProcessDimensionParameters(definition); break;
    default: break;
    }
}
