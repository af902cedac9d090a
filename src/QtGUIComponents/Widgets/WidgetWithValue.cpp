#include "QtGUIComponents/Widgets/WidgetWithValue.h"

#include "QtGUIComponents/Widgets/LabeledComponentLayout.h"
#include "QtGUIComponents/Widgets/TwinTextWidget.h"

cWidgetWithValue::cWidgetWithValue(QWidget* parent) : QWidget(parent)
{
}

cWidgetWithValue::cWidgetWithValue(QWidget* label, QObject* interpreter, const sTextStyle& valueStyle,
                                   const sTextStyle& unitsStyle, int labelPosition, int spacing, QWidget* parent)
    : QWidget(parent)
{
    Init(label, interpreter, valueStyle, unitsStyle, labelPosition, spacing);
}

cWidgetWithValue::cWidgetWithValue(QWidget* label, QObject* interpreter, const sTextStyle& style, int labelPosition,
                                   int spacing, QWidget* parent)
    : QWidget(parent)
{
    Init(label, interpreter, style, style, labelPosition, spacing);
}

void cWidgetWithValue::Init(QWidget* label, QObject* interpreter, const sTextStyle& valueStyle,
                            const sTextStyle& unitsStyle, int labelPosition, int spacing)
{
    mTwinText = new cTwinTextWidget(valueStyle, unitsStyle, this);
    cLabeledComponentLayout* layout = new cLabeledComponentLayout(spacing, labelPosition, nullptr);
    layout->SetComponent(mTwinText);
    if (label != nullptr)
        layout->SetLabel(label);
    setLayout(layout);
    mTwinText->ConnectValueInterpreter(interpreter);
}

void cWidgetWithValue::SetBackgroundColour(const QColor& colour)
{
    if (mTwinText != nullptr)
        mTwinText->SetBackgroundColour(colour);
}
