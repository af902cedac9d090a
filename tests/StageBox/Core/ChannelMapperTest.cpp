#include "StageBox/Core/ChannelMapper.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

TEST(ChannelMapperTest, ADynamicsKeyIsRoutedOnlyWhereTheRouterHasIt)
{
    cLogCapture log;
    cChannelMapper mapper;
    struct sCase
    {
        UBYTE mUnit;
        bool mStereo;
        eAudioChannelType mType;
        UBYTE mTarget;
        bool mRouted;
    };
    const sCase cases[] = {
        {0, false, AUDIO_CHANNEL_INPUT, 127, true}, {1, true, AUDIO_CHANNEL_INPUT, 127, false},
        {2, true, AUDIO_CHANNEL_MIX, 62, true},     {3, false, AUDIO_CHANNEL_MIX, 64, false},
        {4, false, AUDIO_CHANNEL_FX_RETURN, 0, false}, {64, false, AUDIO_CHANNEL_INPUT, 0, false},
    };
    int routed = 0;
    for (const sCase& c : cases)
    {
        mapper.SetDynamicsSideChainSelect(c.mUnit, c.mStereo, c.mType, c.mTarget);
        routed += c.mRouted ? 1 : 0;
        EXPECT_EQ(routed, mapper.GetDynamicsSideChainRoutes()) << static_cast<int>(c.mUnit);
        if (c.mRouted)
        {
            EXPECT_EQ(c.mUnit, mapper.GetLastDynamicsSideChainRoute().mUnit);
            EXPECT_EQ(c.mTarget, mapper.GetLastDynamicsSideChainRoute().mTarget);
        }
    }
    EXPECT_TRUE(log.Contains("which is unsupported as a sidechain"));
    EXPECT_TRUE(log.Contains("TargetChannelNumber = 127"));
}

TEST(ChannelMapperTest, TheUnitsInputSourcesStartEmptyAndKeepWhatTheyAreGiven)
{
    cChannelMapper mapper;
    EXPECT_EQ(sAudioSource::NONE, mapper.GetVexorUnitInputSource(5).mSourceType);
    sAudioSource source;
    source.mSourceType = 8;
    source.mSourceNumber = 17;
    mapper.SetVexorUnitInputSource(5, source);
    mapper.SetVexorUnitInputSource(64, source);
    EXPECT_EQ(source, mapper.GetVexorUnitInputSource(5));
    EXPECT_EQ(sAudioSource(), mapper.GetVexorUnitInputSource(64));
}
