#include "KQXCommon/SoftControls/SCJXShortFXListener.h"
#include "KQXCommon/SoftControls/SoftControlAssignmentHelpers.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include "JXNet/Core/SysBuild.h"

#include <string>

namespace
{
class cCountingListener : public cSCJXShortFXListener
{
public:
    void ShortFXSendChanged() override { ++mSends; }
    void ShortFXReturnChanged() override { ++mReturns; }
    int mSends = 0;
    int mReturns = 0;
};

class SoftControlAssignmentHelpersTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mMixer.mMonoGroups = 4;
        mMixer.mMonoFXSends = 2;
        mMixer.mStereoFXSends = 2;
        mMixer.mMonoAuxes = 4;
        mMixer.mStereoAuxes = 2;
        mMixer.mMainMixMode = MAIN_MIX_MODE_LR;
        mMixer.mMonoMatrices = 2;
        mInputs.mStereo[2] = 1; // inputs 4 and 5
        mHelpers = std::make_unique<cSoftControlAssignmentHelpers>("Helpers Under Test", "Desk ", "Metering Repeater",
                                                                   "Surface MIDI Manager", "Surface Scene Manager",
                                                                   mMixer, mInputs);
    }
    void TearDown() override
    {
        mHelpers.reset();
        cRegistryFixture::TearDown();
    }

    void Flag(UWORD method, UBYTE value, UWORD length = 1)
    {
        cJXNetMessage message(length);
        if (length > 0)
            message.SetUBYTE(value, 0);
        message.mMethod = method;
        mHelpers->EntrypointMessage(message);
    }

    sMixerConfigurationSettings mMixer;
    sInputConfigurationSettings mInputs;
    std::unique_ptr<cSoftControlAssignmentHelpers> mHelpers;
};

sChannelStripKey Key(eChannelStripType type, int number)
{
    return sChannelStripKey(type, static_cast<UBYTE>(number));
}
} // namespace

TEST_F(SoftControlAssignmentHelpersTest, ShortFXFlagsTellListenersOfChangesOnly)
{
    cLogCapture log;
    cCountingListener a, b;
    mHelpers->AddShortFXListener(&a);
    mHelpers->AddShortFXListener(&a);
    mHelpers->AddShortFXListener(&b);
    EXPECT_EQ(mHelpers->GetNumberOfShortFXListeners(), 2u);
    EXPECT_TRUE(mHelpers->IsChannelAvailable(Key(CHANNEL_STRIP_FX_RETURN, 3)));

    Flag(4096 + 3, 1); // already in use: nobody is told
    EXPECT_EQ(a.mReturns, 0);
    Flag(4096 + 3, 0);
    EXPECT_EQ(a.mReturns, 1);
    EXPECT_EQ(b.mReturns, 1);
    EXPECT_FALSE(mHelpers->IsChannelAvailable(Key(CHANNEL_STRIP_FX_RETURN, 3)));
    EXPECT_TRUE(mHelpers->IsChannelValid(Key(CHANNEL_STRIP_FX_RETURN, 3)));

    // Stereo FX send 1 is send flag 2 + 1 behind the two mono sends.
    mHelpers->RemoveShortFXListener(&b);
    Flag(4112 + 3, 0);
    EXPECT_EQ(a.mSends, 1);
    EXPECT_EQ(b.mSends, 0);
    EXPECT_FALSE(mHelpers->IsChannelAvailable(Key(CHANNEL_STRIP_STEREO_FX_SEND, 1)));
    EXPECT_TRUE(mHelpers->IsChannelAvailable(Key(CHANNEL_STRIP_STEREO_FX_SEND, 0)));

    // An empty message is refused, not read past its end.
    Flag(4112 + 4, 0, 0);
    EXPECT_TRUE(mHelpers->IsShortFXSend(4));
    EXPECT_TRUE(log.Contains("too short"));
}

TEST_F(SoftControlAssignmentHelpersTest, StereoInputPairsAndDCAs)
{
    char name[cSoftControlAssignmentHelpers::NAME_LENGTH];
    EXPECT_FALSE(mHelpers->IsChannelValid(Key(CHANNEL_STRIP_INPUT, 5)));
    EXPECT_EQ(mHelpers->GetPrimaryChannel(Key(CHANNEL_STRIP_INPUT, 5)), Key(CHANNEL_STRIP_INPUT, 4));
    EXPECT_EQ(mHelpers->GetMuteParameter(Key(CHANNEL_STRIP_INPUT, 4)), 12676);
    EXPECT_EQ(mHelpers->GetMuteParameter(Key(CHANNEL_STRIP_INPUT, 5)), 0);
    EXPECT_EQ(mHelpers->GetGainParameter(Key(CHANNEL_STRIP_INPUT, 5)), 0);
    mHelpers->GetNetObjectName(name, Key(CHANNEL_STRIP_INPUT, 5));
    EXPECT_STREQ(name, "");

    mHelpers->GetNetObjectName(name, Key(CHANNEL_STRIP_DCA, 24));
    EXPECT_STREQ(name, "Desk DCA Levels and Mutes");
    EXPECT_EQ(mHelpers->GetMuteParameter(Key(CHANNEL_STRIP_DCA, 24)), 4152);

    mHelpers->GetFXUnitNetObjectName(name, 3);
    EXPECT_STREQ(name, "Desk FX Manager 04");
    cLogCapture log;
    mHelpers->GetFXUnitNetObjectName(name, 16);
    EXPECT_STREQ(name, "Desk FX Manager 04");
    EXPECT_TRUE(log.Contains("FXUnit 16 is not valid"));
    EXPECT_EQ(mHelpers->GetMainMixKey(), Key(CHANNEL_STRIP_MAIN, 0));
}

TEST_F(SoftControlAssignmentHelpersTest, ParameterTablePerType)
{
    cLogCapture log;
    const sMixerConfigurationSettings& mixer = mHelpers->GetCurrentMixerConfiguration();
    const sChannelStripKey aux1 = Key(CHANNEL_STRIP_MONO_AUX, 1);
    const UWORD auxMix = mixer.GetNumberOfMixChannel(aux1);
    struct sRow
    {
        sChannelStripKey mKey;
        UWORD mMute, mPAFL, mGain, mPan;
    };
    const sRow rows[] = {
        {Key(CHANNEL_STRIP_INPUT, 6), 12678, UWORD(13568 + 1 + 60), 12294, 12806},
        {aux1, UWORD(8256 + auxMix), UWORD(41600 + 1 + 10 * auxMix), UWORD(8192 + auxMix), UWORD(8448 + auxMix)},
        {Key(CHANNEL_STRIP_STEREO_FX_SEND, 1), 4115, UWORD(4128 + 1 + 30), 4099, 0},
        {Key(CHANNEL_STRIP_FX_RETURN, 2), 6244, UWORD(6464 + 1 + 40), 6148, 6276},
        {Key(CHANNEL_STRIP_DCA, 2), 4130, UWORD(4160 + 1 + 20), 4098, 0},
        {Key(CHANNEL_STRIP_MONO_MONITOR, 0), 4097, 0, 4096, 0},
        {Key(CHANNEL_STRIP_STEREO_MONITOR, 1), 4099, 0, 4098, 0},
        {Key(CHANNEL_STRIP_NONE, 0), 0, 0, 0, 0},
    };
    for (const sRow& r : rows)
    {
        SCOPED_TRACE(static_cast<int>(r.mKey.mChannelStripType));
        EXPECT_EQ(mHelpers->GetMuteParameter(r.mKey), r.mMute);
        EXPECT_EQ(mHelpers->GetPAFLParameter(r.mKey, 1), r.mPAFL);
        EXPECT_EQ(mHelpers->GetGainParameter(r.mKey), r.mGain);
        EXPECT_EQ(mHelpers->GetPanParameter(r.mKey), r.mPan);
    }
    EXPECT_TRUE(log.Contains("Cannot PAFL a monitor channel"));
    // An aux the configuration lacks has no parameters.
    EXPECT_EQ(mHelpers->GetMuteParameter(Key(CHANNEL_STRIP_MONO_AUX, 9)), 0);
}

TEST_F(SoftControlAssignmentHelpersTest, SendsBetweenChannels)
{
    cLogCapture log;
    char name[cSoftControlAssignmentHelpers::NAME_LENGTH];
    const sMixerConfigurationSettings& mixer = mHelpers->GetCurrentMixerConfiguration();
    const sChannelStripKey aux0 = Key(CHANNEL_STRIP_MONO_AUX, 0);
    const sChannelStripKey aux1 = Key(CHANNEL_STRIP_MONO_AUX, 1);
    const sChannelStripKey matrix = Key(CHANNEL_STRIP_MONO_MATRIX, 1);
    const sChannelStripKey input = Key(CHANNEL_STRIP_INPUT, 3);

    EXPECT_FALSE(mHelpers->IsSendGainConfigurationValid(aux0, aux1));
    EXPECT_TRUE(log.Contains("Cannot send channel type 4 to Aux/FX Send channel"));
    EXPECT_EQ(mHelpers->GetSendGainParameter(aux0, aux1), 0);
    mHelpers->GetSendNetObjectName(name, aux0, aux1);
    EXPECT_STREQ(name, "");

    EXPECT_EQ(mHelpers->GetSendGainParameter(input, aux1), 39424 + 64 * 3 + mixer.GetBusNumberForMix(aux1));
    EXPECT_EQ(mHelpers->GetSendPanParameter(input, matrix), 28672 + 64 * 3 + mixer.GetNumberOfMixChannel(matrix));
    mHelpers->GetSendNetObjectName(name, input, matrix);
    EXPECT_STREQ(name, "Desk Input to Matrix Proxy");
    EXPECT_EQ(mHelpers->GetSendGainParameter(Key(CHANNEL_STRIP_FX_RETURN, 2), matrix),
              22432 + 128 * 2 + mixer.GetNumberOfMixChannel(matrix));
    EXPECT_EQ(mHelpers->GetSendGainParameter(aux0, matrix),
              33408 + 64 * mixer.GetNumberOfMixChannel(aux0) + mixer.GetNumberOfMixChannel(matrix));
    EXPECT_FALSE(mHelpers->IsSendGainConfigurationValid(input, Key(CHANNEL_STRIP_DCA, 0)));
    EXPECT_TRUE(log.Contains("Cannot send to channel type 13"));
}

class SoftControlAssignmentHelpersLinks : public cRegistryFixture
{
};

TEST_F(SoftControlAssignmentHelpersLinks, MirrorsTheChannelMappersShortFXFlags)
{
    SetSystemBuilder(new cSystemBuilder("Test System Builder", 0, 40, 0));
    cRecordingObject mapper("Desk Channel Mapper", 4422 - 4096 + 1);
    cSoftControlAssignmentHelpers helpers("Helpers Under Test", "Desk ", "", "", "", sMixerConfigurationSettings(),
                                          sInputConfigurationSettings());
    Drain();
    std::vector<std::pair<UWORD, UWORD>> links;
    for (const cJXNetMessage& m : mapper.Received())
        if (m.mMethod == M_OBJECT_ADD_TO_INFORM_LIST && m.GetUWORD(2) == helpers.GetHandle())
            links.emplace_back(m.GetUWORD(6), m.GetUWORD(4));
    ASSERT_EQ(links.size(), 32u);
    for (UWORD i = 0; i < 16; ++i)
    {
        EXPECT_EQ(links[2 * i], std::make_pair(UWORD(4391 + i), UWORD(4096 + i)));
        EXPECT_EQ(links[2 * i + 1], std::make_pair(UWORD(4407 + i), UWORD(4112 + i)));
    }
}
