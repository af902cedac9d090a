#include "KQXQtGUIComponents/ProjectUIUtility.h"
#include "KQXQtGUIComponents/SharedHeaders/RoleColours.h"

#include <gtest/gtest.h>

namespace
{
// Built before main in another module's way: a copy taken at static initialisation.
const QColor kCopiedBeforeMain = COLOUR_29_29_29_DARKER_200;

struct sRgba
{
    int r, g, b, a;
};

sRgba Components(const QColor& colour)
{
    return {colour.red(), colour.green(), colour.blue(), colour.alpha()};
}

void ExpectRgba(const sRgba& expected, const QColor& colour, const char* name)
{
    const sRgba actual = Components(colour);
    EXPECT_EQ(expected.r, actual.r) << name;
    EXPECT_EQ(expected.g, actual.g) << name;
    EXPECT_EQ(expected.b, actual.b) << name;
    EXPECT_EQ(expected.a, actual.a) << name;
}

TEST(ColoursTest, RoleRowsHoldTheirValues)
{
    struct sRow
    {
        const char* mName;
        QColor mColour;
        sRgba mExpected;
    };
    const sRow rows[] = {
        {"COLOUR_209_211_212", COLOUR_209_211_212, {209, 211, 212, 255}},
        {"COLOUR_82_87_92", COLOUR_82_87_92, {82, 87, 92, 255}},
        {"COLOUR_180_17_204", COLOUR_180_17_204, {180, 17, 204, 255}},
        {"COLOUR_30_240_30", COLOUR_30_240_30, {30, 240, 30, 255}},
        {"COLOUR_255_90_0", COLOUR_255_90_0, {255, 90, 0, 255}},
        {"COLOUR_93_30_247", COLOUR_93_30_247, {93, 30, 247, 255}},
        {"COLOUR_0_174_239", COLOUR_0_174_239, {0, 174, 239, 255}},
        {"COLOUR_0_174_239_102", COLOUR_0_174_239_102, {0, 174, 239, 102}},
        {"COLOUR_82_87_92_150", COLOUR_82_87_92_150, {82, 87, 92, 150}},
        {"COLOUR_29_29_29", COLOUR_29_29_29, {29, 29, 29, 255}},
        {"COLOUR_235_32_39", COLOUR_235_32_39, {235, 32, 39, 255}},
        {"COLOUR_249_105_14", COLOUR_249_105_14, {249, 105, 14, 255}},
        {"COLOUR_247_236_51", COLOUR_247_236_51, {247, 236, 51, 255}},
        {"COLOUR_140_197_64", COLOUR_140_197_64, {140, 197, 64, 255}},
        {"COLOUR_1_105_56", COLOUR_1_105_56, {1, 105, 56, 255}},
        {"COLOUR_46_204_113_200", COLOUR_46_204_113_200, {46, 204, 113, 200}},
        {"COLOUR_0_174_239_200", COLOUR_0_174_239_200, {0, 174, 239, 200}},
        {"COLOUR_255_20_50_200", COLOUR_255_20_50_200, {255, 20, 50, 200}},
        {"COLOUR_255_180_50_200", COLOUR_255_180_50_200, {255, 180, 50, 200}},
        {"COLOUR_250_60_60_200", COLOUR_250_60_60_200, {250, 60, 60, 200}},
        {"COLOUR_255_128_0_150", COLOUR_255_128_0_150, {255, 128, 0, 150}},
        {"COLOUR_0_0_0_0", COLOUR_0_0_0_0, {0, 0, 0, 0}},
        {"COLOUR_0_0_0", COLOUR_0_0_0, {0, 0, 0, 255}},
    };
    for (const sRow& row : rows)
    {
        EXPECT_EQ(QColor::Rgb, row.mColour.spec()) << row.mName;
        ExpectRgba(row.mExpected, row.mColour, row.mName);
    }
    EXPECT_NE(COLOUR_0_0_0_0, COLOUR_0_0_0);
}

TEST(ColoursTest, DarkenedRowsKeepHueAndSaturation)
{
    // Factor 200 halves the brightness of a grey and leaves it a grey.
    EXPECT_EQ(QColor(COLOUR_29_29_29).darker(200), COLOUR_29_29_29_DARKER_200);
    EXPECT_EQ(COLOUR_29_29_29_DARKER_200, kCopiedBeforeMain);
    EXPECT_EQ(0, COLOUR_29_29_29_DARKER_200.hsvSaturation());
    EXPECT_EQ(-1, COLOUR_29_29_29_DARKER_200.hsvHue());
    EXPECT_EQ(COLOUR_29_29_29_DARKER_200.red(), COLOUR_29_29_29_DARKER_200.green());
    EXPECT_EQ(COLOUR_29_29_29_DARKER_200.red(), COLOUR_29_29_29_DARKER_200.blue());
    EXPECT_LT(COLOUR_29_29_29_DARKER_200.red(), 29);
    EXPECT_GT(COLOUR_29_29_29_DARKER_200.red(), 0);

    struct sCase
    {
        QColor mSource, mDarkened;
        int mFactor;
    };
    const sCase cases[] = {{COLOUR_185_223_249, COLOUR_185_223_249_DARKER_300, 300},
                           {COLOUR_255_0_0, COLOUR_255_0_0_DARKER_130, 130}};
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.mSource.hsvHue(), c.mDarkened.hsvHue()) << c.mFactor;
        EXPECT_NEAR(c.mSource.hsvSaturation(), c.mDarkened.hsvSaturation(), 2) << c.mFactor;
        EXPECT_NEAR(c.mSource.value() * 100.0 / c.mFactor, c.mDarkened.value(), 1.0) << c.mFactor;
        EXPECT_EQ(255, c.mDarkened.alpha());
    }
}

TEST(ColoursTest, BacklightTableFollowsTheChannelColours)
{
    const QColor expected[BACKLIGHT_COLOUR_COUNT] = {
        QColor(45, 45, 45),  QColor(186, 49, 59),  QColor(26, 153, 77),  QColor(242, 231, 95),
        QColor(4, 65, 153),  QColor(160, 45, 152), QColor(73, 200, 206), QColor(230, 231, 232),
    };
    for (int index = 1; index < BACKLIGHT_COLOUR_COUNT; ++index)
        EXPECT_EQ(expected[index], cProjectUIUtility::GetBacklightColour(index)) << index;
    for (int index : {0, 8, 255, -1})
        EXPECT_EQ(BACKLIGHT_COLOUR_OFF, cProjectUIUtility::GetBacklightColour(index)) << index;
    EXPECT_EQ(BACKLIGHT_COLOUR_WHITE, cProjectUIUtility::GetBacklightColour(7));
    EXPECT_EQ(QColor(230, 231, 232), BACKLIGHT_COLOUR_WHITE);
}
} // namespace
