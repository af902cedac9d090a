#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/ChannelMapperUSBDriver.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
sAudioSource Source(ULONG type, UWORD number)
{
    sAudioSource source;
    source.mSourceType = type;
    source.mSourceNumber = number;
    return source;
}

// 8 mono groups, 4 stereo groups, 2 mono and 2 stereo FX sends, 4 mono and 2 stereo auxes, L R
// mains, 2 PAFL pairs, 2 mono matrices: 8 + 8 + 2 + 4 + 4 + 4 + 2 + 4 + 2 = 38 mixes.
sMixerConfigurationSettings Configuration()
{
    sMixerConfigurationSettings c;
    c.mMonoGroups = 8;
    c.mStereoGroups = 4;
    c.mMonoFXSends = 2;
    c.mStereoFXSends = 2;
    c.mMonoAuxes = 4;
    c.mStereoAuxes = 2;
    c.mMainMixMode = MAIN_MIX_MODE_LR;
    c.mPAFLs = 2;
    c.mMonoMatrices = 2;
    return c;
}

// A free sink to patch into in the tests: a local output socket.
constexpr UWORD kSink = 5;
} // namespace

TEST(ChannelMapperRouterTest, TheChannelMapLaysThePortsEndToEnd)
{
    cLogCapture log;
    cChannelMapper mapper;
    EXPECT_EQ(3624, mapper.GetChannelMapIndex(cChannelMapper::PORT_MONITOR));
    EXPECT_EQ(3633, mapper.GetChannelMapUsed());
    EXPECT_EQ(1062, mapper.GetChannelMapIndex(cChannelMapper::PORT_MIXER));
    EXPECT_EQ(0xF810, mapper.GetChannelMapAddress(3624));
    EXPECT_EQ(0xF81C, mapper.GetChannelMapAddress(3632));
    EXPECT_EQ(0, mapper.GetChannelMapAddress(3633));
    EXPECT_EQ(0x8200, mapper.GetChannelMapAddress(1574));
    EXPECT_EQ(0x8214, mapper.GetChannelMapAddress(1579));
    EXPECT_EQ(0xE809, mapper.GetChannelMapAddress(3403)); // FX unit 1, second input
    EXPECT_EQ(0xA800, mapper.GetChannelMapAddress(0));
    EXPECT_EQ(3633, mapper.GetChannelMapIndex(static_cast<cChannelMapper::eChannelMapperPorts>(11)));
    EXPECT_TRUE(log.Contains("ChannelMapperPort- 11, Not found!"));
}

TEST(ChannelMapperRouterTest, ANewMapperMutesEverySinkButItsFixedRoutesWithUnityCoefficients)
{
    cChannelMapper mapper;
    for (UWORD i = 0; i < cChannelMapper::COEFFICIENTS; ++i)
        ASSERT_EQ(i == 1 ? static_cast<SLONG>(0xF8000000) : 0x08000000, mapper.GetCoefficient(i).mCoefficient) << i;
    EXPECT_TRUE(mapper.IsCoefficientChanged());
    EXPECT_EQ(1, mapper.GetRoute(kSink).mMuted);
    EXPECT_EQ(1, mapper.GetRoute(3000).mMuted);
    // Input channel 3's third feed into the mixer, and mix 63's delay return.
    const cChannelMapper::sPatchRoute feed = mapper.GetRoute(1062 + 14);
    EXPECT_EQ(0, feed.mMuted);
    EXPECT_EQ(cChannelMapper::PORT_INPUT_PROCESSING, feed.mPortNumber);
    EXPECT_EQ(1280 + 3, feed.mElement);
    const cChannelMapper::sPatchRoute delay = mapper.GetRoute(1878 + 63);
    EXPECT_EQ(cChannelMapper::PORT_DELAY, delay.mPortNumber);
    EXPECT_EQ(223, delay.mElement);
    // The PAFL buses have no mixes in an empty configuration.
    EXPECT_EQ(1, mapper.GetRoute(3624).mMuted);
    // The extra local outputs always carry PAFL 1.
    EXPECT_EQ(3, mapper.GetRoute(33).mElement);
    EXPECT_EQ(cChannelMapper::PORT_MONITOR, mapper.GetRoute(33).mPortNumber);
}

TEST(ChannelMapperRouterTest, SourcesTranslateToTheirPortElements)
{
    cLogCapture log;
    cChannelMapper mapper;
    mapper.SetMixerConfiguration(Configuration());
    struct sCase
    {
        ULONG mType;
        UWORD mNumber;
        UBYTE mLeg;
        bool mInverted;
        UBYTE mPort;
        UWORD mElement;
        SWORD mCoefficient;
        UBYTE mMuted;
    };
    const sCase cases[] = {
        {20, 5, 0, false, cChannelMapper::NO_PORT, 0, 0, 1},
        {28, 5, 0, false, cChannelMapper::PORT_FX, 19, 0, 0},
        {37, 9, 0, false, cChannelMapper::PORT_MONITOR, 9, 0, 0},
        {37, 9, 1, false, cChannelMapper::PORT_MONITOR, 9, 0, 0},
        {0, 7, 0, true, cChannelMapper::PORT_LOCAL, 7, 17, 0},
        {6, 3, 1, false, cChannelMapper::PORT_EXPANDER, 68, 202, 0},
        {13, 2, 0, false, cChannelMapper::PORT_MIX_PROCESSING, 768 + 10, 0, 0},  // stereo group 2 left
        {13, 2, 1, false, cChannelMapper::PORT_MIX_PROCESSING, 768 + 11, 0, 0},  // and right
        {14, 0, 0, false, cChannelMapper::PORT_MIX_PROCESSING, 768 + 18, 0, 0},  // after 2 mono FX sends
        {25, 1, 0, false, cChannelMapper::PORT_MIX_PROCESSING, 128 + 31, 0, 0},  // right main's insert
        {19, 0, 1, false, cChannelMapper::PORT_MONITOR, 3, 0, 0},
        {19, 2, 1, false, cChannelMapper::PORT_MONITOR, 11, 0, 0},
        {29, 3, 1, false, cChannelMapper::PORT_MIXER, 25, 0, 0},                 // stereo FX send 1, right
        {16, 2, 0, false, cChannelMapper::NO_PORT, 0, 0, 1},                     // no third main
        {17, 5, 0, false, cChannelMapper::NO_PORT, 0, 0, 1},
        {10, 0, 0, false, cChannelMapper::NO_PORT, 0, 0, 1},
        {41, 3, 0, false, cChannelMapper::PORT_AUXILIARY, 3, 0, 0},
        {42, 0, 0, false, cChannelMapper::NO_PORT, 0, 0, 1},
    };
    for (const sCase& c : cases)
    {
        mapper.ConfigurePatchBay(Source(1, 0), kSink, 0, false);
        mapper.ConfigurePatchBay(Source(c.mType, c.mNumber), kSink, c.mLeg, c.mInverted);
        const cChannelMapper::sPatchRoute route = mapper.GetRoute(kSink);
        const std::string what = std::to_string(c.mType) + "/" + std::to_string(c.mNumber);
        EXPECT_EQ(c.mPort, route.mPortNumber) << what;
        EXPECT_EQ(c.mElement, route.mElement) << what;
        EXPECT_EQ(c.mCoefficient, route.mCoefficientIndex) << what;
        EXPECT_EQ(c.mMuted, route.mMuted) << what;
        EXPECT_EQ(c.mInverted ? 1 : 0, route.mInverted) << what;
    }
    EXPECT_TRUE(log.Contains("Forcing Muted audio source to 0 from 5", 1));
    EXPECT_TRUE(log.Contains("Audio Source Type NYI - 10"));
}

TEST(ChannelMapperRouterTest, AnOutOfRangeNumberKeepsTheRouteAndAnUnchangedRouteIsNotMarked)
{
    cLogCapture log;
    cChannelMapper mapper;
    mapper.ConfigurePatchBay(Source(2, 4), kSink, 0, false);
    mapper.ConfigurePatchBay(Source(2, 127), kSink, 1, false);
    EXPECT_EQ(4, mapper.GetRoute(kSink).mElement);
    EXPECT_TRUE(log.Contains("AudioSource.mSourceNumber = 128, InputSource.mNumberOfElements = 128"));

    mapper.ClearChangedMarks();
    EXPECT_FALSE(mapper.IsRouteChanged());
    EXPECT_EQ(0, mapper.GetRoute(kSink).mChanged);
    mapper.ConfigurePatchBay(Source(2, 4), kSink, 0, false);
    EXPECT_FALSE(mapper.IsRouteChanged());
    mapper.ConfigurePatchBay(Source(2, 4), kSink, 0, true);
    EXPECT_TRUE(mapper.IsRouteChanged());
    EXPECT_EQ(1, mapper.GetRoute(kSink).mChanged);
    EXPECT_EQ(1, mapper.GetRoute(kSink).mCoefficientIndex);
}

TEST(ChannelMapperRouterTest, PAFLBusesFollowTheConfiguration)
{
    cChannelMapper mapper;
    mapper.SetMixerConfiguration(Configuration());
    mapper.ConfigurePAFLBusInputs();
    // PAFL legs sit after the two mains: mixes 32..35.
    for (UWORD leg = 0; leg < 4; ++leg)
    {
        const UWORD sinks[] = {0, 1, 4, 5};
        const cChannelMapper::sPatchRoute route = mapper.GetRoute(static_cast<UWORD>(3624 + sinks[leg]));
        EXPECT_EQ(0, route.mMuted) << leg;
        EXPECT_EQ(cChannelMapper::PORT_MIXER, route.mPortNumber);
        EXPECT_EQ(32 + leg, route.mElement);
    }
}

TEST(ChannelMapperRouterTest, LocalTrimsStoreBothSignsAndExpanderTrimsNeedAnAnalogueCard)
{
    cChannelMapper mapper;
    mapper.ClearChangedMarks();
    mapper.SetLocalInputGain(3, 0);
    EXPECT_FALSE(mapper.IsCoefficientChanged());
    mapper.SetLocalInputGain(3, -6 * 256);
    EXPECT_TRUE(mapper.IsCoefficientChanged());
    const SLONG c = mapper.GetCoefficient(8).mCoefficient;
    EXPECT_GT(c, 0x03F00000);
    EXPECT_LT(c, 0x04100000);
    EXPECT_EQ(-c, mapper.GetCoefficient(9).mCoefficient);
    EXPECT_EQ(1, mapper.GetCoefficient(9).mChanged);
    EXPECT_EQ(0, mapper.GetCoefficient(10).mChanged);

    // No expander is known, so no card takes the trim.
    mapper.ClearChangedMarks();
    mapper.SetVarlinInputGain(3, -6 * 256, false);
    mapper.SetVarlinInputGain(200, -6 * 256, true);
    EXPECT_FALSE(mapper.IsCoefficientChanged());
}

TEST(ChannelMapperRouterTest, TheDriversPollClearsTheMarksWhilePatchingGoesOn)
{
    cChannelMapperUSBDriver driver(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    cChannelMapper* mapper = driver.GetChannelMapper();
    EXPECT_TRUE(driver.IsFirstPoll());
    std::thread patching([mapper] {
        for (int i = 0; i < 2000; ++i)
            mapper->ConfigurePatchBay(Source(0, static_cast<UWORD>(i % 64)), kSink, 0, (i & 1) != 0);
    });
    for (int i = 0; i < 2000; ++i)
        driver.USBSetup();
    patching.join();
    EXPECT_FALSE(driver.IsFirstPoll());
    EXPECT_FALSE(driver.USBSetup());
    EXPECT_FALSE(mapper->IsRouteChanged());
    EXPECT_FALSE(mapper->IsCoefficientChanged());
    EXPECT_EQ(0, mapper->GetRoute(kSink).mChanged);
}
