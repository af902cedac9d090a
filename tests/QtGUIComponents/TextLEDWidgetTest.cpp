#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TextLEDWidget.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <thread>

namespace
{
TEST(TextLEDWidgetTest, NothingBeforeAStyle)
{
    cLogCapture log;
    cTextLEDWidget led(nullptr);
    QSignalSpy changed(&led, &cTextLEDWidget::StateChanged);
    led.SetLED(true);
    EXPECT_EQ(0, changed.count());
    EXPECT_FALSE(led.IsLEDOn());
    led.SetText(QStringLiteral("CLIP"));
    led.SetBackground(Qt::red);
    EXPECT_EQ(2, log.Count("First set a style!"));
}

TEST(TextLEDWidgetTest, BytesLightTheText)
{
    struct sCase
    {
        UBYTE mMask;
        UBYTE mValue;
        bool mOn;
        bool mReported;
    };
    const sCase cases[] = {
        {0x06, 0x07, true, false}, {0x06, 0x04, false, false}, {0x00, 0x02, true, true},
        {0x00, 0x01, true, false}, {0x00, 0x00, false, false},
    };
    for (const sCase& c : cases)
    {
        cLogCapture log;
        cTextLEDWidget led(nullptr);
        led.resize(80, 20);
        led.SetTextStyle(sTextStyle());
        led.SetText(QStringLiteral("CLIP"));
        led.SetLEDMask(c.mMask);
        led.SetLED(c.mValue);
        EXPECT_EQ(c.mOn, led.IsLEDOn()) << int(c.mMask) << " " << int(c.mValue);
        EXPECT_EQ(c.mReported, log.Contains("Bad conversion to boolean for UBYTE with value 0x2"))
            << int(c.mValue);
    }
}

TEST(TextLEDWidgetTest, ADriverThreadShowsAndHidesTheText)
{
    QWidget parent;
    auto* led = new cTextLEDWidget(&parent);
    led->resize(80, 20);
    led->SetTextStyle(sTextStyle());
    led->SetText(QStringLiteral("CLIP"));
    parent.show();
    EXPECT_FALSE(led->GetTextDisplay()->isVisible());
    EXPECT_EQ(QSize(80, 20), led->GetTextDisplay()->size());

    int changes = 0;
    QObject::connect(led, &cTextLEDWidget::StateChanged, led, [&] { ++changes; });
    std::thread driver([led] {
        led->SetLED(static_cast<UBYTE>(1));
        led->SetLED(static_cast<UBYTE>(1));
    });
    driver.join();
    EXPECT_TRUE(WaitFor([&] { return led->GetTextDisplay()->isVisible(); }));
    EXPECT_EQ(1, changes);

    led->SetLED(false);
    EXPECT_TRUE(WaitFor([&] { return !led->GetTextDisplay()->isVisible(); }));
    EXPECT_EQ(2, changes);
    led->resize(100, 30);
    EXPECT_EQ(QSize(100, 30), led->GetTextDisplay()->size());
}
} // namespace
