#pragma once

#include "StageBox/Core/ChannelGangingBase.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"

class cAudioCoreVN;
class cNonVolatileStorageManager;

// The rack's 16 channel gangs, kept in the parameter memory.
class cChannelGangingMaster : public cChannelGangingBase
{
public:
    static constexpr UWORD START_GUARD = 0xAB2A;
    static constexpr UWORD END_GUARD = 0x31CE;

    // One gang in the parameter memory (36 bytes).
    struct sStoredGang
    {
        SLONG mChannelStripType;
        UBYTE mMembers[sChannelGang::NUMBER_OF_MEMBERS];
        UBYTE mFlags[sChannelGang::NUMBER_OF_FLAGS];
        UBYTE mReserved[3];
    };

    cChannelGangingMaster(cAudioCoreVN* audioCore, cNonVolatileStorageManager* storage,
                          const sMixerConfigurationSettings& mixerConfiguration,
                          const sInputConfigurationSettings* inputConfiguration = nullptr);
    ~cChannelGangingMaster() override;

    cAudioCoreVN* GetAudioCore() const { return mAudioCore; }

protected:
    void GangStored(UBYTE gang) override;

private:
    cAudioCoreVN* mAudioCore;
    cNonVolatileBlock mBlock;
    sStoredGang* mStored;
};
static_assert(sizeof(cChannelGangingMaster::sStoredGang) == 36, "stored gang size");
