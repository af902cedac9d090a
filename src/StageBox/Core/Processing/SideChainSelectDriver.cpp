#include "StageBox/Core/Processing/SideChainSelectDriver.h"

#include "StageBox/Core/FPGAAudioProc.h"

cSideChainSelectDriver::cSideChainSelectDriver(const char* name, cChannelMapper* channelMapper,
                                               eAudioChannelType channelType, UBYTE channel, bool compressor,
                                               cNonVolatileStorageManager* storage, cFPGAAudioProc* fpga,
                                               UBYTE stereoBit, UBYTE ownSideChainBit, bool forceDefaults)
    : mFPGA(fpga), mChannel(channel), mStereoBit(stereoBit), mOwnSideChainBit(ownSideChainBit)
{
    mAudioObject =
        new cSideChainSelect(name, this, channelMapper, channelType, channel, compressor, storage, forceDefaults);
}

void cSideChainSelectDriver::IdentifyAndRoute()
{
    Object()->IdentifySelf();
    Object()->RouteSideChain();
}

void cSideChainSelectDriver::ResetSideChain()
{
    SetSceneSafe(0);
    Object()->IdentifySelf();
    Object()->ResetToSelf();
}

void cSideChainSelectDriver::Route()
{
    Object()->RouteSideChain();
}

void cSideChainSelectDriver::WriteSwitchBits(bool stereo, bool own)
{
    if (mFPGA == nullptr)
        return;
    mFPGA->SetChannelFlag(mChannel, mOwnSideChainBit, own);
    mFPGA->SetChannelFlag(mChannel, mStereoBit, stereo);
}
