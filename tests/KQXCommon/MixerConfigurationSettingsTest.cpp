#include "JXNet/Core/JXNetMessage.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "support/LogCapture.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
sMixerConfigurationSettings RackDefault()
{
    sMixerConfigurationSettings s;
    s.mMonoGroups = 10;
    s.mMonoAuxes = 10;
    s.mMainMixMode = MAIN_MIX_MODE_LR;
    s.mMainLRStereo = 1;
    s.mPAFLs = 1;
    return s;
}

sMixerConfigurationSettings Mixed()
{
    sMixerConfigurationSettings s;
    s.mMonoGroups = 8;
    s.mStereoGroups = 4;
    s.mMonoFXSends = 2;
    s.mStereoFXSends = 3;
    s.mMonoAuxes = 6;
    s.mStereoAuxes = 5;
    s.mMainMixMode = MAIN_MIX_MODE_LCR;
    s.mPAFLs = 2;
    s.mMonoMatrices = 3;
    s.mStereoMatrices = 2;
    return s;
}

// Expected type and number of every mix channel from first to last, block by block.
struct sBlock
{
    eChannelStripType mType;
    int mFirst;
    int mLast;
};

void ExpectLayout(const sMixerConfigurationSettings& s, const std::vector<sBlock>& blocks)
{
    for (const sBlock& b : blocks)
    {
        const bool stereo = s.IsMixNumberStereo(static_cast<UBYTE>(b.mFirst)) && b.mType != CHANNEL_STRIP_MAIN;
        for (int mix = b.mFirst; mix <= b.mLast; ++mix)
        {
            SCOPED_TRACE(mix);
            EXPECT_EQ(b.mType, s.GetChannelStripTypeFromMixNumber(static_cast<UBYTE>(mix)));
            if (b.mType == CHANNEL_STRIP_NONE)
                continue;
            const int number = stereo ? (mix - b.mFirst) / 2 : mix - b.mFirst;
            if (b.mType != CHANNEL_STRIP_MAIN)
            {
                EXPECT_EQ(number, s.GetChannelNumberFromMixNumber(static_cast<UBYTE>(mix)));
                if (!stereo || (mix - b.mFirst) % 2 == 0)
                {
                    EXPECT_EQ(mix, s.GetNumberOfMixChannel(b.mType, static_cast<UBYTE>(number)));
                    EXPECT_EQ(mix, s.GetBusNumberForMix(b.mType, static_cast<UBYTE>(number)));
                }
            }
        }
    }
}
} // namespace

TEST(MixerConfigurationSettings, RackDefaultLayout)
{
    cLogCapture log;
    const sMixerConfigurationSettings s = RackDefault();
    ExpectLayout(s, {{CHANNEL_STRIP_MONO_GROUP, 0, 9},
                     {CHANNEL_STRIP_MONO_AUX, 10, 19},
                     {CHANNEL_STRIP_MAIN, 20, 21},
                     {CHANNEL_STRIP_NONE, 22, 23},
                     {CHANNEL_STRIP_NONE, 24, 255}});
    EXPECT_EQ(24, s.GetTotalNumberOfMixChannels());
    EXPECT_TRUE(s.IsValid());
    EXPECT_EQ(sChannelStripKey(CHANNEL_STRIP_MAIN, 0), s.GetChannelStripKeyFromMixNumber(21));
    EXPECT_STREQ("Right", s.GetSideNameFromMixNumber(21));
    EXPECT_STREQ("Left", s.GetSideNameFromMixNumber(20));
    EXPECT_TRUE(s.IsMixNumberStereo(21));
    EXPECT_FALSE(s.IsMixNumberLeftSide(21));
    EXPECT_STREQ("", s.GetSideNameFromMixNumber(3));
    EXPECT_EQ(nullptr, s.GetSideNameFromMixNumber(22));
    EXPECT_STREQ("Main", s.GetChannelStripTypeNameFromMixNumber(20));
    EXPECT_TRUE(s.DoesMainMixChannelExist(0));
    EXPECT_FALSE(s.DoesMainMixChannelExist(1));
    EXPECT_TRUE(log.Reports().empty());

    EXPECT_EQ(nullptr, s.GetChannelStripTypeNameFromMixNumber(22));
    EXPECT_TRUE(log.Contains("MixChannel = 22 Not found!"));
}

TEST(MixerConfigurationSettings, MixedLayout)
{
    cLogCapture log;
    const sMixerConfigurationSettings s = Mixed();
    ExpectLayout(s, {{CHANNEL_STRIP_MONO_GROUP, 0, 7},
                     {CHANNEL_STRIP_STEREO_GROUP, 8, 15},
                     {CHANNEL_STRIP_MONO_FX_SEND, 16, 17},
                     {CHANNEL_STRIP_MONO_AUX, 18, 23},
                     {CHANNEL_STRIP_STEREO_FX_SEND, 24, 29},
                     {CHANNEL_STRIP_STEREO_AUX, 30, 39},
                     {CHANNEL_STRIP_MAIN, 40, 43},
                     {CHANNEL_STRIP_NONE, 44, 47},
                     {CHANNEL_STRIP_MONO_MATRIX, 48, 50},
                     {CHANNEL_STRIP_STEREO_MATRIX, 51, 54},
                     {CHANNEL_STRIP_NONE, 55, 255}});
    EXPECT_EQ(55, s.GetTotalNumberOfMixChannels());
    EXPECT_TRUE(s.IsValid());
    EXPECT_EQ(CHANNEL_STRIP_MAIN, s.GetChannelStripTypeFromMixNumber(43));
    EXPECT_FALSE(s.DoesMixChannelExist(CHANNEL_STRIP_MAIN, 3));
    EXPECT_TRUE(s.DoesMixChannelExist(CHANNEL_STRIP_MAIN, 2));
    EXPECT_EQ(3, s.GetNumberOfChannels(CHANNEL_STRIP_MAIN));
    // A stereo block starting on an odd mix channel still takes even numbers as left.
    EXPECT_STREQ("Left", s.GetSideNameFromMixNumber(52));
    EXPECT_TRUE(s.IsMixNumberLeftSide(52));
    EXPECT_STREQ("Right", s.GetSideNameFromMixNumber(51));
    EXPECT_STREQ("Stereo Matrix", s.GetChannelStripTypeNameFromMixNumber(51));
    // FX numbering: mono sends first, then stereo.
    EXPECT_EQ(3, s.GetFXNumberFromChannelStripKey(sChannelStripKey(CHANNEL_STRIP_STEREO_FX_SEND, 1)));
    EXPECT_EQ(sChannelStripKey(CHANNEL_STRIP_STEREO_FX_SEND, 2), s.GetFXChannelStripKey(4));
    EXPECT_EQ(sChannelStripKey(CHANNEL_STRIP_MONO_FX_SEND, 1), s.GetFXChannelStripKey(1));
    EXPECT_EQ(sChannelStripKey(), s.GetFXChannelStripKey(5));
    EXPECT_TRUE(log.Reports().empty());
    EXPECT_EQ(0, s.GetFXNumberFromChannelStripKey(sChannelStripKey(CHANNEL_STRIP_MONO_AUX, 1)));
    EXPECT_TRUE(log.Contains("Asking for FX Number for a channel that isn't FX Send"));
}

TEST(MixerConfigurationSettings, MissingChannelsAndWrongTypes)
{
    cLogCapture log;
    sMixerConfigurationSettings s = RackDefault();
    EXPECT_EQ(0xFF, s.GetNumberOfMixChannel(CHANNEL_STRIP_MONO_GROUP, 10));
    EXPECT_TRUE(log.Reports().empty());
    EXPECT_EQ(0, s.GetBusNumberForMix(CHANNEL_STRIP_MONO_GROUP, 10));
    EXPECT_TRUE(log.Contains(
        "Asking for the Bus for a channel that doesn't exist. ChannelStripType: 2 ChannelStripTypeNumber: 10"));

    log.Clear();
    EXPECT_EQ(0xFF, s.GetNumberOfMixChannel(CHANNEL_STRIP_MONO_MONITOR, 0));
    EXPECT_EQ(0xFF, s.GetNumberOfChannels(CHANNEL_STRIP_STEREO_MONITOR));
    EXPECT_FALSE(s.DoesMixChannelExist(CHANNEL_STRIP_NONE, 0));
    EXPECT_TRUE(log.Reports().empty());
    EXPECT_EQ(0xFF, s.GetNumberOfMixChannel(CHANNEL_STRIP_INPUT, 0));
    EXPECT_TRUE(log.Contains("Not Valid Function for this type of channel"));
    EXPECT_EQ(0xFF, s.GetNumberOfChannels(CHANNEL_STRIP_DCA));
    EXPECT_TRUE(log.Contains("Not Valid Function for this type of channel: 13"));
    EXPECT_FALSE(s.DoesMixChannelExist(CHANNEL_STRIP_FX_RETURN, 0));
    EXPECT_TRUE(log.Contains("Checking Mix exists for unhandled type 12"));

    // LR+M reserves four channels: the fourth has a bus but is not a main of its own.
    s.mMainMixMode = MAIN_MIX_MODE_LR_M;
    s.mMainLRStereo = 0;
    EXPECT_EQ(23, s.GetNumberOfMixChannel(CHANNEL_STRIP_MAIN, 3));
    EXPECT_EQ(23, s.GetBusNumberForMix(CHANNEL_STRIP_MAIN, 3));
    EXPECT_FALSE(s.DoesMixChannelExist(CHANNEL_STRIP_MAIN, 3));
    EXPECT_STREQ("", s.GetSideNameFromMixNumber(20));

    log.Clear();
    s.mMainMixMode = 9;
    EXPECT_EQ(0, s.GetNumberOfMainMixChannels());
    EXPECT_EQ(0, s.GetNumberOfActiveMainMixChannels());
    EXPECT_EQ(2, log.Count("Unknown Main Mix Mode"));
}

TEST(MixerConfigurationSettings, ValidityLimits)
{
    sMixerConfigurationSettings s;
    s.mMonoFXSends = 9;
    s.mStereoFXSends = 8;
    EXPECT_EQ(25, s.GetTotalNumberOfMixChannels());
    EXPECT_FALSE(s.IsValid());
    s.mStereoFXSends = 7;
    EXPECT_TRUE(s.IsValid());

    sMixerConfigurationSettings big;
    big.mMonoGroups = 59;
    big.mMainMixMode = MAIN_MIX_MODE_SURROUND_5_1;
    EXPECT_EQ(65, big.GetTotalNumberOfMixChannels());
    EXPECT_FALSE(big.IsValid());
    big.mMonoGroups = 58;
    EXPECT_TRUE(big.IsValid());

    // Counts whose byte sum wraps past 255 must not look small.
    sMixerConfigurationSettings wrapped;
    wrapped.mStereoMatrices = 128;
    EXPECT_FALSE(wrapped.IsValid());

    // The mixers keep listen state for ten buses: eleven fit the mixes but are refused.
    sMixerConfigurationSettings listens;
    listens.mPAFLs = 10;
    EXPECT_TRUE(listens.IsValid());
    listens.mPAFLs = 11;
    EXPECT_FALSE(listens.IsValid());
}

TEST(MixerConfigurationSettings, MessageFormRoundTripInMessageOrder)
{
    sMixerConfigurationSettings s = Mixed();
    s.mMainLRStereo = 1;
    cJXNetMessage message(20);
    EXPECT_EQ(14, s.PackJXNetMessage(message, 3));
    const std::vector<UBYTE> expected = {8, 4, 2, 3, 6, 5, 3, 2, MAIN_MIX_MODE_LCR, 1, 2};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], message.GetUBYTE(static_cast<UWORD>(3 + i))) << i;

    sMixerConfigurationSettings back;
    EXPECT_EQ(14, back.UnpackJXNetMessage(message, 3));
    EXPECT_EQ(s, back);

    cLogCapture log;
    message.SetUBYTE(7, 12); // a stereo flag other than 0 or 1 reads as set
    back.UnpackJXNetMessage(message, 3);
    EXPECT_EQ(1, back.mMainLRStereo);
}

TEST(MixerConfigurationSettings, StreamForm)
{
    cLogCapture log;
    const sMixerConfigurationSettings s = Mixed();
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    buffer << s;
    const QByteArray bytes = buffer.data();
    ASSERT_EQ(13, bytes.size());
    const std::vector<UBYTE> expected = {1, 8, 4, 2, 3, 6, 5, 0, MAIN_MIX_MODE_LCR, 2, 3, 2, 23};
    for (int i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(expected[static_cast<size_t>(i)], static_cast<UBYTE>(bytes[i])) << i;

    struct sCase
    {
        const char* mName;
        int mPatchOffset;
        char mPatchValue;
        int mTruncateTo;
        bool mApplied;
        const char* mError;
    };
    const sCase cases[] = {
        {"good", -1, 0, 13, true, nullptr},
        {"version 2", 0, 2, 13, false, "Invalid Mixer Configuration Settings Version: 2"},
        {"sentinel 22", 12, 22, 13, true, "Unexpected Mixer Configuration Data sentinel: 22"},
        {"truncated", -1, 0, 8, false, "Short Mixer Configuration Data"},
        {"empty", -1, 0, 0, false, "Missing Mixer Configuration Settings Version"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        log.Clear();
        QByteArray data = bytes.left(c.mTruncateTo);
        if (c.mPatchOffset >= 0)
            data[c.mPatchOffset] = c.mPatchValue;
        QBuffer in(&data);
        in.open(QIODevice::ReadOnly);
        sMixerConfigurationSettings read = RackDefault();
        in >> read;
        EXPECT_EQ(c.mApplied ? s : RackDefault(), read);
        if (c.mError != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.mError));
        }
        else
        {
            EXPECT_TRUE(log.Reports().empty());
        }
        if (std::string(c.mName) == "version 2")
        {
            EXPECT_EQ(1, in.pos()); // nothing after the version byte is read
        }
    }
}
