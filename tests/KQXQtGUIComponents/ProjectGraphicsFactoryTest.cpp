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
} // namespace
