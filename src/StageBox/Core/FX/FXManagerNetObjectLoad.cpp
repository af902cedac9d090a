#include "StageBox/Core/FX/FXManagerNetObject.h"

// Program loading: the tick moves the unit through idle, loading and ramping.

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
    mProgramState = PROGRAM_LOADING;
    RefreshMonitorSelections();
    CompleteLoadFXDSPProgram();
}

void cFXManagerNetObject::CompleteLoadFXDSPProgram()
{
    mActiveProgramTypeIndex = mNewProgramTypeIndex;
    for (UBYTE i = 0; i < NUMBER_OF_VALUES; ++i)
        if (mParameterPendingChange[i])
            ProcessFXParameter(i);
    mProgramState = PROGRAM_IDLE;
}

void cFXManagerNetObject::DriverWriteGains(SWORD dry, SWORD wet)
{
    (void)dry;
    (void)wet;
}

void cFXManagerNetObject::DriverUnmute()
{
}
