#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/AudioChannelType.h"
#include "StageBox/Core/Processing/ProcessingDriver.h"
#include "StageBox/Core/Processing/SideChainSelect.h"

class cChannelMapper;
class cFPGAAudioProc;
class cNonVolatileStorageManager;

// Owns a cSideChainSelect and writes the channel's two side-chain switch bits: the detector
// on its own channel, and the channel's stereo state.
class cSideChainSelectDriver : public cProcessingDriver<cSideChainSelect>
{
public:
    cSideChainSelectDriver(const char* name, cChannelMapper* channelMapper, eAudioChannelType channelType,
                           UBYTE channel, bool compressor, cNonVolatileStorageManager* storage, cFPGAAudioProc* fpga,
                           UBYTE stereoBit, UBYTE ownSideChainBit, bool forceDefaults = false);

    void IdentifyAndRoute();
    // The own channel again, no longer scene safe.
    void ResetSideChain();
    void Route();
    void SetSafe(UBYTE safe) { SetSceneSafe(safe); }
    void WriteSwitchBits(bool stereo, bool own);

    cSideChainSelect* GetSideChainSelect() const { return Object(); }

private:
    cFPGAAudioProc* mFPGA;
    UBYTE mChannel;
    UBYTE mStereoBit;
    UBYTE mOwnSideChainBit;
};
