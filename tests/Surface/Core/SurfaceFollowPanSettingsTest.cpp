#include "Surface/Core/SurfaceFollowPanSettings.h"

#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
class SurfaceFollowPanSettingsTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mObject = std::make_unique<cSurfaceFollowPanSettings>();
    }
    void TearDown() override
    {
        mObject.reset();
        cRegistryFixture::TearDown();
    }
    void Receive(const std::vector<UBYTE>& bytes)
    {
        cJXNetMessage message = MakeMessage(mObject->GetHandle(), PARAMETER_BASE, static_cast<UWORD>(bytes.size()));
        for (size_t i = 0; i < bytes.size(); ++i)
            message.SetUBYTE(bytes[i], static_cast<UWORD>(i));
        Send(message);
        Drain();
    }

    cLogCapture mLog;
    std::unique_ptr<cSurfaceFollowPanSettings> mObject;
};

TEST_F(SurfaceFollowPanSettingsTest, StartsEmptyAndTakesRecordsInOrderSkippingEmptyAndUnknownTypes)
{
    EXPECT_TRUE(mObject->GetSettings().empty());
    Receive({5, 0, 1, 0, /**/ 0, 3, 1, 1, /**/ 17, 2, 1, 1, /**/ 11, 1, 0, 7});
    const auto& list = mObject->GetSettings();
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(CHANNEL_STRIP_STEREO_AUX, list[0].mChannelStripType);
    EXPECT_EQ(0, list[0].mNumber);
    EXPECT_TRUE(list[0].mFollow);
    EXPECT_FALSE(list[0].mInvert);
    EXPECT_EQ(CHANNEL_STRIP_STEREO_MATRIX, list[1].mChannelStripType);
    EXPECT_EQ(1, list[1].mNumber);
    EXPECT_FALSE(list[1].mFollow);
    EXPECT_TRUE(list[1].mInvert);
    EXPECT_TRUE(mLog.Contains("Invalid channel type"));
}

TEST_F(SurfaceFollowPanSettingsTest, AMessageOfPartRecordsIsRefusedAndTheListKept)
{
    Receive({7, 2, 1, 1});
    Receive({5, 0, 1, 0, 5, 1});
    EXPECT_TRUE(mLog.Contains("Unexpected message length"));
    ASSERT_EQ(1u, mObject->GetSettings().size());
    EXPECT_EQ(CHANNEL_STRIP_STEREO_FX_SEND, mObject->GetSettings()[0].mChannelStripType);
    // A later whole message replaces the list, an empty one empties it.
    Receive({});
    EXPECT_TRUE(mObject->GetSettings().empty());
}
} // namespace
