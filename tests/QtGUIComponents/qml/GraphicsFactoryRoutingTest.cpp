#include "QtGUIComponents/Widgets/GraphicsFactory.h"
#include "QtGUIComponents/qml/QMLFactoryImageProvider.h"
#include "support/CountingGraphicsFactory.h"
#include "support/LogCapture.h"

#include <QImage>
#include <gtest/gtest.h>

namespace
{
class GraphicsFactoryRoutingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSaved = gProjectGraphicsFactory;
        gProjectGraphicsFactory = &mSpy;
        cGraphicsFactory::Instance()->ClearCache();
    }
    void TearDown() override
    {
        cGraphicsFactory::Instance()->ClearCache();
        gProjectGraphicsFactory = mSaved;
    }

    cCountingGraphicsFactory mSpy;
    cGraphicsFactoryInterface* mSaved = nullptr;
    cQMLFactoryImageProvider mProvider;
    cLogCapture mLog;
};

TEST_F(GraphicsFactoryRoutingTest, QmlIdsReachTheirMakers)
{
    struct sCase
    {
        const char* mId;
        QSize mAsked;
        const char* mRequest;
        QSize mReported;
    };
    const QSize s(30, 20);
    const sCase cases[] = {
        {"PANEL_X", s, "GetPanelBackground 30x20 PANEL_X", s},
        {"PAN_ACTIVE", s, "GetPanIndicator 30x20 PAN_ACTIVE", s},
        {"CELL_STEREO_VS", s, "GetCellBackground 30x20 CELL_STEREO_VS", s},
        {"CELL", s, "GetCellBackground 30x20 CELL", s},
        {"ROTARY_DIAL*DEFAULT", s, "GetRotaryDial 30x20 ROTARY_DIAL*DEFAULT", s},
        {"SLIDER_X", QSize(200, 80), "GetScrollBarGroove 40x20 SLIDER_X", QSize(40, 20)},
        {"BUTTON_RED_RECT_BUTTON *ON* *DOWN*", s, "GetButtonPixmap 30x20 RED_RECT_BUTTON *ON* *DOWN*", s},
        {"FADER_STYLE_DEFAULT", s, "", QSize(0, 0)},
        {"BI_ICON_TICK", QSize(-1, -1), "GetIconPixmap -1x-1 ICON_TICK", QSize(1, 1)},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mId);
        const int before = mSpy.Requests().size();
        QSize reported(-9, -9);
        const QPixmap pixmap = mProvider.requestPixmap(QString::fromLatin1(c.mId), &reported, c.mAsked);
        const QStringList requests = mSpy.Requests().mid(before);
        if (*c.mRequest == '\0')
        {
            EXPECT_TRUE(requests.isEmpty());
            EXPECT_TRUE(pixmap.isNull());
        }
        else
        {
            EXPECT_EQ(QStringList{QString::fromLatin1(c.mRequest)}, requests);
        }
        EXPECT_EQ(c.mReported, reported);
    }
    EXPECT_TRUE(mLog.Reports().empty());
}

// The magenta stand-in is never cached, so without a memory of what was reported each repaint
// would write the same report again.
TEST_F(GraphicsFactoryRoutingTest, AnUnknownIdIsReportedOnceUntilTheCacheIsCleared)
{
    for (int i = 0; i < 3; ++i)
    {
        QSize reported;
        const QPixmap pixmap = mProvider.requestPixmap(QStringLiteral("NOPE"), &reported, QSize(30, 20));
        EXPECT_EQ(QSize(30, 20), reported);
        ASSERT_EQ(QSize(30, 20), pixmap.size());
        EXPECT_EQ(0xFFFF00FFu, pixmap.toImage().pixel(29, 19));
    }
    EXPECT_EQ(1, mLog.Count("Unhandled style in cQMLFactoryImageProvider: NOPE"));
    QSize reported;
    mProvider.requestPixmap(QStringLiteral("OTHER"), &reported, QSize(3, 2));
    EXPECT_EQ(1, mLog.Count("Unhandled style in cQMLFactoryImageProvider: OTHER"));

    cGraphicsFactory::Instance()->ClearCache();
    mProvider.requestPixmap(QStringLiteral("NOPE"), &reported, QSize(30, 20));
    EXPECT_EQ(2, mLog.Count("Unhandled style in cQMLFactoryImageProvider: NOPE"));
    EXPECT_EQ(0, mSpy.Calls());
}
} // namespace
