#include "QtGUIComponents/Widgets/SwitchControlWidget.h"

cSwitchControlWidget::cSwitchControlWidget(QWidget* parent) : cSingleTouchWidget(parent)
{
}

cSwitchControlWidget::~cSwitchControlWidget()
{
    emit AboutToBeDeleted();
}

void cSwitchControlWidget::TouchBegin(QPoint)
{
}

void cSwitchControlWidget::TouchUpdate(QPoint)
{
}

void cSwitchControlWidget::TouchEnd(QPoint)
{
}

void cSwitchControlWidget::SetControlName(const char* name)
{
    SetSquishName(QString::fromLatin1(name != nullptr ? name : ""));
}

void cSwitchControlWidget::EmitAboutToBeDeleted()
{
    emit AboutToBeDeleted();
}
