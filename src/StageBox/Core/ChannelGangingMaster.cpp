#include "StageBox/Core/ChannelGangingMaster.h"


cChannelGangingMaster::cChannelGangingMaster(cAudioCoreVN* audioCore, cNonVolatileStorageManager* storage,
                                             const sMixerConfigurationSettings& mixerConfiguration,
                                             const sInputConfigurationSettings* inputConfiguration)
    : cChannelGangingBase(mixerConfiguration, inputConfiguration)
    , mAudioCore(audioCore)
    , mBlock(storage, "Channel Ganging")
{
    mStored = mBlock.Take<sStoredGang>(NUMBER_OF_GANGS);
    mBlock.Close();
    if (mBlock.Validate(START_GUARD, END_GUARD))
    {
        for (int g = 0; g < NUMBER_OF_GANGS; ++g)
        {
            const sStoredGang& stored = mStored[g];
            sChannelGang& gang = mGangs[g];
            gang.mChannelStripType = static_cast<eChannelStripType>(stored.mChannelStripType);
            for (int i = 0; i < sChannelGang::NUMBER_OF_MEMBERS; ++i)
                gang.mMembers[i] = stored.mMembers[i];
            for (int i = 0; i < sChannelGang::NUMBER_OF_FLAGS; ++i)
                *gang.Flag(i) = stored.mFlags[i] != 0;
        }
    }
    else
    {
        for (int g = 0; g < NUMBER_OF_GANGS; ++g)
        {
            mGangs[g] = sChannelGang();
            GangStored(static_cast<UBYTE>(g));
        }
        mBlock.WriteGuards(START_GUARD, END_GUARD);
    }
}

cChannelGangingMaster::~cChannelGangingMaster()
{
    UnregisterNetworkObject();
}

void cChannelGangingMaster::GangStored(UBYTE gang)
{
    const sChannelGang& value = mGangs[gang];
    sStoredGang& stored = mStored[gang];
    stored.mChannelStripType = static_cast<SLONG>(value.mChannelStripType);
    for (int i = 0; i < sChannelGang::NUMBER_OF_MEMBERS; ++i)
        stored.mMembers[i] = value.mMembers[i];
    for (int i = 0; i < sChannelGang::NUMBER_OF_FLAGS; ++i)
        stored.mFlags[i] = value.Flag(i) ? 1 : 0;
    for (UBYTE& reserved : stored.mReserved)
        reserved = 0;
}
