#include "QtGUIComponents/Widgets/DynamicFontSizeAdjuster.h"
#include "QtGUIComponents/Widgets/FontManager.h"
#include "support/TableRows.h"
#include "support/QtPrinters.h"

#include <QFontInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace
{
class FontManagerTest : public ::testing::Test
{
protected:
    void TearDown() override { cFontManager::Destroy(); }
    static cFontManager* Fresh(float factor)
    {
        cFontManager::Destroy();
        cFontManager::Init(factor);
        return cFontManager::Instance();
    }
};

const int kBasePoints[cFontManager::NUMBER_OF_FONTS] = {6,  6,  7,  7,  8,  8,  8,  9,  9,  10, 10, 11,
                                                        12, 12, 12, 13, 14, 14, 15, 16, 20, 20, 24, 24};

TEST_F(FontManagerTest, ScaledFontsFollowTheFactorAndNeverFallBelowFourPoints)
{
    cFontManager* table = Fresh(1.0f);
    for (int i = 0; i < cFontManager::NUMBER_OF_FONTS; ++i)
    {
        EXPECT_EQ(kBasePoints[i], table->GetBaseFont(i).pointSize()) << i;
        EXPECT_EQ(kBasePoints[i], table->GetScaledFont(i)->mFont.pointSize()) << i;
        EXPECT_EQ("Arial", table->GetScaledFont(i)->mFont.family()) << i;
        EXPECT_FALSE(table->GetScaledFont(i)->mMetricsCached) << i;
    }
    // The bold 24-point font comes before the normal one.
    EXPECT_EQ(QFont::Bold, table->GetScaledFont(22)->mFont.weight());
    EXPECT_EQ(QFont::Normal, table->GetScaledFont(23)->mFont.weight());
    EXPECT_EQ(QFont::DemiBold, table->GetScaledFont(5)->mFont.weight());
    EXPECT_EQ(QFont::Black, table->GetScaledFont(14)->mFont.weight());

    struct sCase
    {
        float mFactor;
        int mIndex;
        int mPoints;
    };
    const sCase cases[] = {{0.5f, 0, 4}, {0.5f, 2, 4}, {0.5f, 4, 4}, {0.5f, 7, 4},  {0.5f, 8, 4},   {0.5f, 9, 5},
                           {0.5f, 22, 12}, {0.5f, 23, 12}, {1.25f, 7, 11}, {1.25f, 0, 7}, {0.0f, 23, 4},
                           // Scales the screen gives in steps of 1/50, which a float holds just below.
                           {0.9f, 9, 9},  {0.9f, 20, 18}, {0.7f, 9, 7},   {1.4f, 18, 21}};
    for (const sCase& c : cases)
        EXPECT_EQ(c.mPoints, Fresh(c.mFactor)->GetScaledFont(c.mIndex)->mFont.pointSize())
            << c.mFactor << " " << c.mIndex;
}

TEST_F(FontManagerTest, ASecondInitChangesNothing)
{
    cFontManager* table = Fresh(1.0f);
    cFontManager::Init(0.5f);
    EXPECT_EQ(table, cFontManager::Instance());
    EXPECT_EQ(24, cFontManager::Instance()->GetScaledFont(23)->mFont.pointSize());
}

TEST_F(FontManagerTest, TextStylesPointIntoTheTable)
{
    cFontManager* table = Fresh(1.0f);
    // | style | scaled font | colour |
    const auto rows = Rows(R"(
| 0 | 0 | 255,255,255 |  | 1 | 3 | 255,255,255 |  | 2 | 5 | 255,255,255 |  | 3 | 7 | 255,255,255 |
| 4 | 9 | 255,255,255 |  | 5 | 10 | 255,255,255 | | 6 | 11 | 255,255,255 | | 7 | 12 | 255,255,255 |
| 8 | 13 | 255,255,255 | | 9 | 15 | 255,255,255 | | 10 | 16 | 255,255,255 | | 11 | 17 | 255,255,255 |
| 12 | 19 | 255,255,255 | | 13 | 20 | 255,255,255 | | 14 | 5 | 209,211,212 | | 15 | 7 | 209,211,212 |
| 16 | 9 | 209,211,212 | | 17 | 12 | 209,211,212 | | 18 | 1 | 100,100,100 | | 19 | 3 | 100,100,100 |
| 20 | 5 | 100,100,100 | | 21 | 9 | 100,100,100 | | 22 | 12 | 100,100,100 | | 23 | 5 | 225,225,225 |
| 24 | 15 | 225,225,225 | | 25 | 9 | 82,87,92 |   | 26 | 12 | 82,87,92 |  | 27 | 1 | 0,0,0 |
| 28 | 3 | 0,0,0 |   | 29 | 5 | 0,0,0 |   | 30 | 7 | 0,0,0 |   | 31 | 9 | 0,0,0 |
| 32 | 11 | 0,0,0 |  | 33 | 12 | 0,0,0 |  | 34 | 19 | 0,0,0 |  | 35 | 3 | 255,255,0 |
| 36 | 5 | 255,255,0 | | 37 | 7 | 255,255,0 | | 38 | 9 | 255,255,0 | | 39 | 12 | 255,255,0 |
)");
    int checked = 0;
    for (const std::vector<std::string>& row : rows)
    {
        for (size_t cell = 0; cell + 2 < row.size(); cell += 4)
        {
            const int style = std::stoi(row[cell]);
            const QStringList rgb = QString::fromStdString(row[cell + 2]).split(',');
            const sTextStyle* textStyle = table->GetTextStyle(style);
            EXPECT_EQ(table->GetScaledFont(std::stoi(row[cell + 1])), textStyle->mFont) << style;
            EXPECT_EQ(QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()), *textStyle->mColour) << style;
            ++checked;
        }
    }
    EXPECT_EQ(cFontManager::NUMBER_OF_TEXT_STYLES, checked);
}

// Arial is drawn with Arial itself or with Liberation Sans, which shares its metrics.
TEST_F(FontManagerTest, MetricsAreCachedOnceInTheEntry)
{
    sFontRecord* entry = Fresh(1.0f)->GetScaledFont(12);
    const QString family = QFontInfo(entry->mFont).family();
    EXPECT_TRUE(family == "Arial" || family == "Liberation Sans") << family.toStdString();
    entry->CacheMetrics();
    const QFontMetrics metrics(entry->mFont);
    EXPECT_TRUE(entry->mMetricsCached);
    EXPECT_EQ(metrics.ascent(), entry->mAscent);
    EXPECT_EQ(metrics.descent(), entry->mDescent);
    EXPECT_EQ(entry->mAscent + entry->mDescent + 1, entry->mLineHeight);
    EXPECT_EQ(entry, cFontManager::Instance()->GetTextStyle(7)->mFont);
}

TEST(TextEstimateTest, HeightAndTopGap)
{
    struct sCase
    {
        const char* mText;
        int mSize;
        int mHeight;
        int mTopGap;
    };
    const sCase cases[] = {
        {"one", 12, 8, 4}, {"One", 12, 12, 0},  {"gun", 12, 12, 4}, {"jar", 12, 16, 0}, {"", 12, 0, 12},
        {"ton", 12, 12, 0}, {"ONE", 12, 12, 0}, {"jar", 200, 255, 0}, {"jar", 191, 254, 0}, {"oo", 255, 170, 85},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.mHeight, EstimateTextHeight(c.mText, static_cast<UBYTE>(c.mSize))) << c.mText << " " << c.mSize;
        EXPECT_EQ(c.mTopGap, EstimateTextTopGap(c.mText, static_cast<UBYTE>(c.mSize))) << c.mText << " " << c.mSize;
    }
}

TEST(DynamicFontSizeAdjusterTest, ChangesAreSignalledWithoutBounds)
{
    cDynamicFontSizeAdjuster::Init();
    cDynamicFontSizeAdjuster* adjuster = cDynamicFontSizeAdjuster::Instance();
    cDynamicFontSizeAdjuster::Init();
    EXPECT_EQ(adjuster, cDynamicFontSizeAdjuster::Instance());
    QSignalSpy spy(adjuster, &cDynamicFontSizeAdjuster::FontSizeAdjusterChanged);
    adjuster->SetFontSizeAdjuster(0);
    EXPECT_EQ(0, spy.count());
    adjuster->IncreaseFontSizeAdjuster();
    adjuster->DecreaseFontSizeAdjuster();
    adjuster->DecreaseFontSizeAdjuster();
    adjuster->SetFontSizeAdjuster(5);
    adjuster->SetFontSizeAdjuster(5);
    ASSERT_EQ(4, spy.count());
    const int expected[] = {1, 0, -1, 5};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], spy.at(i).at(0).toInt());
    cDynamicFontSizeAdjuster::Destroy();
}

TEST(FontSingletonDeathTest, UseBeforeInitEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    cFontManager::Destroy();
    EXPECT_DEATH(cFontManager::Instance(), "FontManager.cpp Cannot use fonts before Init in main e.g. globals");
    cDynamicFontSizeAdjuster::Destroy();
    EXPECT_DEATH(cDynamicFontSizeAdjuster::Instance(),
                 "DynamicFontSizeAdjuster.cpp Cannot use fonts before Init in main e.g. globals");
}
} // namespace
