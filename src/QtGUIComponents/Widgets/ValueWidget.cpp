#include "QtGUIComponents/Widgets/ValueWidget.h"

cValueWidget::cValueWidget(int flags, QWidget* parent) : cValueWidgetBase(flags, parent)
{
}

cValueWidget::cValueWidget(const sTextStyle& style, QSize size, int flags, int type, QWidget* parent)
    : cValueWidgetBase(style, size, flags, type, parent)
{
    Relayout();
}

cValueWidget::cValueWidget(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, int flags, int type,
                           QWidget* parent)
    : cValueWidgetBase(valueStyle, unitsStyle, flags, type, parent)
{
    Relayout();
}

cValueWidget::cValueWidget(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, const QImage* images,
                           int flags, QWidget* parent)
    : cValueWidgetBase(valueStyle, unitsStyle, images, flags, parent)
{
    Relayout();
}

cValueWidget::~cValueWidget()
{
    EmitAboutToBeDeleted();
}
