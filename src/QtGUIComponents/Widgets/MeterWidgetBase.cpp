#include "QtGUIComponents/Widgets/MeterWidgetBase.h"

cMeterWidgetBase::cMeterWidgetBase(QWidget* parent) : cSquishableWidget(parent)
{
    mSetUp = false;
}

cMeterWidgetBase::~cMeterWidgetBase()
{
    emit AboutToBeDeleted();
}

void cMeterWidgetBase::EmitAboutToBeDeleted()
{
    emit AboutToBeDeleted();
}

void cMeterWidgetBase::SetControlName(const char* name)
{
    SetSquishName(QString::fromLatin1(name));
}
