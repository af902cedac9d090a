#include "QtGUIComponents/Widgets/TransparentMouseWidget.h"

#include <QMouseEvent>

cTransparentMouseWidget::cTransparentMouseWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

bool cTransparentMouseWidget::event(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    {
        const QMouseEvent* mouse = static_cast<const QMouseEvent*>(event);
        if (mSwallowSynthesized && mouse->source() != Qt::MouseEventNotSynthesized)
        {
            event->accept();
            return true;
        }
        // A real mouse event goes on to the view underneath.
        event->ignore();
        return false;
    }
    default:
        return QWidget::event(event);
    }
}
