#include "QtGUIComponents/Widgets/TwinTextWidget.h"

#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UIUtility.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"

#include "QtGUIComponents/Widgets/TwinTextLayout.h"

#include <QMouseEvent>

cTwinTextWidget::cTwinTextWidget(QWidget* parent) : QWidget(parent)
{
}

cTwinTextWidget::cTwinTextWidget(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, QWidget* parent)
    : QWidget(parent)
{
    mValueDisplay = new cTextDisplay(QString(), valueStyle, this);
    mUnitsDisplay = new cTextDisplay(QString(), unitsStyle, this);
    cTwinTextLayout* layout = new cTwinTextLayout(this);
    layout->SetDisplays(mValueDisplay, mUnitsDisplay, cUIUtility::CENTRED);
    setLayout(layout);
    cUIUtility::SetBackgroundBrush(this);
}

void cTwinTextWidget::ConnectValueInterpreter(QObject* interpreter)
{
    cValueInterpreterQObject* source = qobject_cast<cValueInterpreterQObject*>(interpreter);
    if (source == nullptr || mValueDisplay == nullptr)
        return;
    connect(source, &cValueInterpreterQObject::ValueTextChanged, mValueDisplay, &cTextDisplay::TextChanged);
    connect(source, &cValueInterpreterQObject::UnitsTextChanged, mUnitsDisplay, &cTextDisplay::TextChanged);
    source->UpdateText();
}

void cTwinTextWidget::ConnectActiveDisplay(QObject* control)
{
    if (control == nullptr || mValueDisplay == nullptr)
        return;
    for (cTextDisplay* display : {mValueDisplay, mUnitsDisplay})
        connect(control, SIGNAL(DisplayAsConnected(bool)), display, SLOT(SetActive(bool)), Qt::UniqueConnection);
}

void cTwinTextWidget::SetBackgroundColour(const QColor& colour)
{
    if (mValueDisplay == nullptr)
        return;
    mValueDisplay->SetBackgroundColour(colour);
    mUnitsDisplay->SetBackgroundColour(colour);
}

void cTwinTextWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit MousePressed();
}
