#include "QtGUIComponents/Widgets/WidthValueWidget.h"

cWidthValueWidget::cWidthValueWidget(int flags, QWidget* parent) : cValueWidgetBase(flags, parent)
{
    SetStyleSuffix(QStringLiteral("WIDTH"));
}

cWidthValueWidget::~cWidthValueWidget()
{
    EmitAboutToBeDeleted();
}

void cWidthValueWidget::UpdateSliderPixmap()
{
    DrawSlider(true);
}
