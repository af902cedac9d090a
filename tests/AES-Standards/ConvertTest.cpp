#include "AES-Standards/Convert.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

TEST(Convert, BooleansReportBadBytes)
{
    cLogCapture log;
    EXPECT_FALSE(UBYTEToBool(0));
    EXPECT_TRUE(UBYTEToBool(1));
    EXPECT_TRUE(log.Reports().empty());
    EXPECT_TRUE(UBYTEToBool(2));
    EXPECT_TRUE(log.Contains("Bad conversion to boolean for UBYTE with value 0x2"));
    EXPECT_EQ(BoolToUBYTE(true), 1);
    EXPECT_EQ(BoolToUBYTE(false), 0);
}

TEST(Convert, OffsetBinaryWords)
{
    const struct { UWORD raw; SWORD value; } toSigned[] = {
        {0, -32767}, {1, -32767}, {0x8000, 0}, {0xFFFF, 32767}, {0x8100, 256}};
    for (const auto& c : toSigned)
        EXPECT_EQ(UWORDToSWORD(c.raw), c.value) << c.raw;
    const struct { SWORD value; UWORD raw; } toUnsigned[] = {
        {-32767, 0}, {-32768, 0}, {0, 0x8000}, {32767, 0xFFFF}, {-256, 0x7F00}};
    for (const auto& c : toUnsigned)
        EXPECT_EQ(SWORDToUWORD(c.value), c.raw) << c.value;
}

TEST(Convert, FrequencyAndTimeScales)
{
    EXPECT_EQ(FrequencyToUWORD(1000.0), 36706);
    EXPECT_EQ(FrequencyToUWORD(20000.0), 56621);
    EXPECT_NEAR(UWORDToFrequency(36706), 999.95, 0.01);
    EXPECT_DOUBLE_EQ(UWORDToFrequency(0), 4.0);
    EXPECT_DOUBLE_EQ(UWORDToFrequency(4608), 8.0);
    EXPECT_DOUBLE_EQ(UWORDToFrequency(36864), 1024.0);
    EXPECT_NEAR(UWORDToFrequency(65535), 76438.0, 1.0);

    EXPECT_EQ(TimeToUWORD(0.0), 0);
    EXPECT_EQ(TimeToUWORD(0.001), 17874);
    EXPECT_DOUBLE_EQ(UWORDToTime(0), 0.0);
    EXPECT_DOUBLE_EQ(UWORDToTime(1), 1e-6);
    EXPECT_NEAR(UWORDToTime(65535), 99923.0, 5.0);
}

TEST(Convert, BoundedStrings)
{
    char small[5];
    EXPECT_EQ(strlcpy(small, "0123456789", sizeof(small)), 10u);
    EXPECT_STREQ(small, "0123");
    char untouched[2] = {'x', 'y'};
    EXPECT_EQ(strlcpy(untouched, "abc", 0), 3u);
    EXPECT_EQ(untouched[0], 'x');

    char buffer[8] = "abc";
    EXPECT_EQ(strlcat(buffer, "defgh", sizeof(buffer)), 8u);
    EXPECT_STREQ(buffer, "abcdefg");
    char full[4] = {'a', 'b', 'c', 'd'}; // no terminator within size
    EXPECT_EQ(strlcat(full, "xy", sizeof(full)), 6u);
}
