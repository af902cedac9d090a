#include "StageBox/Core/Patching/InsertNetObject.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "StageBox/Core/Patching/InsertDriver.h"

cInsertNetObject::cInsertNetObject(cInsertDriver* driver, const char* name, cNonVolatileStorageManager* storage,
                                   bool reset)
    : cProcessingStore<cNetObject>(true, name, NUMBER_OF_PARAMETERS, true)
    , mDriver(driver)
    , mBlock(storage, name)
{
    mBypass = mBlock.Take<UBYTE>();
    mLevelMode = mBlock.Take<SLONG>();
    mBlock.Close();
    if (!mBlock.Validate(START_GUARD, END_GUARD) || reset)
    {
        ResetToDefaults();
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
    // The hardware is written on the first ticks, whatever the memory held.
    StartWrite();
    ClearStoreFlags();
    mChanged = 0;
}

cInsertNetObject::~cInsertNetObject()
{
    UnregisterNetworkObject();
}

void cInsertNetObject::StartWrite()
{
    mWriteState = WRITE_MUTING;
    mWriteCountdown = MUTE_TICKS;
}

void cInsertNetObject::ActionTick()
{
    if (mWriteState == WRITE_MUTING)
    {
        if (mWriteCountdown == MUTE_TICKS && mDriver != nullptr)
            mDriver->WriteMuted();
        if (--mWriteCountdown == 0)
            mWriteState = WRITE_FINAL;
    }
    else if (mWriteState == WRITE_FINAL)
    {
        mWriteState = WRITE_IDLE;
        if (mDriver != nullptr)
            mDriver->WriteFinal(mAssigned, *mBypass != 0, mInternalReturn ? LEVEL_DIGITAL : *mLevelMode);
    }
}

void cInsertNetObject::InformSettings()
{
    InformUBYTE(P_BYPASS, *mBypass);
    InformUBYTE(P_LEVEL_MODE, static_cast<UBYTE>(*mLevelMode));
}

void cInsertNetObject::SetAssignment(UBYTE assigned, UBYTE internalReturn)
{
    const bool isAssigned = assigned != 0;
    const bool isInternal = internalReturn != 0;
    const bool assignedChanged = isAssigned != mAssigned;
    const bool changed = assignedChanged || isInternal != mInternalReturn;
    mAssigned = isAssigned;
    mInternalReturn = isInternal;
    if (assignedChanged)
        InformUBYTE(P_ASSIGNED, BoolToUBYTE(mAssigned));
    // Patching is not a stored setting, so the store does not count as changed.
    if (changed)
        StartWrite();
}

void cInsertNetObject::ResetToDefaults()
{
    mSceneSafe = 0;
    if (*mBypass == 0 && *mLevelMode == LEVEL_DIGITAL)
        return;
    MarkChanged();
    *mBypass = 0;
    *mLevelMode = LEVEL_DIGITAL;
    StartWrite();
    InformSettings();
}

bool cInsertNetObject::ParameterMessage(cJXNetMessage& message)
{
    switch (message.mMethod)
    {
    case P_ASSIGNED:
        // The intermediate's two-way link hands the value back when a strip is rebuilt: an
        // echo of what the insert already holds is no attempt to assign it.
        if (message.mLength >= 1 && UBYTEToBool(message.GetUBYTE(0)) == mAssigned)
            return true;
        LogError(JX_HERE, "Insert needs to be assigned via the channel mapper");
        return true;
    case P_BYPASS:
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return true;
        const UBYTE bypass = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(0)));
        if (bypass != *mBypass)
        {
            *mBypass = bypass;
            MarkChanged();
            StartWrite();
        }
        PassOn(message);
        return true;
    }
    case P_LEVEL_MODE:
    {
        if (!HasPayload(JX_HERE, mObjectName, message, 1))
            return true;
        const SLONG mode = message.GetUBYTE(0);
        // A mode the hardware has no gains for would leave the paths half written.
        if (mode > LAST_LEVEL_MODE)
        {
            LogError(JX_HERE, "%s: insert level mode %d out of range", mObjectName, static_cast<int>(mode));
            return true;
        }
        if (mode != *mLevelMode)
        {
            *mLevelMode = mode;
            MarkChanged();
            StartWrite();
        }
        PassOn(message);
        return true;
    }
    default:
        return false;
    }
}

void cInsertNetObject::SetStatus(const cJXNetMessage& message)
{
    if (!HasPayload(JX_HERE, mObjectName, message, 1))
        return;
    const UBYTE version = message.GetUBYTE(0);
    if (version != 1 && version != STATUS_VERSION)
    {
        LogError(JX_HERE, "insert version mismatch %d", version);
        return;
    }
    if (!HasPayload(JX_HERE, mObjectName, message, 3))
        return;
    const UBYTE bypass = BoolToUBYTE(UBYTEToBool(message.GetUBYTE(1)));
    // Version 1 carried a digital/-10 dBV flag in place of the mode.
    const SLONG mode = version == 1 ? (UBYTEToBool(message.GetUBYTE(2)) ? LEVEL_DIGITAL : LEVEL_MINUS_10_DBV)
                                    : static_cast<SLONG>(message.GetUBYTE(2));
    if (mode > LAST_LEVEL_MODE)
    {
        LogError(JX_HERE, "%s: insert level mode %d out of range", mObjectName, static_cast<int>(mode));
        return;
    }
    if (bypass != *mBypass || mode != *mLevelMode)
    {
        *mBypass = bypass;
        *mLevelMode = mode;
        StartWrite();
        InformSettings();
    }
    MarkChanged();
}

void cInsertNetObject::BuildStatus(cJXNetMessage& status)
{
    status.SetLength(3);
    status.SetUBYTE(STATUS_VERSION, 0);
    status.SetUBYTE(*mBypass, 1);
    status.SetUBYTE(static_cast<UBYTE>(*mLevelMode), 2);
}

void cInsertNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case P_ASSIGNED: SendReplyUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(mAssigned)); break;
    case P_BYPASS: SendReplyUBYTE(connectionId, handle, destinationMethod, *mBypass); break;
    case P_LEVEL_MODE:
        SendReplyUBYTE(connectionId, handle, destinationMethod, static_cast<UBYTE>(*mLevelMode));
        break;
    default:
        cProcessingStore<cNetObject>::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        break;
    }
}
