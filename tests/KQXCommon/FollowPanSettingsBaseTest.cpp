#include "JXNet/Core/JXNetMessage.h"
#include "KQXCommon/FollowPanSettingsBase.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
typedef cFollowPanSettingsBase::tFollowPanSettingsList tList;

sFollowPanSetting Setting(eChannelStripType type, UBYTE number, bool follow, bool invert)
{
    sFollowPanSetting setting;
    setting.mChannelStripType = type;
    setting.mNumber = number;
    setting.mFollow = follow;
    setting.mInvert = invert;
    return setting;
}

cJXNetMessage Bytes(const std::vector<UBYTE>& bytes)
{
    cJXNetMessage message(static_cast<UWORD>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
        message.SetUBYTE(bytes[i], static_cast<UWORD>(i));
    return message;
}

void ExpectSame(const tList& expected, const tList& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(expected[i].mChannelStripType, actual[i].mChannelStripType) << i;
        EXPECT_EQ(expected[i].mNumber, actual[i].mNumber) << i;
        EXPECT_EQ(expected[i].mFollow, actual[i].mFollow) << i;
        EXPECT_EQ(expected[i].mInvert, actual[i].mInvert) << i;
    }
}
} // namespace

TEST(FollowPanSettingsBase, PacksFourBytesPerSettingInListOrder)
{
    tList settings = {Setting(CHANNEL_STRIP_STEREO_MATRIX, 2, true, false), Setting(CHANNEL_STRIP_STEREO_AUX, 0, false, true),
                      Setting(CHANNEL_STRIP_STEREO_FX_SEND, 7, true, true)};
    cJXNetMessage message(3);
    cLogCapture log;
    cFollowPanSettingsBase::PackJXNetMessage(message, settings);
    const UBYTE expected[] = {11, 2, 1, 0, 5, 0, 0, 1, 7, 7, 1, 1};
    ASSERT_EQ(sizeof(expected), message.mLength);
    for (UWORD i = 0; i < message.mLength; ++i)
        EXPECT_EQ(expected[i], message.GetUBYTE(i)) << i;

    tList unpacked = {Setting(CHANNEL_STRIP_STEREO_AUX, 9, true, true)};
    EXPECT_TRUE(cFollowPanSettingsBase::UnpackJXNetMessage(unpacked, message));
    ExpectSame(settings, unpacked);
    EXPECT_TRUE(log.Reports().empty());
}

TEST(FollowPanSettingsBase, EmptyListPacksToAnEmptyMessage)
{
    cJXNetMessage message(8);
    cFollowPanSettingsBase::PackJXNetMessage(message, tList());
    EXPECT_EQ(0, message.mLength);
    tList settings = {Setting(CHANNEL_STRIP_STEREO_AUX, 1, true, false)};
    EXPECT_TRUE(cFollowPanSettingsBase::UnpackJXNetMessage(settings, message));
    EXPECT_TRUE(settings.empty());
}

TEST(FollowPanSettingsBase, LengthNotAMultipleOfFourIsRefused)
{
    cLogCapture log;
    tList settings = {Setting(CHANNEL_STRIP_STEREO_AUX, 1, true, false)};
    EXPECT_FALSE(cFollowPanSettingsBase::UnpackJXNetMessage(settings, Bytes({5, 0, 1, 0, 5, 1})));
    EXPECT_TRUE(log.Contains("Unexpected message length"));
    ExpectSame({Setting(CHANNEL_STRIP_STEREO_AUX, 1, true, false)}, settings);
}

TEST(FollowPanSettingsBase, BadElementsAreSkippedAndTheRestKept)
{
    cLogCapture log;
    tList settings;
    // A type above 16 is reported and dropped, type 0 dropped silently, a flag of 2 reads as set.
    EXPECT_TRUE(cFollowPanSettingsBase::UnpackJXNetMessage(
        settings, Bytes({5, 0, 1, 0, 17, 3, 1, 1, 0, 4, 1, 1, 11, 1, 2, 0, 255, 0, 0, 0, 7, 3, 0, 1})));
    ExpectSame({Setting(CHANNEL_STRIP_STEREO_AUX, 0, true, false), Setting(CHANNEL_STRIP_STEREO_MATRIX, 1, true, false),
                Setting(CHANNEL_STRIP_STEREO_FX_SEND, 3, false, true)},
               settings);
    EXPECT_EQ(2, log.Count("Invalid channel type"));
    EXPECT_TRUE(log.Contains("Bad conversion to boolean for UBYTE with value 0x2"));
}
