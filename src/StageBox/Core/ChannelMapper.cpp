#include "StageBox/Core/ChannelMapper.h"

cChannelMapper::cChannelMapper()
{
}

cChannelMapper::~cChannelMapper()
{
}
