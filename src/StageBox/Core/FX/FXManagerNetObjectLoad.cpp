// Program loading of an FX unit: the timed mute / code / init / unmute sequence.
#include "StageBox/Core/FX/FXManagerNetObject.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/FXProgramDefine.h"
#include "StageBox/Core/FXManagerDriver.h"

namespace
{
// The DSP needs the slot stopped this long after the mute before new code may go in,
// and this long after the code before the buffers may run again.
constexpr uint64_t kMuteSettleMs = 119;
constexpr uint64_t kCodeSettleMs = 79;
} // namespace

void cFXManagerNetObject::LoadFXDSPProgram()
{
    const uint64_t now = cFXManagerDriver::GetTimeMs();
    if (mProgramState == PROGRAM_IDLE)
    {
        mProgramState = PROGRAM_LOADING;
        mLoadTimeStamp = now;
        mCodeLoadState = 1;
        mDriver->Mute();
    }
    RefreshMonitorSelections();
    const uint64_t elapsed = now - mLoadTimeStamp;
    switch (mCodeLoadState)
    {
    case 1:
        if (elapsed <= kMuteSettleMs)
            return;
        // Units of the other pair in the group share the code path: wait while one of them loads.
        if (!cFXManagerDriver::TakeCodeLoadPath(mFXNum))
            return;
        mDriver->StopProgramSlot(mFXNum);
        mDriver->ClearProgramBuffers();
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
        mDriver->LoadProgramImage(static_cast<UBYTE>(code > 0xFF ? 0xFF : code));
    }
    // The table keeps the init index in the descriptor's processor field.
    const ULONG init = cFXProgramDefine::GetParameterProcessor(static_cast<eIFXDSPProgType>(mActiveProgramTypeIndex));
    const UBYTE initIndex = static_cast<UBYTE>(init > 0xFF ? 0xFF : init);
    mPEQBands.LoadPresets(initIndex);
    mDriver->RunInitRoutine(initIndex);
    for (UBYTE i = 0; i < IFX_MAX_PARAMS; ++i)
        if (mParameterPendingChange[i])
            ProcessFXParameter(i);
    mDriver->Unmute();
    mDriver->StartProgramSlot(mFXNum);
    mProgramState = PROGRAM_IDLE;
    cFXManagerDriver::ReleaseCodeLoadPath(mFXNum);
}
