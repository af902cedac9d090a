#include "QtGUIComponents/Widgets/SwitchImageFactory.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "support/LogCapture.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Knows the two-state style "TEST_SWITCH" and counts what it is asked.
class cCountingSwitchFactory : public cSwitchImageFactoryInterface
{
public:
    UBYTE GetDefaultNumberOfSwitchStates(QString style) const override
    {
        return style == QLatin1String("TEST_SWITCH") ? 2 : 0;
    }
    cSwitchImages* CreateSwitchImages(int width, int height, QString style) override
    {
        ++mRequests;
        if (style != QLatin1String("TEST_SWITCH"))
            return nullptr;
        auto* images = new cSwitchImages(2);
        for (UBYTE state = 0; state < 2; ++state)
        {
            QPixmap pixmap(width, height);
            pixmap.fill(state == 0 ? Qt::red : Qt::blue);
            images->SetPixmap(state, cSwitchImages::eNormal, pixmap);
        }
        return images;
    }
    int mRequests = 0;
};

class SwitchImagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mPrevious = gProjectSwitchImageFactory;
        gProjectSwitchImageFactory = &mFactory;
        cSwitchImageFactory::Destroy();
    }
    void TearDown() override
    {
        cSwitchImageFactory::Destroy();
        gProjectSwitchImageFactory = mPrevious;
    }
    cCountingSwitchFactory mFactory;
    cSwitchImageFactoryInterface* mPrevious = nullptr;
};

TEST_F(SwitchImagesTest, SetsAreSharedBySizeAndStyle)
{
    cSwitchImageFactory* cache = cSwitchImageFactory::Instance();
    cSwitchImages* first = cache->CreateSwitchImages(100, 40, QStringLiteral("TEST_SWITCH"));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, cache->CreateSwitchImages(100, 40, QStringLiteral("TEST_SWITCH")));
    EXPECT_NE(first, cache->CreateSwitchImages(100, 41, QStringLiteral("TEST_SWITCH")));
    EXPECT_EQ(2, mFactory.mRequests);

    EXPECT_EQ(nullptr, cache->CreateSwitchImages(100, 40, QStringLiteral("NO_SUCH_STYLE")));
    EXPECT_EQ(nullptr, cache->CreateSwitchImages(100, 40, QStringLiteral("NO_SUCH_STYLE")));
    EXPECT_EQ(4, mFactory.mRequests);
    EXPECT_EQ(2, cache->GetDefaultNumberOfSwitchStates(QStringLiteral("TEST_SWITCH")));
}

// After a change of scale every set is built anew, while switches keep painting with the sets
// they were given (ASan would catch a set freed under them).
TEST_F(SwitchImagesTest, ClearedSetsAreBuiltAnewAndOldOnesStayUsable)
{
    cSwitchImageFactory* cache = cSwitchImageFactory::Instance();
    cSwitchImages* old = cache->CreateSwitchImages(20, 10, QStringLiteral("TEST_SWITCH"));
    ASSERT_NE(nullptr, old);
    cache->ClearCache();
    cSwitchImages* fresh = cache->CreateSwitchImages(20, 10, QStringLiteral("TEST_SWITCH"));
    EXPECT_NE(old, fresh);
    EXPECT_EQ(2, mFactory.mRequests);
    EXPECT_EQ(QSize(20, 10), old->GetNormalPixmap(1).size());
}

TEST_F(SwitchImagesTest, SlotsAreFilledOnceAndCheckedAgainstTheSet)
{
    cLogCapture log;
    cSwitchImages images(2);
    QPixmap red(4, 4);
    red.fill(Qt::red);
    QPixmap green(4, 4);
    green.fill(Qt::green);
    images.SetPixmap(1, cSwitchImages::ePressed, red);
    EXPECT_TRUE(log.Reports().empty());
    images.SetPixmap(1, cSwitchImages::ePressed, green);
    EXPECT_EQ(1, log.Count("cSwitchImages::SetPixmap() where a Pixmap already exists! Are you sure you meant to do "
                           "this?"));
    EXPECT_EQ(QColor(Qt::green), images.GetPressedPixmap(1).toImage().pixelColor(0, 0));
    EXPECT_TRUE(images.GetNormalPixmap(1).isNull());

    // Outside the set: reported, nothing stored, nothing read.
    images.SetPixmap(2, cSwitchImages::eNormal, red);
    images.SetPixmap(0, static_cast<cSwitchImages::eDisplayState>(3), red);
    EXPECT_EQ(2, log.Count("cSwitchImages::SetPixmap: mNumberOfStates: 2"));
    EXPECT_TRUE(images.GetNormalPixmap(2).isNull());
    images.SetPixmapFromPath(0, cSwitchImages::eDisabled, "/no/such/picture.png");
    EXPECT_TRUE(images.GetDisabledPixmap(0).isNull());
}

TEST_F(SwitchImagesTest, SwitchPaintsItsImageInsideTheMargins)
{
    QWidget parent;
    auto* button = new cSwitchWidget(&parent);
    button->setObjectName(QStringLiteral("Mute"));
    button->SetStyle(QStringLiteral("TEST_SWITCH"), false);
    // Still 1 x 1: the set waits for the first size.
    EXPECT_EQ(nullptr, button->GetSwitchImages());
    EXPECT_EQ(0, mFactory.mRequests);
    parent.show();
    button->resize(100, 40);
    ASSERT_NE(nullptr, button->GetSwitchImages());
    button->SetImageMargins(2, 4, 2, 4);
    QImage picture = button->grab().toImage();
    const QColor red(Qt::red);
    EXPECT_EQ(red, picture.pixelColor(4, 2));
    EXPECT_EQ(red, picture.pixelColor(95, 37));
    EXPECT_NE(red, picture.pixelColor(3, 2));
    EXPECT_NE(red, picture.pixelColor(4, 1));
    EXPECT_NE(red, picture.pixelColor(96, 37));
    EXPECT_NE(red, picture.pixelColor(95, 38));
    button->SetState(1);
    picture = button->grab().toImage();
    EXPECT_EQ(QColor(Qt::blue), picture.pixelColor(50, 20));

    // Another size, another set.
    cSwitchImages* first = button->GetSwitchImages();
    button->resize(80, 40);
    EXPECT_NE(first, button->GetSwitchImages());

    cLogCapture log;
    button->SetManualOnColour(Qt::yellow);
    EXPECT_TRUE(log.Contains("SetManualOnColour called but mSwitchImages have been set. Manual painting ignored."));
    QWidget plain;
    plain.setObjectName(QStringLiteral("Plain"));
    first->Paint(&plain, 3, cSwitchImages::eNormal, 0, 0, 0, 0);
    EXPECT_TRUE(log.Contains("cSwitchImages::Paint: mNumberOfStates: 2,  StateIndex: 3,  DisplayState: 0,  Plain"));
    first->Paint(nullptr, 0, cSwitchImages::eNormal, 0, 0, 0, 0);
    EXPECT_TRUE(log.Contains("DisplayState: 0,  NULL"));
}
} // namespace
