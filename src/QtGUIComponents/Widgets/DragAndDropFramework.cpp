#include "QtGUIComponents/Widgets/DragAndDropFramework.h"

#include "QtGUIComponents/Widgets/DragSource.h"
#include "QtGUIComponents/Widgets/DropReceiver.h"
#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"
#include "QtGUIComponents/Widgets/ReceiverLayoutListener.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QLayout>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>
#include <cmath>

namespace
{
bool IsMouseEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

QPointF FirstTouchScreenPos(QEvent* event)
{
    const QTouchEvent* touch = static_cast<QTouchEvent*>(event);
    if (touch->touchPoints().isEmpty())
        return QPointF();
    return touch->touchPoints().first().screenPos();
}
} // namespace

cDragAndDropFramework::cDragAndDropFramework(QObject* parent)
    : QObject(parent), mListener(new cReceiverLayoutListener(this))
{
    // The source signals may be connected queued and watched by name.
    qRegisterMetaType<cDragSource*>();
}

cDragAndDropFramework::~cDragAndDropFramework()
{
    // A drag cut short by the form going away leaves no picture behind.
    if (mDragWidget != nullptr)
    {
        if (cLayeredWidgetLayout* layout = qobject_cast<cLayeredWidgetLayout*>(mReceiverLayout.data()))
            layout->RemoveWidget(mDragWidget);
        delete mDragWidget.data();
    }
}

void cDragAndDropFramework::SetReceiverLayout(QLayout* layout)
{
    mReceiverLayout = layout;
    if (layout != nullptr && layout->parentWidget() != nullptr)
        layout->parentWidget()->installEventFilter(mListener);
}

void cDragAndDropFramework::InstallEventFilterOn(QObject* source)
{
    if (source == nullptr)
        return;
    source->installEventFilter(this);
    connect(source, &QObject::destroyed, this, &cDragAndDropFramework::SourceDestroyed, Qt::UniqueConnection);
}

void cDragAndDropFramework::RemoveEventFilterFrom(QObject* source)
{
    if (source == nullptr)
        return;
    source->removeEventFilter(this);
    disconnect(source, &QObject::destroyed, this, &cDragAndDropFramework::SourceDestroyed);
}

QWidget* cDragAndDropFramework::HostWidget() const
{
    return mReceiverLayout != nullptr ? mReceiverLayout->parentWidget() : nullptr;
}

QRect cDragAndDropFramework::GetReceiverRect(QWidget* widget) const
{
    if (widget == nullptr)
        return QRect();
    QWidget* host = HostWidget();
    if (host == nullptr)
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    // mapTo needs the host among the widget's ancestors; any other widget goes through the screen.
    const QPoint topLeft = host == widget || host->isAncestorOf(widget)
                               ? widget->mapTo(host, QPoint(0, 0))
                               : host->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0)));
    return QRect(topLeft, widget->size());
}

void cDragAndDropFramework::AddDropReceiver(cDropReceiver* receiver)
{
    if (receiver == nullptr)
        return;
    QWidget* widget = receiver->GetReceiverWidget();
    if (mReceiverLayout != nullptr)
    {
        const QRect rect = GetReceiverRect(widget);
        mReceiverArea = mReceivers.isEmpty() ? rect : mReceiverArea.united(rect);
    }
    mReceivers.append(receiver);
    if (widget != nullptr)
    {
        mReceiverWidgets.insert(receiver, widget);
        widget->installEventFilter(mListener);
        connect(widget, &QObject::destroyed, this, &cDragAndDropFramework::ReceiverWidgetDestroyed,
                Qt::UniqueConnection);
    }
}

void cDragAndDropFramework::RemoveDropReceiver(cDropReceiver* receiver)
{
    mReceivers.removeAll(receiver);
    mReceiverWidgets.remove(receiver);
    // A receiver taken away during a drag is not the one the release drops on.
    if (receiver != nullptr && receiver == mCurrentReceiver)
    {
        mCurrentReceiver = nullptr;
        receiver->DragLeave();
    }
    ScheduleReceiverGeometryUpdate();
}

void cDragAndDropFramework::ClearDropReceivers()
{
    cDropReceiver* current = mCurrentReceiver;
    mReceivers.clear();
    mReceiverWidgets.clear();
    mReceiverArea = QRect();
    mCurrentReceiver = nullptr;
    if (current != nullptr)
        current->DragLeave();
}

void cDragAndDropFramework::ReceiverWidgetDestroyed(QObject* widget)
{
    bool removed = false;
    for (auto it = mReceiverWidgets.begin(); it != mReceiverWidgets.end();)
    {
        if (it.value() == widget)
        {
            // The receiver is going away: it is forgotten, never called again.
            mReceivers.removeAll(it.key());
            if (mCurrentReceiver == it.key())
                mCurrentReceiver = nullptr;
            it = mReceiverWidgets.erase(it);
            removed = true;
        }
        else
        {
            ++it;
        }
    }
    if (removed)
        ScheduleReceiverGeometryUpdate();
}

void cDragAndDropFramework::SourceDestroyed(QObject* source)
{
    // Compared as pointers only: the source's own part is already gone.
    if (mDragWidget != nullptr && static_cast<QObject*>(mDragSource) == source)
        CancelDrag(false);
    else if (mDragWidget == nullptr && static_cast<QObject*>(mDragSource) == source)
        mDragSource = nullptr;
}

void cDragAndDropFramework::ScheduleReceiverGeometryUpdate()
{
    mGeometryUpdatePending = true;
    QMetaObject::invokeMethod(this, "UpdateReceiverGeometry", Qt::QueuedConnection);
}

void cDragAndDropFramework::UpdateReceiverGeometry()
{
    if (mReceiverLayout == nullptr || !mGeometryUpdatePending)
        return;
    if (mReceivers.isEmpty())
        return;
    QRect area = GetReceiverRect(mReceivers.first()->GetReceiverWidget());
    for (int i = 1; i < mReceivers.size(); ++i)
        area = area.united(GetReceiverRect(mReceivers.at(i)->GetReceiverWidget()));
    mReceiverArea = area;
    mGeometryUpdatePending = false;
}

bool cDragAndDropFramework::eventFilter(QObject* object, QEvent* event)
{
    cDragSource* source = qobject_cast<cDragSource*>(object);
    if (source == nullptr)
        return false;
    const QEvent::Type type = event->type();

    // A cancelled touch or a source that disappears ends the drag over no receiver: no later
    // release would come to end it.
    if (mDragWidget != nullptr)
    {
        if (type == QEvent::TouchCancel)
        {
            CancelDrag(true);
            return false;
        }
        if (type == QEvent::Hide && source == mDragSource)
        {
            CancelDrag(true);
            return false;
        }
    }

    if (!source->IsDragEnabled())
        return false;

    if (IsMouseEvent(type) && static_cast<QMouseEvent*>(event)->source() == Qt::MouseEventSynthesizedBySystem)
    {
        // The touch events of the same gesture are handled instead.
        event->accept();
        return true;
    }

    switch (type)
    {
    case QEvent::MouseButtonPress:
        mPressPoint = static_cast<QMouseEvent*>(event)->screenPos().toPoint();
        if (mEmitSourceSignals)
            emit DragSourceMousePressed(source);
        return false;
    case QEvent::TouchBegin:
        mPressPoint = FirstTouchScreenPos(event).toPoint();
        if (mEmitSourceSignals)
            emit DragSourceMousePressed(source);
        return true;
    case QEvent::MouseMove:
        return HandleMove(source, static_cast<QMouseEvent*>(event)->screenPos(), false);
    case QEvent::TouchUpdate:
        return HandleMove(source, FirstTouchScreenPos(event), true);
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
        if (mDragWidget != nullptr)
        {
            Drop();
            return true;
        }
        if (mEmitSourceSignals)
        {
            emit DragSourceMouseReleased(source);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool cDragAndDropFramework::HandleMove(cDragSource* source, QPointF globalPos, bool exactDistance)
{
    const QPoint rounded = globalPos.toPoint();
    if (mDragWidget != nullptr)
    {
        mDragWidget->move(rounded + mDragOffset);
        UpdateHover(rounded);
        return true;
    }
    const double distance = exactDistance
                                ? std::abs(globalPos.x() - mPressPoint.x()) + std::abs(globalPos.y() - mPressPoint.y())
                                : std::abs(rounded.x() - mPressPoint.x()) + std::abs(rounded.y() - mPressPoint.y());
    if (source->GetDragThreshold() >= distance)
        return false;
    StartDrag(source, rounded);
    UpdateHover(rounded);
    if (mEmitSourceSignals)
        emit DragSourceMouseDragging(source);
    return true;
}

void cDragAndDropFramework::StartDrag(cDragSource* source, QPoint globalPos)
{
    mDragSource = source;
    cDraggableWidget* dragWidget = source->CreateDragWidget(globalPos);
    if (dragWidget == nullptr)
    {
        mDragSource = nullptr;
        return;
    }
    mDragWidget = dragWidget;
    dragWidget->installEventFilter(this);

    QWidget* host = HostWidget();
    const QPoint sourceOrigin = host == nullptr ? source->mapToGlobal(QPoint(0, 0))
                                                : GetReceiverRect(source).topLeft();
    QRect rect = dragWidget->geometry().translated(sourceOrigin);
    // Touched low in a tall source, the picture goes beside and below the finger so it stays in sight.
    if (rect.height() < source->mapFromGlobal(globalPos).y())
        rect.translate(-source->width(), static_cast<int>(rect.height() - 8.0 * GetScreenScalingFactor()));

    if (cLayeredWidgetLayout* layout = qobject_cast<cLayeredWidgetLayout*>(mReceiverLayout.data()))
    {
        sLayeredWidgetDetail detail;
        detail.mWidget = dragWidget;
        detail.mRect = rect;
        detail.mLayer = UI_LAYER_14;
        detail.mBlocking = false;
        layout->AddLayerWidget(detail);
    }
    else
    {
        dragWidget->setGeometry(rect);
    }
    mDragOffset = rect.topLeft() - globalPos;
}

void cDragAndDropFramework::UpdateHover(QPoint globalPos)
{
    if (mDragWidget == nullptr)
        return;
    mCurrentReceiver = nullptr;
    const QRect dropRect = mDragWidget->GetDropRect();
    if (!dropRect.intersects(mReceiverArea))
    {
        if (mOverReceiverArea)
        {
            mOverReceiverArea = false;
            ApplyHover();
        }
        return;
    }
    mOverReceiverArea = true;
    QWidget* host = HostWidget();
    const QPoint p = host != nullptr ? host->mapFromGlobal(globalPos) : globalPos;

    QList<cDropReceiver*> hits;
    if (mHitTestByTouchPoint)
    {
        for (cDropReceiver* receiver : mReceivers)
        {
            QWidget* widget = receiver->GetReceiverWidget();
            if (widget != nullptr && widget->testAttribute(Qt::WA_WState_Visible) &&
                GetReceiverRect(widget).contains(p) && receiver->AcceptsSource(mDragSource))
                hits.append(receiver);
        }
        if (hits.size() == 1)
        {
            mCurrentReceiver = hits.first();
            ApplyHover();
            return;
        }
    }

    const QList<cDropReceiver*>& candidates = hits.size() >= 2 ? hits : mReceivers;
    qint64 bestArea = 0;
    int bestX = 1000000;
    for (cDropReceiver* receiver : candidates)
    {
        QWidget* widget = receiver->GetReceiverWidget();
        if (widget == nullptr || !widget->testAttribute(Qt::WA_WState_Visible))
            continue;
        const QRect overlap = GetReceiverRect(widget).intersected(dropRect);
        const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        const int x = widget->mapToGlobal(QPoint(0, 0)).x();
        if (area > bestArea && receiver->AcceptsSource(mDragSource))
        {
            mCurrentReceiver = receiver;
            bestArea = area;
            bestX = x;
        }
        else if (area == bestArea && area > 0 && x < bestX && receiver->AcceptsSource(mDragSource))
        {
            mCurrentReceiver = receiver;
            bestX = x;
        }
    }
    ApplyHover();
}

void cDragAndDropFramework::ApplyHover()
{
    const QList<cDropReceiver*> receivers = mReceivers;
    for (cDropReceiver* receiver : receivers)
        if (receiver != mCurrentReceiver)
            receiver->DragLeave();
    if (mDragWidget == nullptr)
        return;
    if (mCurrentReceiver != nullptr)
    {
        cDropReceiver* receiver = mCurrentReceiver;
        mDragWidget->ShowOverReceiver(receiver);
        if (mDragSource != nullptr)
            mDragSource->ReceiverHovered(receiver);
        receiver->DragEnter(mDragSource);
    }
    else
    {
        mDragWidget->ShowNoReceiver();
        if (mDragSource != nullptr)
            mDragSource->NoReceiverHovered();
    }
}

void cDragAndDropFramework::Drop()
{
    QPointer<cDragSource> source = mDragSource;
    cDropReceiver* receiver = mCurrentReceiver;
    // Only a receiver still listed and shown takes the drop.
    if (receiver != nullptr)
    {
        QWidget* widget = mReceivers.contains(receiver) ? receiver->GetReceiverWidget() : nullptr;
        if (widget == nullptr || !widget->testAttribute(Qt::WA_WState_Visible))
            receiver = nullptr;
    }
    if (receiver != nullptr && source != nullptr)
    {
        receiver->DropAction(source);
        if (source != nullptr)
            source->Dropped(receiver);
    }
    else if (source != nullptr)
    {
        source->Dropped(nullptr);
    }
    const QList<cDropReceiver*> receivers = mReceivers;
    for (cDropReceiver* each : receivers)
        if (mReceivers.contains(each))
            each->DragLeave();

    if (mDragWidget != nullptr)
    {
        if (cLayeredWidgetLayout* layout = qobject_cast<cLayeredWidgetLayout*>(mReceiverLayout.data()))
            layout->RemoveWidget(mDragWidget);
        else
            mDragWidget->hide();
        mDragWidget->removeEventFilter(this);
        mDragWidget->deleteLater();
    }
    mDragWidget = nullptr;
    mDragSource = nullptr;
    mCurrentReceiver = nullptr;
}

void cDragAndDropFramework::CancelDrag(bool tellSource)
{
    mCurrentReceiver = nullptr;
    if (!tellSource)
        mDragSource = nullptr;
    Drop();
}
