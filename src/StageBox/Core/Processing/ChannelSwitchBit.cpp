#include "StageBox/Core/Processing/ChannelSwitchBit.h"

#include "StageBox/Core/FPGAInputProc.h"

void sChannelSwitchBit::Set(bool on) const
{
    if (mFPGA != nullptr && mCodes != nullptr)
        mFPGA->SetChannelFlag(mChannel, static_cast<UBYTE>(mCodes->mCodes[mBlock]), on);
}
