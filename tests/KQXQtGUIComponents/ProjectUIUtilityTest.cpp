#include "KQXQtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace
{
TEST(ProjectUIUtilityTest, BacklightColoursAndSelections)
{
    const QColor off(45, 45, 45);
    EXPECT_EQ(off, cProjectUIUtility::GetBacklightColour(0));
    EXPECT_EQ(off, cProjectUIUtility::GetBacklightColour(8));
    EXPECT_EQ(off, cProjectUIUtility::GetBacklightColour(-1));
    EXPECT_EQ(QColor(230, 231, 232), cProjectUIUtility::GetBacklightColour(7));
    EXPECT_EQ(QColor(186, 49, 59), cProjectUIUtility::GetBacklightColour(1));

    const int expected[18] = {0, 2, 4, 4, 6, 6, 6, 6, 3, 0, 5, 5, 2, 1, 1, 1, 7, 0};
    for (int selection = 0; selection < 18; ++selection)
        EXPECT_EQ(expected[selection], cProjectUIUtility::GetBacklightColourIndex(selection)) << selection;
}

TEST(ProjectUIUtilityTest, ContrastRatioKeepsTheArgumentOrder)
{
    EXPECT_NEAR(21.0, cProjectUIUtility::GetContrastRatio(Qt::white, Qt::black), 1e-9);
    EXPECT_NEAR(1.0 / 21.0, cProjectUIUtility::GetContrastRatio(Qt::black, Qt::white), 1e-9);
    EXPECT_NEAR(1.0, cProjectUIUtility::GetContrastRatio(QColor(90, 10, 200), QColor(90, 10, 200)), 1e-12);
    // Mid grey: the linear and the power branch meet near 0.03928.
    EXPECT_NEAR(0.21586, cProjectUIUtility::GetRelativeLuminance(QColor(128, 128, 128)), 1e-5);
}

TEST(ProjectUIUtilityTest, SonogramScale)
{
    struct sCase
    {
        double mLevel;
        QColor mColour;
    };
    const sCase cases[] = {
        {-1.0, QColor(0, 0, 0)},     {0.0, QColor(0, 0, 0)},      {0.05, QColor(38, 0, 38)},
        {0.1, QColor(76, 0, 76)},    {0.3, QColor(0, 127, 255)},  {0.5, QColor(0, 255, 127)},
        {0.7, QColor(170, 255, 0)},  {0.875, QColor(255, 127, 0)}, {1.0, QColor(255, 0, 0)},
        {2.0, QColor(255, 0, 0)},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(c.mColour, cProjectUIUtility::GetSonogramColour(c.mLevel)) << c.mLevel;
}

QPixmap Opaque(QSize size, QColor colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

TEST(ProjectUIUtilityTest, ScaledPixmapShrinksAboutItsCentre)
{
    const QImage scaled =
        cProjectUIUtility::CreateScaledPixmap(Opaque(QSize(100, 50), Qt::red), 0.98f).toImage();
    ASSERT_EQ(QSize(100, 50), scaled.size());
    // 98 x 49 at (1, 1): a one-pixel transparent frame left, top and right, none below.
    EXPECT_EQ(0, qAlpha(scaled.pixel(0, 25)));
    EXPECT_EQ(0, qAlpha(scaled.pixel(50, 0)));
    EXPECT_EQ(0, qAlpha(scaled.pixel(99, 25)));
    EXPECT_EQ(QColor(Qt::red), scaled.pixelColor(1, 1));
    EXPECT_EQ(QColor(Qt::red), scaled.pixelColor(98, 49));

    QPixmap source = Opaque(QSize(30, 20), Qt::transparent);
    {
        QPainter painter(&source);
        painter.fillRect(QRect(3, 4, 10, 5), QColor(10, 200, 30));
    }
    EXPECT_EQ(source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              cProjectUIUtility::CreateScaledPixmap(source, 1.0f).toImage().convertToFormat(
                  QImage::Format_ARGB32_Premultiplied));
}

TEST(ProjectUIUtilityTest, TintDarkensPaintAndLeavesTransparencyAlone)
{
    const QImage clear = cProjectUIUtility::CreateTintedPixmap(Opaque(QSize(20, 20), Qt::transparent)).toImage();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(0, qAlpha(clear.pixel(x, y)));

    QPixmap source = Opaque(QSize(20, 20), Qt::transparent);
    {
        QPainter painter(&source);
        painter.fillRect(QRect(0, 0, 10, 20), Qt::white);
    }
    const QImage tinted = cProjectUIUtility::CreateTintedPixmap(source).toImage();
    // White under (50, 50, 50) at alpha 180: about 50 x 0.7 + 255 x 0.3.
    const QColor veiled = tinted.pixelColor(5, 10);
    EXPECT_EQ(255, veiled.alpha());
    EXPECT_NEAR(110, veiled.red(), 2);
    EXPECT_EQ(0, qAlpha(tinted.pixel(15, 10)));
}

TEST(ProjectUIUtilityTest, SwitchImagesGetPressedAndDisabledLooksForEveryState)
{
    cSwitchImages images(3);
    const QColor colours[3] = {Qt::red, Qt::green, Qt::blue};
    for (UBYTE state = 0; state < 3; ++state)
        images.SetPixmap(state, cSwitchImages::eNormal, Opaque(QSize(50, 20), colours[state]));
    cProjectUIUtility::CreateScaledSwitchPixmaps(images, 0.9f);
    cProjectUIUtility::CreateTintedSwitchPixmaps(images);
    for (UBYTE state = 0; state < 3; ++state)
    {
        const QImage pressed = images.GetPressedPixmap(state).toImage();
        ASSERT_EQ(QSize(50, 20), pressed.size());
        EXPECT_EQ(0, qAlpha(pressed.pixel(1, 10))) << int(state);
        EXPECT_EQ(colours[state], pressed.pixelColor(25, 10)) << int(state);
        const QColor disabled = images.GetDisabledPixmap(state).toImage().pixelColor(25, 10);
        EXPECT_EQ(255, disabled.alpha());
        EXPECT_LT(disabled.value(), colours[state].value()) << int(state);
    }
}
} // namespace
