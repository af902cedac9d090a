// Program loading of an FX unit: the timed mute / code / init / unmute sequence driven by the tick.
#include "StageBox/Core/FX/FXManagerNetObject.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/FXProgramDefine.h"
#include "StageBox/Core/FXManagerDriver.h"

namespace
{
// After the mute the DSP needs this long before the slot may be stopped and new code go in,
// and this long after the code before the slot may run again.
constexpr uint64_t kMuteSettleMs = 119;
constexpr uint64_t kCodeSettleMs = 79;
} // namespace

void cFXManagerNetObject::ActionTick()
{
    switch (mProgramState)
    {
    case PROGRAM_LOADING:
        LoadFXDSPProgram();
        break;
    case PROGRAM_IDLE:
        if (mProgramChangePending)
        {
            mNewProgramTypeIndex = *mProgramType;
            for (bool& changed : mParameterChanged)
                changed = true;
            UpdatePendingChanges();
            LoadFXDSPProgram();
            mProgramChangePending = false;
            break;
        }
        FollowGlobalTapTempo(mActiveProgramTypeIndex);
        UpdatePendingChanges();
        for (UBYTE i = 0; i < NUMBER_OF_VALUES; ++i)
        {
            if (!mParameterPendingChange[i])
                continue;
            ProcessFXParameter(i);
            if (mProgramState == PROGRAM_RAMPING)
            {
                mRampParameterIndex = i;
                break;
            }
        }
        break;
    case PROGRAM_RAMPING:
        ProcessFXParameter(mRampParameterIndex);
        break;
    default:
        break;
    }
}

void cFXManagerNetObject::LoadFXDSPProgram()
{
    const uint64_t now = cFXManagerDriver::GetTimeMs();
    if (mProgramState == PROGRAM_IDLE)
    {
        mProgramState = PROGRAM_LOADING;
        mLoadTimeStamp = now;
        mCodeLoadState = 1;
        if (mDriver != nullptr)
            mDriver->Mute();
    }
    RefreshMonitorSelections();
    const uint64_t elapsed = now - mLoadTimeStamp;
    switch (mCodeLoadState)
    {
    case 1:
        if (elapsed <= kMuteSettleMs)
            return;
        // Units of the other pair of the group share the code path: wait while one of them loads.
        if (!cFXManagerDriver::TakeCodeLoadPath(mFXNum))
            return;
        if (mDriver != nullptr)
        {
            mDriver->StopProgramSlot(mFXNum);
            mDriver->ClearProgramBuffers();
        }
        mCodeLoadState = 2;
        mLoadTimeStamp = now;
        break;
    case 2:
        if (elapsed <= kCodeSettleMs)
            return;
        CompleteLoadFXDSPProgram();
        mCodeLoadState = 0;
        break;
    default:
        LogError(JX_HERE, "mCodeLoadState: %d  is an invalid state", mCodeLoadState);
        break;
    }
}

void cFXManagerNetObject::CompleteLoadFXDSPProgram()
{
    if (mActiveProgramTypeIndex != mNewProgramTypeIndex)
    {
        mActiveProgramTypeIndex = mNewProgramTypeIndex;
        const ULONG code = cFXProgramDefine::GetDSPCode(static_cast<eIFXDSPProgType>(mActiveProgramTypeIndex));
        if (mDriver != nullptr)
            mDriver->LoadProgramImage(static_cast<UBYTE>(code > 0xFF ? 0xFF : code));
    }
    // The program table keeps the init index in the descriptor's processor field.
    const ULONG init = cFXProgramDefine::GetParameterProcessor(static_cast<eIFXDSPProgType>(mActiveProgramTypeIndex));
    const UBYTE initIndex = static_cast<UBYTE>(init > 0xFF ? 0xFF : init);
    mPEQBands.LoadPresets(initIndex);
    if (mDriver != nullptr)
        mDriver->RunInitRoutine(initIndex);
    for (UBYTE i = 0; i < NUMBER_OF_VALUES; ++i)
        if (mParameterPendingChange[i])
            ProcessFXParameter(i);
    if (mDriver != nullptr)
    {
        mDriver->Unmute();
        mDriver->StartProgramSlot(mFXNum);
    }
    mProgramState = PROGRAM_IDLE;
    cFXManagerDriver::ReleaseCodeLoadPath(mFXNum);
}

void cFXManagerNetObject::DriverWriteGains(SWORD dry, SWORD wet)
{
    if (mDriver != nullptr)
        mDriver->WriteWetDryGains(dry, wet);
}

void cFXManagerNetObject::DriverUnmute()
{
    if (mDriver != nullptr)
        mDriver->Unmute();
}
