#include "QtGUIComponents/Widgets/CustomScrollBar.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionSlider>

namespace
{
const QString HORIZONTAL_HANDLE_STYLE = QStringLiteral("CustomScrollBar Horizontal");
const QString VERTICAL_HANDLE_STYLE = QStringLiteral("CustomScrollBar Vertical");
const QString HORIZONTAL_GROOVE_STYLE = QStringLiteral("DEFAULT Horizontal");
const QString VERTICAL_GROOVE_STYLE = QStringLiteral("DEFAULT");
} // namespace

cCustomScrollBar::cCustomScrollBar(QWidget* parent, bool horizontal, UBYTE handleLength, UBYTE thickness,
                                   const QColor& background)
    : QScrollBar(parent), mHandleLength(handleLength), mThickness(thickness), mBackgroundColour(background)
{
    setOrientation(horizontal ? Qt::Horizontal : Qt::Vertical);
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    if (horizontal)
        mHandlePixmap = factory->GetScrollBarHandle(QSize(handleLength, thickness), HORIZONTAL_HANDLE_STYLE);
    else
        mHandlePixmap = factory->GetScrollBarHandle(QSize(thickness, handleLength), VERTICAL_HANDLE_STYLE);
    mGrooveRect = QRect(QPoint(0, 0), size());
    mGroovePixmap = factory->GetScrollBarGroove(mGrooveRect.size(),
                                                horizontal ? HORIZONTAL_GROOVE_STYLE : VERTICAL_GROOVE_STYLE);
}

QRect cCustomScrollBar::GetHandleRect() const
{
    const int range = maximum() - minimum();
    // Nothing to scroll: the handle rests at the start rather than dividing by zero.
    if (range == 0)
        return QRect(QPoint(0, 0), mHandlePixmap.size());
    if (orientation() == Qt::Vertical)
    {
        const int top = static_cast<int>(static_cast<double>(height() - mHandlePixmap.height()) * value() / range);
        return QRect(QPoint(0, top), mHandlePixmap.size());
    }
    const int left = static_cast<int>(static_cast<double>(width() - mHandlePixmap.width()) * value() / range);
    return QRect(QPoint(left, 0), mHandlePixmap.size());
}

QSize cCustomScrollBar::sizeHint() const
{
    ensurePolished();
    QStyleOptionSlider option;
    initStyleOption(&option);
    const int sliderMin = style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, &option, this);
    const QSize size = orientation() == Qt::Horizontal ? QSize(sliderMin + 2 * mThickness, mThickness)
                                                       : QSize(mThickness, sliderMin + 2 * mThickness);
    return style()->sizeFromContents(QStyle::CT_ScrollBar, &option, size, this).expandedTo(QApplication::globalStrut());
}

void cCustomScrollBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    cDrawingUtility::SetRenderHints(&painter);
    painter.fillRect(rect(), mBackgroundColour);
    painter.drawPixmap(mGrooveRect, mGroovePixmap);
    painter.drawPixmap(GetHandleRect(), mHandlePixmap);
}

void cCustomScrollBar::resizeEvent(QResizeEvent* event)
{
    QScrollBar::resizeEvent(event);
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    mGrooveRect = QRect(QPoint(0, 0), size());
    if (orientation() == Qt::Vertical)
    {
        mHandlePixmap = factory->GetScrollBarHandle(QSize(width(), mHandleLength), VERTICAL_HANDLE_STYLE);
        mGroovePixmap = factory->GetScrollBarGroove(mGrooveRect.size(), VERTICAL_GROOVE_STYLE);
    }
    else
    {
        mHandlePixmap = factory->GetScrollBarHandle(QSize(mHandleLength, height()), HORIZONTAL_HANDLE_STYLE);
        mGroovePixmap = factory->GetScrollBarGroove(mGrooveRect.size(), HORIZONTAL_GROOVE_STYLE);
    }
}
