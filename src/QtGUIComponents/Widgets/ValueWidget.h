#pragma once

#include "QtGUIComponents/Widgets/ValueWidgetBase.h"

// The plain value box, laid out as soon as it is built with its texts.
class cValueWidget : public cValueWidgetBase
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ GetText)
public:
    cValueWidget(int flags, QWidget* parent);
    cValueWidget(const sTextStyle& style, QSize size, int flags, int type, QWidget* parent);
    cValueWidget(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, int flags, int type, QWidget* parent);
    cValueWidget(const sTextStyle& valueStyle, const sTextStyle& unitsStyle, const QImage* images, int flags,
                 QWidget* parent);
    ~cValueWidget() override;
};
