#include "KQXQtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/FontManager.h"
#include "support/CountingGraphicsFactory.h"
#include "support/PixmapProbe.h"

#include <QImage>
#include <gtest/gtest.h>

namespace
{
TEST(ProjectGraphicsFactoryTest, EveryMakerDrawsAPictureOfTheRequestedSizeInTheStyleColour)
{
    cProjectGraphicsFactory factory;
    for (const sGraphicsFactoryMaker& maker : AllGraphicsFactoryMakers())
    {
        const QPixmap first = (factory.*maker.mMaker)(QSize(7, 5), QStringLiteral("DEFAULT"));
        EXPECT_EQ(QSize(7, 5), first.size()) << maker.mName;
        EXPECT_TRUE((factory.*maker.mMaker)(QSize(-1, 5), QStringLiteral("DEFAULT")).isNull()) << maker.mName;
    }
    auto colour = [&](const char* style) {
        return factory.GetPanelBackground(QSize(4, 4), QString::fromLatin1(style)).toImage().pixel(2, 2);
    };
    EXPECT_EQ(colour("DEFAULT"), colour("DEFAULT"));
    EXPECT_NE(colour("DEFAULT"), colour("TFTACTIVE"));
    EXPECT_EQ(colour("DEFAULT"), factory.GetIconPixmap(QSize(9, 9), "DEFAULT").toImage().pixel(8, 8));
}

TEST(ProjectGraphicsFactoryTest, MeterBarsAreLitOrDim)
{
    cProjectGraphicsFactory factory;
    const QString style = QStringLiteral("METER_STYLE_DEFAULT Mono Min:**-10752** Max:**6144** ");
    auto lightness = [](const QPixmap& pixmap) { return QColor(pixmap.toImage().pixel(1, 1)).lightness(); };
    const QPixmap lit = factory.GetMeterWithScale(QSize(4, 20), style + "ACTIVE_LINE_SCALE");
    const QPixmap dark = factory.GetMeterWithScale(QSize(4, 20), style + "INACTIVE_LINE_SCALE");
    EXPECT_EQ(QSize(4, 20), lit.size());
    EXPECT_GT(lightness(lit), 2 * lightness(dark));
    EXPECT_GT(lightness(factory.GetStereoMeterGradient(QSize(3, 9), style + "ACTIVE")),
              2 * lightness(factory.GetStereoMeterGradient(QSize(3, 9), style + "INACTIVE")));
    EXPECT_TRUE(factory.GetMeterGradient(QSize(0, 9), style + "ACTIVE").isNull());
}

const QColor kGrey(167, 169, 172);
const QColor kTransparent(0, 0, 0, 0);

QImage Argb(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(ProjectGraphicsFactoryTest, MeterBackgroundIsSolidGreyButSilverForHistograms)
{
    cProjectGraphicsFactory factory;
    AtScales12([&](double scale) {
        const QSize size(101, 20);
        for (const char* style : {"METER_STYLE_DEFAULT Mono Min:**0** Max:**256** ", "HISTO", ""})
        {
            const QPixmap solid = factory.GetMeterBackground(size, QString::fromLatin1(style));
            ASSERT_EQ(size, solid.size());
            ExpectPixels(solid, {{0, 10, kGrey}, {50, 10, kGrey}, {100, 10, kGrey}, {50, 0, kGrey}}, style);
        }
        // Grey at both edges, light at mid-width.
        const QPixmap silver = factory.GetMeterBackground(size, QStringLiteral("HISTOGRAM"));
        ExpectPixels(silver, {{0, 10, kGrey, 2}, {50, 10, QColor(230, 230, 230), 1}, {100, 10, kGrey, 2}}, "HISTOGRAM");
        EXPECT_EQ(Argb(silver), Argb(factory.GetMeterBackground(size, QStringLiteral("GREY_HISTOGRAM"))));

        // The corner radius is 2 x scale: at scale 2 the corner pixel lies wholly outside.
        const int cornerAlpha = QColor::fromRgba(Argb(silver).pixel(0, 0)).alpha();
        if (scale > 1.5)
            EXPECT_EQ(0, cornerAlpha);
        else
        {
            EXPECT_GT(cornerAlpha, 0);
            EXPECT_LT(cornerAlpha, 255);
        }
    });
}

TEST(ProjectGraphicsFactoryTest, StereoHalvesLoseTheirInnerColumn)
{
    cProjectGraphicsFactory factory;
    AtScales12([&](double) {
        const int width = 9;
        const int height = 30;
        struct sCase
        {
            const char* mStyle;
            // Where the wider mono picture's columns start.
            int mFirstColumn;
        };
        const sCase cases[] = {
            {"METER_STYLE_DEFAULT LEFT Min:**0** Max:**256** ", 0},
            {"METER_STYLE_DEFAULT RIGHT Min:**0** Max:**256** ", 1},
            // Without its blanks "RIGHT" is just part of a word: a left half.
            {"METER_STYLE_RIGHT", 0},
            {"HISTOGRAM RIGHT ", 1},
        };
        for (const sCase& c : cases)
        {
            const QString style = QString::fromLatin1(c.mStyle);
            const QPixmap mono = factory.GetMeterBackground(QSize(width + 1, height), style);
            const QPixmap half = factory.GetStereoMeterBackground(QSize(width, height), style);
            ASSERT_EQ(QSize(width, height), half.size()) << c.mStyle;
            EXPECT_EQ(Argb(mono).copy(c.mFirstColumn, 0, width, height), Argb(half)) << c.mStyle;
        }
    });
}

TEST(ProjectGraphicsFactoryTest, TabBarAndPageControlShowNothing)
{
    cProjectGraphicsFactory factory;
    for (const char* style : {"TOP_RIGHT", "PAGE_CONTROL", "ANYTHING"})
    {
        for (const QPixmap& pixmap : {factory.GetTabBarBackground(QSize(12, 5), QString::fromLatin1(style)),
                                      factory.GetPageControlBackground(QSize(12, 5), QString::fromLatin1(style))})
        {
            ASSERT_EQ(QSize(12, 5), pixmap.size());
            const QImage image = Argb(pixmap);
            QImage clear(image.size(), QImage::Format_ARGB32);
            clear.fill(0);
            EXPECT_EQ(clear, image) << style;
        }
    }
}

TEST(ProjectGraphicsFactoryTest, ProgressBarPictures)
{
    cProjectGraphicsFactory factory;
    AtScales12([&](double) {
        const QPixmap background = factory.GetCustomWidget(QSize(40, 10), QStringLiteral("PROGRESS_BAR_BACKGROUND"));
        ExpectPixels(background, {{0, 0, QColor(29, 29, 29)}, {39, 9, QColor(29, 29, 29)}}, "background");

        // The end is square, as high as asked, and empty.
        const QPixmap end = factory.GetCustomWidget(QSize(40, 10), QStringLiteral("PROGRESS_BAR_END"));
        ASSERT_EQ(QSize(10, 10), end.size());
        ExpectPixels(end, {{0, 0, kTransparent}, {5, 5, kTransparent}}, "end");

        // The bar keeps a 2-pixel transparent border whatever the scale.
        const QColor fill(209, 211, 212);
        const QPixmap bar = factory.GetCustomWidget(QSize(40, 10), QStringLiteral("PROGRESS_BAR"));
        ExpectPixels(bar,
                     {{1, 1, kTransparent}, {2, 2, fill}, {37, 7, fill}, {38, 8, kTransparent}, {20, 1, kTransparent}},
                     "bar");
    });
}

TEST(ProjectGraphicsFactoryTest, ScaleBadgeIsATranslucentDiscWithItsText)
{
    cFontManager::Init(1.0f);
    cProjectGraphicsFactory factory;
    const QPixmap empty = factory.CreateScaleBadge(QSize(21, 21), QString());
    ExpectPixels(empty, {{0, 0, kTransparent}, {10, 10, QColor(0, 0, 0, 100), 1}, {20, 20, kTransparent}}, "disc");
    const QPixmap numbered = factory.CreateScaleBadge(QSize(21, 21), QStringLiteral("88"));
    EXPECT_NE(Argb(empty), Argb(numbered));
    EXPECT_EQ(Argb(empty).pixel(0, 0), Argb(numbered).pixel(0, 0));
}
} // namespace
