#include "QtGUIComponents/Widgets/DragAndDropListboxWidget.h"

#include "QtGUIComponents/Widgets/DragAndDropListboxBoxWidget.h"
#include "QtGUIComponents/Widgets/DragAndDropListboxListener.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"

#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <cstdlib>

namespace
{
const QString kRowMimeType = QStringLiteral("text/plain");
} // namespace

cDragAndDropListboxWidget::cDragAndDropListboxWidget(int externalControlFlags, QWidget* parent)
    : cListboxWidget(externalControlFlags, parent)
{
    SetListboxBoxWidget(new cDragAndDropListboxBoxWidget(this));
    // Qt's drag loop follows the mouse: touches reach this list as the system's mouse events.
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    setAcceptDrops(true);
    mFilterSynthesizedMouseEvents = false;
}

QByteArray cDragAndDropListboxWidget::EncodeRow(int row)
{
    if (row < 0 || row > 0xFFFF)
        return QByteArray();
    QByteArray bytes(2, '\0');
    bytes[0] = static_cast<char>((row >> 8) & 0xFF);
    bytes[1] = static_cast<char>(row & 0xFF);
    return bytes;
}

int cDragAndDropListboxWidget::DecodeRow(const QMimeData* data)
{
    if (data == nullptr || !data->hasFormat(kRowMimeType))
        return -1;
    const QByteArray bytes = data->data(kRowMimeType);
    if (bytes.size() != 2)
        return -1;
    return (static_cast<unsigned char>(bytes.at(0)) << 8) | static_cast<unsigned char>(bytes.at(1));
}

int cDragAndDropListboxWidget::AcceptableDraggedRow(const QDropEvent* event) const
{
    // Another program could drop anything here; only rows of our own lists are taken.
    const cDragAndDropListboxWidget* from = qobject_cast<const cDragAndDropListboxWidget*>(GetDragOrigin(event));
    if (from == nullptr || from == this)
        return -1;
    const int row = DecodeRow(event->mimeData());
    if (row < 0 || row >= from->GetItemCount())
        return -1;
    return row;
}

void cDragAndDropListboxWidget::TouchBegin(QPoint p)
{
    mPressPoint = p;
    cListboxWidget::TouchBegin(p);
}

void cDragAndDropListboxWidget::TouchUpdate(QPoint p)
{
    if (mDragEnabled && std::abs(p.x() - mPressPoint.x()) > DRAG_DISTANCE)
    {
        ClearHighlight();
        const QByteArray row = EncodeRow(GetIndexAtY(mPressPoint.y(), false, true));
        // An empty list has no row to drag.
        if (!row.isEmpty())
        {
            QDrag* drag = new QDrag(this);
            QMimeData* data = new QMimeData();
            data->setData(kRowMimeType, row);
            drag->setMimeData(data);
            const QPixmap icon = cGraphicsFactory::Instance()->GetIconPixmap(QSize(60, 60), QStringLiteral("BANANA"));
            drag->setDragCursor(icon, Qt::CopyAction);
            drag->setPixmap(icon);
            // Events go on during the drag loop: the list (and the drag, its child) may be gone after it.
            const QPointer<cDragAndDropListboxWidget> self(this);
            ExecDrag(drag);
            if (self == nullptr)
                return;
            drag->deleteLater();
        }
    }
    cListboxWidget::TouchUpdate(p);
}

Qt::DropAction cDragAndDropListboxWidget::ExecDrag(QDrag* drag)
{
    return drag->exec(Qt::CopyAction);
}

QObject* cDragAndDropListboxWidget::GetDragOrigin(const QDropEvent* event) const
{
    return event->source();
}

void cDragAndDropListboxWidget::SetScrollState(int index, int pixelsOffset)
{
    mPixelsOffset = pixelsOffset;
    ClampPixelsOffset();
    SetSelectedIndex(index);
}

void cDragAndDropListboxWidget::SetDropIndicatorIndex(int index)
{
    if (index == mDropIndicatorIndex)
        return;
    mDropIndicatorIndex = index;
    cDrawingUtility::ThreadSafeUpdate(GetListboxBoxWidget());
}

void cDragAndDropListboxWidget::UpdateDropIndicator(const QDropEvent* event)
{
    // Half a row down picks the nearest row boundary: the row above which the drop inserts.
    SetDropIndicatorIndex(GetIndexAtY(qRound(event->posF().y()) + GetItemHeight() / 2, false, false));
}

void cDragAndDropListboxWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (AcceptableDraggedRow(event) < 0)
    {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    UpdateDropIndicator(event);
}

void cDragAndDropListboxWidget::dragMoveEvent(QDragMoveEvent* event)
{
    UpdateDropIndicator(event);
}

void cDragAndDropListboxWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    Q_UNUSED(event);
    SetDropIndicatorIndex(-1);
}

void cDragAndDropListboxWidget::dropEvent(QDropEvent* event)
{
    if (mDropListener == nullptr)
        return;
    if (AcceptableDraggedRow(event) < 0)
    {
        event->ignore();
        SetDropIndicatorIndex(-1);
        return;
    }
    event->accept();
    // The listener may rebuild the form and delete this list with it.
    const QPointer<cDragAndDropListboxWidget> self(this);
    mDropListener->DropReceived(this, event);
    if (self != nullptr)
        SetDropIndicatorIndex(-1);
}

void cDragAndDropListboxWidget::PaintListboxBox(QPaintEvent* event)
{
    cListboxWidget::PaintListboxBox(event);
    if (mDropIndicatorIndex == -1 || mDropMode != 0)
        return;
    cListboxBoxWidget* box = GetListboxBoxWidget();
    int y = GetItemHeight() * mDropIndicatorIndex - GetPixelsOffset() - 6;
    if (y < -6)
        y = -6;
    QPainter painter(box);
    painter.fillRect(QRect(QPoint(0, y), QPoint(box->width() - cListboxBoxWidget::GetScrollBarWidth() - 1, y + 7)),
                     QColor(255, 0, 0, 200));
}
