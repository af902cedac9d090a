#pragma once

#include "QtGUIComponents/Widgets/SingleTouchWidget.h"
#include "QtGUIComponents/Widgets/SwitchControl.h"

// The widget form of a switch control. Drivers hold a cSwitchControl* and drop it on
// AboutToBeDeleted, which subclasses emit from their own destructors too.
class cSwitchControlWidget : public cSingleTouchWidget, public cSwitchControl
{
    Q_OBJECT
public:
    explicit cSwitchControlWidget(QWidget* parent);
    ~cSwitchControlWidget() override;

    void TouchBegin(QPoint position) override;
    void TouchUpdate(QPoint position) override;
    void TouchEnd(QPoint position) override;
    // The net object's name through SetSquishName, so a leading 'm' or 'c' is dropped.
    void SetControlName(const char* name) override;

    void EmitAboutToBeDeleted();

signals:
    void AboutToBeDeleted();
};
