#include "QtGUIComponents/Widgets/LEDWidgetBase.h"

cLEDWidgetBase::cLEDWidgetBase(QWidget* parent) : cSquishableWidget(parent)
{
}

cLEDWidgetBase::~cLEDWidgetBase()
{
    emit AboutToBeDeleted();
}
