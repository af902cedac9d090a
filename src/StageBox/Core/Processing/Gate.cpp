#include "StageBox/Core/Processing/Gate.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/Processing/GateDriver.h"

#include <cmath>

namespace
{
struct sGateDefaults
{
    GAIN mThreshold;
    GAIN mDepth;
    UWORD mHold;
    UWORD mRelease;
    UWORD mAttack;
};

// Gate, then ducker.
constexpr sGateDefaults kDefaults[2] = {
    {-9216, 5120, 31374, 28852, 12072},
    {-1792, 5120, 30428, 28714, 25625},
};
} // namespace

ULONG cGate::TimeCoefficient(UWORD code)
{
    const double t = UWORDToTime(code);
    if (t <= 0.0)
        return UNITY;
    const double c = 1.0 - std::exp(-static_cast<double>(SAMPLE_PERIOD) / t);
    if (c >= 1.0)
        return UNITY;
    return static_cast<ULONG>(std::trunc(c * 268435456.0));
}

ULONG cGate::HoldSamples(UWORD code)
{
    return static_cast<ULONG>(std::trunc(UWORDToTime(code) / static_cast<double>(SAMPLE_PERIOD)));
}

cGate::cGate(cGateDriver* driver, const char* name, cNonVolatileStorageManager* storage)
    : cProcessingStore<cAudioObject>(true, name, NUMBER_OF_PARAMETERS)
    , mDriver(driver)
    , mBlock(storage, name)
{
    mType = mBlock.Take<ULONG>();
    mThreshold = mBlock.Take<GAIN>();
    mDepth = mBlock.Take<GAIN>();
    mHoldCode = mBlock.Take<UWORD>();
    mHoldSamples = mBlock.Take<ULONG>();
    mReleaseCode = mBlock.Take<UWORD>();
    mReleaseCoefficient = mBlock.Take<ULONG>();
    mAttackCode = mBlock.Take<UWORD>();
    mAttackCoefficient = mBlock.Take<ULONG>();
    mIn = mBlock.Take<UBYTE>(2);
    mBlock.Close();
    if (mBlock.Validate(START_GUARD, END_GUARD))
        DriveAll();
    else
    {
        mSceneSafe = 0;
        LoadDefaults();
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    ClearStoreFlags();
    mChanged = 0;
}

cGate::~cGate()
{
    UnregisterNetworkObject();
}

void cGate::StoreDefaults(int type)
{
    const sGateDefaults& d = kDefaults[type];
    *mType = static_cast<ULONG>(type);
    *mThreshold = d.mThreshold;
    *mDepth = d.mDepth;
    *mHoldCode = d.mHold;
    *mHoldSamples = HoldSamples(d.mHold);
    *mReleaseCode = d.mRelease;
    *mReleaseCoefficient = TimeCoefficient(d.mRelease);
    *mAttackCode = d.mAttack;
    *mAttackCoefficient = TimeCoefficient(d.mAttack);
    mIn[0] = 0;
}

void cGate::SendAll()
{
    InformUBYTE(P_TYPE, static_cast<UBYTE>(*mType));
    InformUBYTE(P_IN, mIn[0]);
    InformUWORD(P_THRESHOLD, SWORDToUWORD(*mThreshold));
    InformUWORD(P_DEPTH, SWORDToUWORD(*mDepth));
    InformUWORD(P_ATTACK, *mAttackCode);
    InformUWORD(P_RELEASE, *mReleaseCode);
    InformUWORD(P_HOLD, *mHoldCode);
}

void cGate::DriveAll()
{
    if (mDriver == nullptr)
        return;
    mDriver->In(mIn[0] != 0);
    mDriver->Threshold(*mThreshold);
    mDriver->ChangeDepth(GetType(), *mDepth);
    mDriver->Release(*mReleaseCoefficient);
    mDriver->Attack(*mAttackCoefficient);
    mDriver->Hold(*mHoldSamples);
}

void cGate::LoadDefaults()
{
    MarkChanged();
    StoreDefaults(GATE_TYPE_GATE);
    SendAll();
    DriveAll();
}

void cGate::LoadDefaultsByCurrentType()
{
    MarkChanged();
    if (*mType == GATE_TYPE_GATE || *mType == GATE_TYPE_DUCKER)
        StoreDefaults(static_cast<int>(*mType));
    else
    {
        LogError(JX_HERE, "Unhandled Gate Type: %d", static_cast<int>(*mType));
        StoreDefaults(GATE_TYPE_GATE);
    }
    SendAll();
    DriveAll();
}

bool cGate::ParameterMessage(cJXNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < P_TYPE || method > P_IN)
        return false;
    const bool oneByte = method == P_TYPE || method == P_IN;
    if (!HasPayload(JX_HERE, mObjectName, message, oneByte ? 1 : 2))
        return true;
    MarkChanged();
    switch (method)
    {
    case P_TYPE:
        *mType = message.GetUBYTE(0);
        if (mDriver != nullptr)
            mDriver->ChangeDepth(GetType(), *mDepth);
        break;
    case P_THRESHOLD:
        *mThreshold = UWORDToSWORD(message.GetUWORD(0));
        if (mDriver != nullptr)
            mDriver->Threshold(*mThreshold);
        break;
    case P_ATTACK:
        *mAttackCode = message.GetUWORD(0);
        *mAttackCoefficient = TimeCoefficient(*mAttackCode);
        if (mDriver != nullptr)
            mDriver->Attack(*mAttackCoefficient);
        break;
    case P_HOLD:
        *mHoldCode = message.GetUWORD(0);
        *mHoldSamples = HoldSamples(*mHoldCode);
        if (mDriver != nullptr)
            mDriver->Hold(*mHoldSamples);
        break;
    case P_DEPTH:
        *mDepth = UWORDToSWORD(message.GetUWORD(0));
        if (mDriver != nullptr)
            mDriver->ChangeDepth(GetType(), *mDepth);
        break;
    case P_RELEASE:
        *mReleaseCode = message.GetUWORD(0);
        *mReleaseCoefficient = TimeCoefficient(*mReleaseCode);
        if (mDriver != nullptr)
            mDriver->Release(*mReleaseCoefficient);
        break;
    default:
        mIn[0] = UBYTEToBool(message.GetUBYTE(0)) ? 1 : 0;
        if (mDriver != nullptr)
            mDriver->In(mIn[0] != 0);
        break;
    }
    PassOn(message);
    return true;
}

void cGate::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    const UBYTE version = message.GetUBYTE(0);
    if (version != 1 && version != 2)
    {
        LogError(JX_HERE, "Mismatched version numbers: %d", version);
        return;
    }
    // A first version had no type: the fields follow the version byte and the type is gate.
    const UWORD at = version == 1 ? 1 : 2;
    if (!HasPayload(JX_HERE, mObjectName, message, static_cast<UWORD>(at + 23)))
        return;
    const ULONG type = version == 1 ? static_cast<ULONG>(GATE_TYPE_GATE) : message.GetUBYTE(1);
    const GAIN threshold = message.GetSWORD(at);
    const GAIN depth = message.GetSWORD(at + 2);
    const UWORD holdCode = message.GetUWORD(at + 4);
    const ULONG holdSamples = message.GetULONG(at + 6);
    const UWORD releaseCode = message.GetUWORD(at + 10);
    const ULONG releaseCoefficient = message.GetULONG(at + 12);
    const UWORD attackCode = message.GetUWORD(at + 16);
    const ULONG attackCoefficient = message.GetULONG(at + 18);
    const UBYTE in = message.GetUBYTE(at + 22);

    if (threshold != *mThreshold)
    {
        *mThreshold = threshold;
        if (mDriver != nullptr)
            mDriver->Threshold(threshold);
        InformUWORD(P_THRESHOLD, SWORDToUWORD(threshold));
    }
    if (type != *mType || depth != *mDepth)
    {
        *mType = type;
        *mDepth = depth;
        if (mDriver != nullptr)
            mDriver->ChangeDepth(GetType(), depth);
        InformUBYTE(P_TYPE, static_cast<UBYTE>(type));
        InformUWORD(P_DEPTH, SWORDToUWORD(depth));
    }
    *mHoldSamples = holdSamples;
    if (holdCode != *mHoldCode)
    {
        *mHoldCode = holdCode;
        if (mDriver != nullptr)
            mDriver->Hold(holdSamples);
        InformUWORD(P_HOLD, holdCode);
    }
    *mReleaseCoefficient = releaseCoefficient;
    if (releaseCode != *mReleaseCode)
    {
        *mReleaseCode = releaseCode;
        if (mDriver != nullptr)
            mDriver->Release(releaseCoefficient);
        InformUWORD(P_RELEASE, releaseCode);
    }
    *mAttackCoefficient = attackCoefficient;
    if (attackCode != *mAttackCode)
    {
        *mAttackCode = attackCode;
        if (mDriver != nullptr)
            mDriver->Attack(attackCoefficient);
        InformUWORD(P_ATTACK, attackCode);
    }
    if (in != mIn[0])
    {
        mIn[0] = in;
        if (mDriver != nullptr)
            mDriver->In(in != 0);
        InformUBYTE(P_IN, in);
    }
    MarkChanged();
}

void cGate::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(STATUS_LENGTH);
    status.SetUBYTE(STATUS_VERSION, 0);
    status.SetUBYTE(static_cast<UBYTE>(*mType), 1);
    status.SetUWORD(static_cast<UWORD>(*mThreshold), 2);
    status.SetUWORD(static_cast<UWORD>(*mDepth), 4);
    status.SetUWORD(*mHoldCode, 6);
    status.SetULONG(*mHoldSamples, 8);
    status.SetUWORD(*mReleaseCode, 12);
    status.SetULONG(*mReleaseCoefficient, 14);
    status.SetUWORD(*mAttackCode, 18);
    status.SetULONG(*mAttackCoefficient, 20);
    status.SetUBYTE(mIn[0], 24);
}

void cGate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case P_TYPE: SendReplyUBYTE(connectionId, handle, destinationMethod, static_cast<UBYTE>(*mType)); break;
    case P_THRESHOLD: SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(*mThreshold)); break;
    case P_ATTACK: SendReplyUWORD(connectionId, handle, destinationMethod, *mAttackCode); break;
    case P_HOLD: SendReplyUWORD(connectionId, handle, destinationMethod, *mHoldCode); break;
    case P_DEPTH: SendReplyUWORD(connectionId, handle, destinationMethod, SWORDToUWORD(*mDepth)); break;
    case P_RELEASE: SendReplyUWORD(connectionId, handle, destinationMethod, *mReleaseCode); break;
    case P_IN: SendReplyUBYTE(connectionId, handle, destinationMethod, mIn[0]); break;
    default:
        cProcessingStore<cAudioObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        break;
    }
}
