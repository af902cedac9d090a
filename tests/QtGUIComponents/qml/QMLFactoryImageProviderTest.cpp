#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/qml/QMLFactoryImageProvider.h"
#include "support/CountingGraphicsFactory.h"
#include "support/LogCapture.h"

#include <QImage>
#include <QThread>
#include <gtest/gtest.h>

namespace
{
struct sRouteCase
{
    const char* mId;
    QSize mRequested;
    // "maker WxH style" as the factory saw it; empty when the factory must not be asked.
    const char* mRequest;
    // The size handed back.
    QSize mReported;
};

class QMLFactoryImageProviderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedFactory = gProjectGraphicsFactory;
        gProjectGraphicsFactory = &mFactory;
        cGraphicsFactory::Instance()->ClearCache();
    }
    void TearDown() override
    {
        cGraphicsFactory::Instance()->ClearCache();
        gProjectGraphicsFactory = mSavedFactory;
    }

    // Qt asks the provider on its image thread, never the GUI thread: so does the test.
    QPixmap RequestOffGuiThread(const QString& id, QSize* size, const QSize& requested)
    {
        QPixmap pixmap;
        QThread* thread = QThread::create([&]() { pixmap = mProvider.requestPixmap(id, size, requested); });
        thread->start();
        EXPECT_TRUE(thread->wait(10000));
        delete thread;
        return pixmap;
    }

    cCountingGraphicsFactory mFactory;
    cGraphicsFactoryInterface* mSavedFactory = nullptr;
    cQMLFactoryImageProvider mProvider;
    cLogCapture mLog;
};
} // namespace

TEST_F(QMLFactoryImageProviderTest, IsAnAsynchronousPixmapProvider)
{
    EXPECT_EQ(QQmlImageProviderBase::Pixmap, mProvider.imageType());
    EXPECT_TRUE(mProvider.flags() & QQmlImageProviderBase::ForceAsynchronousImageLoading);
}

TEST_F(QMLFactoryImageProviderTest, RoutesEachIdToItsMaker)
{
    const QSize s(30, 10);
    const sRouteCase cases[] = {
        {"BI_ICON_TICK", QSize(-1, -1), "GetIconPixmap -1x-1 ICON_TICK", QSize(1, 1)},
        {"ICON_TICK", QSize(0, 20), "", QSize(-7, -7)},
        {"ICON_TICK", QSize(20, 0), "", QSize(-7, -7)},
        {"SLIDER_X", QSize(200, 200), "GetScrollBarGroove 40x20 SLIDER_X", QSize(40, 20)},
        {"CELL_STEREO_A", s, "GetCellBackground 30x10 CELL_STEREO_A", s},
        {"CELL_MONO", s, "GetCellBackground 30x10 CELL_MONO", s},
        {"BUTTON_GREEN_RECT_BUTTON *ON*", s, "GetButtonPixmap 30x10 GREEN_RECT_BUTTON *ON*", s},
        {"METER_STYLE_A TINY_METER", s, "GetMeterGradient 30x10 METER_STYLE_A TINY_METER", s},
        {"X GR_METER", s, "GetMeterGradient 30x10 X GR_METER", s},
        {"METER_STYLE_A Min:0", s, "GetMeterWithScale 30x10 METER_STYLE_A Min:0", s},
        {"METER_STEREO_STYLE_A", s, "GetStereoMeterWithScale 30x10 METER_STEREO_STYLE_A", s},
        {"METER_SCALE_A", s, "GetMeterScaleLabels 30x10 METER_SCALE_A", s},
        {"TAB_TITLE", s, "GetTabBackground 30x10 TAB_TITLE", s},
        {"ROTARY_DIAL*DEFAULT", s, "GetRotaryDial 30x10 ROTARY_DIAL*DEFAULT", s},
        {"ROTARY_GAIN", s, "GetRotaryPixmap 30x10 ROTARY_GAIN", s},
        {"VALUE_DEFAULT", s, "GetValueBackground 30x10 VALUE_DEFAULT", s},
        {"PANEL_DEFAULT", s, "GetPanelBackground 30x10 PANEL_DEFAULT", s},
        {"PAN_ACTIVE", s, "GetPanIndicator 30x10 PAN_ACTIVE", s},
        {"LIST_SELECTION_HANDLE", s, "GetListSelectionHandle 30x10 LIST_SELECTION_HANDLE", s},
        {"LIST_SELECTION_A", s, "GetListSelection 30x10 LIST_SELECTION_A", s},
        {"LIST_ITEM_SELECTED", s, "GetListboxItem 30x10 LIST_ITEM_SELECTED", s},
        {"LIST_BOX_BACKGROUND_DEFAULT", s, "GetListboxBackground 30x10 LIST_BOX_BACKGROUND_DEFAULT", s},
        {"FX_BUTTON_LOGO_OFF", s, "GetIconPixmap 30x10 FX_BUTTON_LOGO_OFF", s},
        {"COPY_INDICATOR_ICON", s, "GetIconPixmap 30x10 COPY_INDICATOR_ICON", s},
        {"PASTE_INDICATOR_ICON", s, "GetIconPixmap 30x10 PASTE_INDICATOR_ICON", s},
        {"RESET_INDICATOR_ICON", s, "GetIconPixmap 30x10 RESET_INDICATOR_ICON", s},
        {"WHITE_LOCK", s, "GetIconPixmap 30x10 WHITE_LOCK", s},
        {"LISTEN_INDICATOR_ICON", s, "GetIconPixmap 30x10 LISTEN_INDICATOR_ICON", s},
        {"FADER_STYLE_DEFAULT KNOB", s, "GetFaderKnob 30x10 FADER_STYLE_DEFAULT KNOB", s},
        {"FADER_STYLE_DEFAULT BACKGROUND", s, "GetFaderBackground 30x10 FADER_STYLE_DEFAULT BACKGROUND", s},
        {"FADER_STYLE_DEFAULT SCALE", s, "", QSize(0, 0)},
        {"EDITOR_ARROW_LEFT", s, "GetCustomWidget 30x10 EDITOR_ARROW_LEFT", s},
        {"GLOW_EFFECT_PAN", s, "GetCustomWidget 30x10 GLOW_EFFECT_PAN", s},
        {"LED_RED", s, "GetCustomWidget 30x10 LED_RED", s},
        {"RADIO_BUTTON_ON", s, "GetCustomWidget 30x10 RADIO_BUTTON_ON", s},
        {"PROGRESS_BAR_BACKGROUND", s, "GetCustomWidget 30x10 PROGRESS_BAR_BACKGROUND", s},
    };
    for (const sRouteCase& c : cases)
    {
        SCOPED_TRACE(c.mId);
        cGraphicsFactory::Instance()->ClearCache();
        const int before = mFactory.Requests().size();
        QSize reported(-7, -7);
        const QPixmap pixmap = RequestOffGuiThread(QString::fromLatin1(c.mId), &reported, c.mRequested);
        const QStringList requests = mFactory.Requests().mid(before);
        if (*c.mRequest == '\0')
        {
            EXPECT_TRUE(requests.isEmpty()) << requests.join(", ").toStdString();
            EXPECT_TRUE(pixmap.isNull());
        }
        else
        {
            ASSERT_EQ(1, requests.size());
            EXPECT_EQ(QString::fromLatin1(c.mRequest), requests.first());
            EXPECT_EQ(pixmap.size(), reported);
        }
        EXPECT_EQ(c.mReported, reported);
    }
    EXPECT_TRUE(mLog.Reports().empty());
}

TEST_F(QMLFactoryImageProviderTest, UnknownIdIsReportedAndShownMagenta)
{
    QSize reported;
    const QPixmap pixmap = RequestOffGuiThread(QStringLiteral("XYZ"), &reported, QSize(10, 10));
    EXPECT_EQ(0, mFactory.Calls());
    EXPECT_EQ(1, mLog.Count("Unhandled style in cQMLFactoryImageProvider: XYZ"));
    EXPECT_EQ(QSize(10, 10), reported);
    ASSERT_EQ(QSize(10, 10), pixmap.size());
    const QImage image = pixmap.toImage();
    EXPECT_EQ(0xFFFF00FFu, image.pixel(0, 0));
    EXPECT_EQ(0xFFFF00FFu, image.pixel(9, 9));

    // Case matters: a lower-case word is not a known style.
    RequestOffGuiThread(QStringLiteral("panel_default"), &reported, QSize(4, 4));
    EXPECT_EQ(1, mLog.Count("Unhandled style in cQMLFactoryImageProvider: panel_default"));
    EXPECT_EQ(0, mFactory.Calls());
}

TEST_F(QMLFactoryImageProviderTest, FactoryAnswerIsPassedOnUnchanged)
{
    // A factory that cannot draw the id answers null: that is what QML gets, not magenta.
    mFactory.SetAnswerNull(true);
    QSize reported(-7, -7);
    const QPixmap pixmap = RequestOffGuiThread(QStringLiteral("PANEL_DEFAULT"), &reported, QSize(8, 8));
    EXPECT_TRUE(pixmap.isNull());
    EXPECT_EQ(QSize(0, 0), reported);
    EXPECT_EQ(1, mFactory.Calls());
    EXPECT_TRUE(mLog.Reports().empty());
}
