#include "QtGUIComponents/Widgets/RotaryValueWidget.h"

#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"

namespace
{
const QColor kDefaultTextColour(255, 0, 0);
} // namespace

cRotaryValueWidget::cRotaryValueWidget(int flags, QWidget* parent)
    : cRotaryWidget(flags, parent)
    , mValueTextStyle{nullptr, &kDefaultTextColour}
    , mUnitsTextStyle{nullptr, &kDefaultTextColour}
{
}

cRotaryValueWidget::cRotaryValueWidget(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, int flags,
                                       QWidget* parent)
    : cRotaryValueWidget(flags, parent)
{
    CreateTextDisplays(valueStyle, unitsStyle);
}

cRotaryValueWidget::cRotaryValueWidget(const sTextStyle& style, int flags, QWidget* parent)
    : cRotaryValueWidget(style, style, flags, parent)
{
}

cRotaryValueWidget::~cRotaryValueWidget()
{
    EmitAboutToBeDeleted();
}

void cRotaryValueWidget::CreateTextDisplays(const sTextStyle& valueStyle, const sTextStyle& unitsStyle)
{
    mValueTextStyle = valueStyle;
    mUnitsTextStyle = unitsStyle;
    mValueDisplay = new cTextDisplay(QString(), mValueTextStyle, this);
    mUnitsDisplay = new cTextDisplay(QString(), mUnitsTextStyle, this);
    connect(mValueDisplay, &cTextDisplay::UpdateVisuals, this, &cRotaryValueWidget::LayoutTextDisplays);
    connect(mUnitsDisplay, &cTextDisplay::UpdateVisuals, this, &cRotaryValueWidget::LayoutTextDisplays);
    updateGeometry();
    LayoutTextDisplays();
}

void cRotaryValueWidget::CreateTextDisplays(const sTextStyle& style)
{
    CreateTextDisplays(style, style);
}

void cRotaryValueWidget::ConnectValueInterpreter(cValueInterpreterQObject* interpreter)
{
    if (interpreter == nullptr || mValueDisplay == nullptr)
        return;
    connect(interpreter, &cValueInterpreterQObject::ValueTextChanged, mValueDisplay, &cTextDisplay::TextChanged);
    connect(interpreter, &cValueInterpreterQObject::UnitsTextChanged, mUnitsDisplay, &cTextDisplay::TextChanged);
    interpreter->UpdateText();
}

void cRotaryValueWidget::ConnectDisplayAsConnected()
{
    if (mValueDisplay == nullptr)
        return;
    for (cTextDisplay* display : {mValueDisplay, mUnitsDisplay})
        connect(this, &cUserControl::DisplayAsConnected, display, &cTextDisplay::SetActive, Qt::UniqueConnection);
}

void cRotaryValueWidget::SetTextLayout(cUIUtility::eAlignment alignment, UBYTE inset)
{
    mTextAlignment = alignment;
    mTextInset = inset;
    LayoutTextDisplays();
}

void cRotaryValueWidget::ForgetTextDisplays()
{
    mValueDisplay = nullptr;
    mUnitsDisplay = nullptr;
    mTextAlignment = cUIUtility::CENTRED;
    mTextInset = 0;
}

void cRotaryValueWidget::LayoutTextDisplays()
{
    if (mValueDisplay == nullptr)
        return;
    const QRect area(QPoint(mTextInset, 0), QPoint(width() - 1 - mTextInset, height() - 1));
    cUIUtility::LayoutTwinTextDisplays(area, mValueDisplay, mUnitsDisplay, mTextAlignment);
}

void cRotaryValueWidget::UpdateToPosSlot(float FloatValue)
{
    SetPositionNoSignal(FloatValue);
}

void cRotaryValueWidget::ExternalControlSlaved(bool ConnectionState)
{
    if (ConnectionState)
        ConnectedToExternalControl();
    else
        DisconnectedFromExternalControl();
}

void cRotaryValueWidget::SetPositionNoSignal(float position)
{
    const float old = GetPosition();
    cRotaryWidget::SetPositionNoSignal(position);
    const float now = GetPosition();
    if (now != old)
        emit PositionUpdated(now);
}

cTextDisplay* cRotaryValueWidget::GetTextDisplay()
{
    return mValueDisplay;
}

void cRotaryValueWidget::resizeEvent(QResizeEvent* event)
{
    updateGeometry();
    LayoutTextDisplays();
    cRotaryWidget::resizeEvent(event);
}
