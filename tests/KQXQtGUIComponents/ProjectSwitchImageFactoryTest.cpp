#include "KQXQtGUIComponents/ProjectSwitchImageFactory.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace
{
TEST(ProjectSwitchImageFactoryTest, EveryStyleHasAPictureForEveryStateAndLook)
{
    cProjectSwitchImageFactory factory;
    struct sCase
    {
        const char* mStyle;
        int mStates;
    };
    const sCase cases[] = {
        {"MOMENTARY_GREEN", 2},   {"MOMENTARY_DEFAULT", 2},       {"LATCHING_GREY_GREEN", 2},
        {"GREEN_RECT_BUTTON", 2}, {"YELLOW_RECT_BUTTON", 2},      {"RED_OVAL_BUTTON", 2},
        {"LF_EQ_TYPE_SWITCH", 3}, {"HF_EQ_TYPE_SMALL_SWITCH", 3}, {"NO_SUCH_BUTTON", 0},
        {"GREEN_RECT_BUTTON_X", 0},
    };
    for (const sCase& c : cases)
    {
        const QString style = QString::fromLatin1(c.mStyle);
        EXPECT_EQ(c.mStates, factory.GetDefaultNumberOfSwitchStates(style)) << c.mStyle;
        std::unique_ptr<cSwitchImages> images(factory.CreateSwitchImages(60, 30, style));
        if (c.mStates == 0)
        {
            EXPECT_EQ(nullptr, images) << c.mStyle;
            continue;
        }
        ASSERT_NE(nullptr, images) << c.mStyle;
        ASSERT_EQ(c.mStates, images->GetNumberOfStates());
        QList<QRgb> centres;
        for (UBYTE state = 0; state < c.mStates; ++state)
        {
            const QImage normal = images->GetNormalPixmap(state).toImage();
            const QImage pressed = images->GetPressedPixmap(state).toImage();
            const QImage disabled = images->GetDisabledPixmap(state).toImage();
            EXPECT_EQ(QSize(60, 30), normal.size()) << c.mStyle;
            EXPECT_EQ(QSize(60, 30), pressed.size()) << c.mStyle;
            EXPECT_NE(normal, pressed) << c.mStyle;
            // Shaded where opaque, still clear where not.
            EXPECT_NE(normal.pixel(30, 10), disabled.pixel(30, 10)) << c.mStyle;
            EXPECT_EQ(0, qAlpha(disabled.pixel(0, 0))) << c.mStyle;
            centres << normal.pixel(30, 10);
        }
        // The states look different: off and on, or by their pips.
        if (c.mStates == 2)
        {
            EXPECT_NE(centres.first(), centres.last()) << c.mStyle;
        }
        else
        {
            EXPECT_NE(images->GetNormalPixmap(0).toImage(), images->GetNormalPixmap(1).toImage());
            EXPECT_NE(images->GetNormalPixmap(1).toImage(), images->GetNormalPixmap(2).toImage());
        }
    }
}
} // namespace
