#include "QtGUIComponents/Widgets/TwinTextWidget.h"

#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UIUtility.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"

#include <QHBoxLayout>
#include <QMouseEvent>

cTwinTextWidget::cTwinTextWidget(QWidget* parent) : QWidget(parent)
{
}

cTwinTextWidget::cTwinTextWidget(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, QWidget* parent)
    : QWidget(parent)
{
    mValueDisplay = new cTextDisplay(QString(), valueStyle, this);
    mUnitsDisplay = new cTextDisplay(QString(), unitsStyle, this);
    // The two texts touch: the units text carries its own leading space.
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mValueDisplay);
    layout->addWidget(mUnitsDisplay);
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

void cTwinTextWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit MousePressed();
}
