#include "KQXQtGUIComponents/ProjectGraphicsFactory.h"
#include "support/CountingGraphicsFactory.h"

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
              lightness(factory.GetStereoMeterBackground(QSize(3, 9), style)));
    EXPECT_TRUE(factory.GetMeterGradient(QSize(0, 9), style + "ACTIVE").isNull());
}
} // namespace
