#include "QtGUIComponents/Widgets/LabeledComponent.h"
#include "QtGUIComponents/Widgets/LabeledComponentLayout.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UISettings.h"
#include "QtGUIComponents/Widgets/UserControl.h"
#include "support/QtPrinters.h"

#include <QGraphicsDropShadowEffect>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// A plain widget of a fixed size; expanding in the given directions.
// Laid-out widgets must not be windows: Qt's layout items skip those.
QWidget* Box(QWidget* host, int width, int height, Qt::Orientations expanding = {})
{
    QWidget* widget = new QWidget(host);
    if (expanding == Qt::Orientations())
    {
        widget->setFixedSize(width, height);
        return widget;
    }
    widget->setMinimumSize(width, height);
    widget->setSizePolicy((expanding & Qt::Horizontal) ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                          (expanding & Qt::Vertical) ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    return widget;
}

TEST(LabeledComponentTest, CaptionNamesThePair)
{
    QWidget* rotary = new QWidget();
    cLabeledComponent pair(QStringLiteral("Input\nGain"), sTextStyle(), rotary, nullptr);
    EXPECT_EQ(QStringLiteral("InputGain"), pair.objectName());
    EXPECT_EQ(QStringLiteral("InputGain"), rotary->objectName());
    cTextDisplay* label = pair.findChild<cTextDisplay*>(QStringLiteral("InputGainLabel"));
    ASSERT_NE(nullptr, label);
    // The caption keeps its two lines.
    EXPECT_EQ(QStringLiteral("Input\nGain"), label->GetText());
    EXPECT_GT(label->sizeHint().height(), cTextDisplay(QStringLiteral("Input"), sTextStyle(), nullptr)
                                              .sizeHint()
                                              .height());
    EXPECT_EQ(&pair, rotary->parentWidget());
    EXPECT_EQ(&pair, label->parentWidget());

    QWidget* named = new QWidget();
    named->setObjectName(QStringLiteral("mFader"));
    cLabeledComponent other(QStringLiteral("Main Mix"), sTextStyle(), named, nullptr);
    EXPECT_EQ(QStringLiteral("mFader"), named->objectName());
    EXPECT_EQ(QStringLiteral("MainMix"), other.objectName());

    QWidget* readyLabel = new QWidget();
    cLabeledComponent nameless(readyLabel, new QWidget(), nullptr);
    EXPECT_EQ(QStringLiteral("Label"), readyLabel->objectName());
}

TEST(LabeledComponentTest, LayoutStacksAndCentres)
{
    struct sCase
    {
        int mPosition;
        QRect mLabel;
        QRect mComponent;
    };
    for (const sCase& c : {sCase{0, {20, 0, 60, 20}, {25, 22, 50, 50}}, sCase{1, {20, 80, 60, 20}, {25, 0, 50, 50}}})
    {
        QWidget* label = Box(nullptr, 60, 20);
        QWidget* component = Box(nullptr, 50, 50);
        cLabeledComponent pair(nullptr);
        pair.SetupLayout(label, component, 2, c.mPosition);
        EXPECT_EQ(QSize(60, 72), pair.layout()->minimumSize());
        EXPECT_EQ(QSize(60, 72), pair.layout()->sizeHint());
        EXPECT_EQ(Qt::Orientations(), pair.layout()->expandingDirections());
        pair.layout()->setGeometry(QRect(0, 0, 100, 100));
        EXPECT_EQ(c.mLabel, label->geometry()) << c.mPosition;
        EXPECT_EQ(c.mComponent, component->geometry()) << c.mPosition;
    }

    // Expanding components take the free room, never less than their own size.
    QWidget host;
    QWidget* label = Box(&host, 60, 20);
    cLabeledComponentLayout wide(2, 0, nullptr);
    QWidget* wideComponent = Box(&host, 50, 50, Qt::Horizontal);
    wide.SetLabel(label);
    wide.SetComponent(wideComponent);
    wide.setGeometry(QRect(0, 0, 100, 100));
    EXPECT_EQ(QRect(0, 22, 100, 50), wideComponent->geometry());

    cLabeledComponentLayout tall(2, 0, nullptr);
    QWidget* tallComponent = Box(&host, 50, 50, Qt::Vertical);
    tall.SetLabel(label);
    tall.SetComponent(tallComponent);
    tall.setGeometry(QRect(0, 0, 100, 100));
    EXPECT_EQ(QRect(25, 22, 50, 78), tallComponent->geometry());

    // A component larger than the area keeps its size and overflows.
    QWidget* big = Box(&host, 150, 50);
    tall.SetComponent(big);
    tall.setGeometry(QRect(0, 0, 100, 100));
    EXPECT_EQ(QRect(0, 22, 150, 50), big->geometry());
}

TEST(LabeledComponentTest, ItemsAreAddressedByIndex)
{
    QWidget host;
    QWidget* label = Box(&host, 60, 20);
    QWidget* first = Box(&host, 50, 50);
    QWidget* second = Box(&host, 40, 40);
    cLabeledComponentLayout layout(2, 0, nullptr);
    EXPECT_EQ(0, layout.count());
    layout.SetLabel(label);
    layout.SetComponent(first);
    layout.SetComponent(second);
    EXPECT_EQ(2, layout.count());
    EXPECT_EQ(second, layout.itemAt(1)->widget());
    EXPECT_EQ(nullptr, layout.itemAt(2));
    EXPECT_EQ(nullptr, layout.itemAt(-1));
    // addWidget replaces the component too.
    layout.addWidget(first);
    EXPECT_EQ(first, layout.itemAt(1)->widget());

    std::unique_ptr<QLayoutItem> taken(layout.takeAt(0));
    ASSERT_NE(nullptr, taken);
    EXPECT_EQ(label, taken->widget());
    EXPECT_EQ(1, layout.count());
    EXPECT_EQ(nullptr, layout.itemAt(0));
    // Without a label the component alone makes the size.
    EXPECT_EQ(QSize(50, 50), layout.minimumSize());
}

TEST(LabeledComponentTest, DeletedWidgetsLeaveTheLayout)
{
    cLabeledComponent pair(nullptr);
    QWidget* label = Box(nullptr, 60, 20);
    QWidget* component = Box(nullptr, 50, 50);
    pair.SetupLayout(label, component, 2, 0);
    // Once the label has gone, Qt's own clean-up no longer reaches index 1.
    delete label;
    delete component;
    EXPECT_EQ(0, pair.layout()->count());
    pair.layout()->setGeometry(QRect(0, 0, 100, 100));
}

class cGlowingControl : public cUserControl
{
public:
    cGlowingControl() : cUserControl(1, nullptr) {}
    void SetPosition(float) override {}
    void SetPositionNoSignal(float) override {}
    void TouchBegin(QPoint) override {}
    void TouchUpdate(QPoint) override {}
    void TouchEnd(QPoint) override {}
};

TEST(LabeledComponentTest, ConnectedControlGlowsRoundTheWholePair)
{
    gUISettings = new cUISettings();
    {
        cGlowingControl* control = new cGlowingControl();
        cLabeledComponent pair(QStringLiteral("Gain"), sTextStyle(), control, nullptr);
        control->SetGlowWhenConnected(true);
        control->ConnectedToExternalControl();
        ASSERT_NE(nullptr, pair.graphicsEffect());
        EXPECT_TRUE(pair.graphicsEffect()->isEnabled());
        EXPECT_EQ(nullptr, control->graphicsEffect());
        control->DisconnectedFromExternalControl();
        EXPECT_FALSE(pair.graphicsEffect()->isEnabled());
    }
    delete gUISettings;
    gUISettings = nullptr;
}
} // namespace
