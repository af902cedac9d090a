#include "QtGUIComponents/Widgets/LabeledComponent.h"

#include "QtGUIComponents/Widgets/LabeledComponentLayout.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

cLabeledComponent::cLabeledComponent(QWidget* parent) : QWidget(parent)
{
}

cLabeledComponent::cLabeledComponent(QWidget* label, QWidget* component, QWidget* parent) : QWidget(parent)
{
    SetupLayout(label, component, 2, 0);
}

cLabeledComponent::cLabeledComponent(const QString& labelText, const sTextStyle& style, QWidget* component,
                                     QWidget* parent)
    : QWidget(parent)
{
    Init(labelText, style, component, 2, 0);
}

cTextDisplay* cLabeledComponent::Init(const QString& labelText, const sTextStyle& style, QWidget* component,
                                      int spacing, int labelPosition)
{
    QString name = labelText;
    name.remove(QStringLiteral("\n"));
    name.remove(QStringLiteral(" "));
    setObjectName(name);
    if (component != nullptr && component->objectName().isEmpty())
        component->setObjectName(name);
    // The caption keeps its line breaks.
    cTextDisplay* label = new cTextDisplay(labelText, style, this);
    SetupLayout(label, component, spacing, labelPosition);
    return label;
}

QWidget* cLabeledComponent::SetupLayout(QWidget* label, QWidget* component, int spacing, int labelPosition)
{
    if (label != nullptr)
        label->setObjectName(objectName() + QStringLiteral("Label"));
    cLabeledComponentLayout* layout = new cLabeledComponentLayout(spacing, labelPosition, nullptr);
    layout->SetLabel(label);
    layout->SetComponent(component);
    // A second set-up replaces the first layout; Qt refuses a layout over another.
    delete this->layout();
    setLayout(layout);
    return label;
}

void cLabeledComponent::paintEvent(QPaintEvent*)
{
}
