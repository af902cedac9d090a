#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TwinTextLayout.h"
#include "QtGUIComponents/Widgets/TwinTextWidget.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/WidgetWithValue.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
class cFixedInterpreter : public cValueInterpreterQObject
{
    Q_OBJECT
public:
    cFixedInterpreter() : cValueInterpreterQObject(nullptr) {}
    void UpdateText() override
    {
        emit ValueTextChanged(QStringLiteral("-12.5"));
        emit UnitsTextChanged(QStringLiteral("dB"));
    }
};

class cConnectable : public QObject
{
    Q_OBJECT
public:
    int Receivers() const { return receivers(SIGNAL(DisplayAsConnected(bool))); }
signals:
    void DisplayAsConnected(bool Active);
};

class TwinTextWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cFontManager::Init(1.0f);
        mStyle = *cFontManager::Instance()->GetTextStyle(7);
    }
    sTextStyle mStyle;
};

TEST_F(TwinTextWidgetTest, ShowsTheInterpretersTextsOnConnection)
{
    cFixedInterpreter interpreter;
    cTwinTextWidget widget(mStyle, mStyle, nullptr);
    widget.ConnectValueInterpreter(&interpreter);
    EXPECT_EQ(QStringLiteral("-12.5"), widget.GetValueDisplay()->GetText());
    EXPECT_EQ(QStringLiteral("dB"), widget.GetUnitsDisplay()->GetText());

    // The readout connects its twin texts in the same way.
    QWidget* label = new QWidget;
    cWidgetWithValue readout(label, &interpreter, mStyle, 0, 2, nullptr);
    EXPECT_EQ(QStringLiteral("dB"), readout.GetTwinText()->GetUnitsDisplay()->GetText());
    EXPECT_EQ(&readout, label->parentWidget());
}

TEST_F(TwinTextWidgetTest, ActiveDisplayConnectsOnceAndOnlyLeftPressesCount)
{
    cConnectable control;
    cTwinTextWidget widget(mStyle, mStyle, nullptr);
    widget.ConnectActiveDisplay(&control);
    widget.ConnectActiveDisplay(&control);
    EXPECT_EQ(2, control.Receivers());
    emit control.DisplayAsConnected(true);
    EXPECT_TRUE(widget.GetValueDisplay()->IsActive());
    EXPECT_TRUE(widget.GetUnitsDisplay()->IsActive());

    QSignalSpy pressed(&widget, &cTwinTextWidget::MousePressed);
    widget.resize(80, 30);
    QTest::mousePress(&widget, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(0, pressed.count());
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(1, pressed.count());
}

TEST_F(TwinTextWidgetTest, LayoutSizesAndPlacesThePair)
{
    QWidget host;
    cTextDisplay* value = new cTextDisplay(QStringLiteral("-12.5"), mStyle, &host);
    cTextDisplay* units = new cTextDisplay(QStringLiteral("dB"), mStyle, &host);
    cTwinTextLayout* layout = new cTwinTextLayout(&host);
    layout->setContentsMargins(1, 2, 3, 4);
    layout->SetDisplays(value, nullptr, cUIUtility::LEFT);
    EXPECT_EQ(1, layout->count());
    EXPECT_EQ(value->minimumSizeHint().width() + 4, layout->minimumSize().width());

    layout->SetDisplays(value, units, cUIUtility::LEFT);
    EXPECT_EQ(value->minimumSizeHint().width() + units->minimumSizeHint().width() + 4, layout->minimumSize().width());
    layout->setGeometry(QRect(10, 0, 200, 40));
    EXPECT_EQ(10, value->x());
    EXPECT_EQ(value->geometry().right() + 1, units->x());

    QLayoutItem* taken = layout->takeAt(1);
    ASSERT_NE(nullptr, taken);
    EXPECT_EQ(units, taken->widget());
    delete taken;
    EXPECT_EQ(1, layout->count());
    EXPECT_EQ(nullptr, layout->takeAt(2));
}
} // namespace

#include "TwinTextWidgetTest.moc"
