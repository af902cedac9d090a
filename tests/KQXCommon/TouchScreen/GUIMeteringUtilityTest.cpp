#include "KQXCommon/TouchScreen/GUIMeteringUtility.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
TEST(GUIMeteringUtilityTest, TapPointsOfInputAndMixChannelsShareTheirNames)
{
    cLogCapture log;
    const std::pair<int, const char*> cases[] = {
        {1, "Post Digital Attenuation"}, {2, "Post Preamp"},       {10, "Post Preamp"},
        {3, "Post Gate/PEQ"},            {4, "Post Compressor"},   {14, "Post Compressor"},
        {7, "Post Compressor Sidechain"}, {17, "Post Compressor Sidechain"}, {16, "Post Insert Return"},
        {11, "Post Mix Matrix"},         {15, "Post Fader"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromLatin1(c.second),
                  cGUIMeteringUtility::GetMeterSourceDescription(static_cast<eMeterType>(c.first)))
            << c.first;
    EXPECT_TRUE(log.Reports().empty());
}

TEST(GUIMeteringUtilityTest, TypesWithoutATapPointAreEmptyAndReported)
{
    for (int type : {0, 8, 9, 18, 64, -1})
    {
        cLogCapture log;
        EXPECT_TRUE(cGUIMeteringUtility::GetMeterSourceDescription(static_cast<eMeterType>(type)).isEmpty());
        EXPECT_EQ(1, log.Count("Invalid Meter Type: " + std::to_string(type))) << type;
    }
}

TEST(GUIMeteringUtilityTest, EmptyMeterPointHasNoMeter)
{
    EXPECT_EQ(METER_TYPE_NONE, EMPTY_METER_POINT.mMeterType);
    EXPECT_EQ(0, EMPTY_METER_POINT.mNumber);
    EXPECT_EQ(0, EMPTY_METER_POINT.GetParamPoint());
}
} // namespace
