#include "StageBox/Core/ChannelGangingBase.h"

#include "JXNet/Core/LogFunctions.h"

cChannelGangingBase::cChannelGangingBase(const sMixerConfigurationSettings& mixerConfiguration)
    : mMixerConfigurationCopy(mixerConfiguration)
{
}

cChannelGangingBase::~cChannelGangingBase() = default;

int cChannelGangingBase::FindInputGang(UBYTE input) const
{
    for (int g = 0; g < NUMBER_OF_GANGS; ++g)
    {
        if (mGangs[g].mChannelStripType != CHANNEL_STRIP_INPUT)
            continue;
        for (UBYTE member : mGangs[g].mMembers)
        {
            if (member == input)
                return g;
        }
    }
    return -1;
}

int cChannelGangingBase::FindMixGang(UBYTE mix) const
{
    const eChannelStripType type = mMixerConfigurationCopy.GetChannelStripTypeFromMixNumber(mix);
    const UBYTE number = mMixerConfigurationCopy.GetChannelNumberFromMixNumber(mix);
    for (int g = 0; g < NUMBER_OF_GANGS; ++g)
    {
        if (type == CHANNEL_STRIP_NONE || mGangs[g].mChannelStripType != type)
            continue;
        for (UBYTE member : mGangs[g].mMembers)
        {
            if (member == number)
                return g;
        }
    }
    return -1;
}

bool cChannelGangingBase::IsInputGanged(UBYTE input) const
{
    return !mLinksSuspended && FindInputGang(input) >= 0;
}

UBYTE cChannelGangingBase::GetInputGangNumber(UBYTE input) const
{
    const int gang = FindInputGang(input);
    if (gang < 0)
    {
        LogError(JX_HERE, "Channel is not in an input gang");
        return 0;
    }
    return static_cast<UBYTE>(gang);
}

bool cChannelGangingBase::IsMixGanged(UBYTE mix) const
{
    return !mLinksSuspended && FindMixGang(mix) >= 0;
}

UBYTE cChannelGangingBase::GetMixGangNumber(UBYTE mix) const
{
    const int gang = FindMixGang(mix);
    if (gang < 0)
    {
        LogError(JX_HERE, "Channel is not in an Mix gang");
        return 0;
    }
    return static_cast<UBYTE>(gang);
}

const sChannelGang* cChannelGangingBase::GetGang(UBYTE gang) const
{
    if (gang >= NUMBER_OF_GANGS)
    {
        LogError(JX_HERE, "GangNumber - out-of-bounds");
        return nullptr;
    }
    return &mGangs[gang];
}

void cChannelGangingBase::SetGang(UBYTE gang, const sChannelGang& value)
{
    if (gang >= NUMBER_OF_GANGS)
    {
        LogError(JX_HERE, "GangNumber - out-of-bounds");
        return;
    }
    mGangs[gang] = value;
}
