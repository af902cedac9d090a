#pragma once

#include "QtGUIComponents/Widgets/TextStyle.h"

#include <QString>
#include <QWidget>

class cTextDisplay;

// An invisible container pairing a caption with one control, stacked and centred by a
// cLabeledComponentLayout. The pair takes stable object names from the caption: the
// container and an unnamed control the caption without spaces and line breaks, the caption
// widget that name followed by "Label".
class cLabeledComponent : public QWidget
{
    Q_OBJECT
public:
    // Empty: Init or SetupLayout follows.
    explicit cLabeledComponent(QWidget* parent);
    cLabeledComponent(QWidget* label, QWidget* component, QWidget* parent);
    cLabeledComponent(const QString& labelText, const sTextStyle& style, QWidget* component, QWidget* parent);
    ~cLabeledComponent() override = default;

    // labelPosition 0 puts the caption above the component, 1 below it. Returns the caption.
    cTextDisplay* Init(const QString& labelText, const sTextStyle& style, QWidget* component, int spacing,
                       int labelPosition);
    QWidget* SetupLayout(QWidget* label, QWidget* component, int spacing, int labelPosition);

protected:
    // Only the two children show.
    void paintEvent(QPaintEvent* event) override;
};
