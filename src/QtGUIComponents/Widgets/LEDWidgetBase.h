#pragma once

#include "QtGUIComponents/Widgets/SquishableWidget.h"

// What LED drivers talk to: a lamp set with a byte value. Drivers drop their pointer on
// AboutToBeDeleted, which derived lamps emit from their own destructors too, so it may come
// more than once.
class cLEDWidgetBase : public cSquishableWidget
{
    Q_OBJECT
public:
    explicit cLEDWidgetBase(QWidget* parent);
    ~cLEDWidgetBase() override;

signals:
    void AboutToBeDeleted();

public slots:
    virtual void SetLED(UBYTE NewState) = 0;
};
