#pragma once

#include "QtGUIComponents/Widgets/ValueWidgetBase.h"

// A value box for a width (spread): its backgrounds carry "WIDTH" and its slider grows from
// the middle.
class cWidthValueWidget : public cValueWidgetBase
{
    Q_OBJECT
public:
    cWidthValueWidget(int flags, QWidget* parent);
    ~cWidthValueWidget() override;

private slots:
    void UpdateSliderPixmap() override;
};
