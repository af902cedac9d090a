#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include "QtGUIComponents/Widgets/DraggableWidget.h"

class cDragSource;
class cDropReceiver;
class cReceiverLayoutListener;
class QLayout;
class QWidget;

// Picking up a tile on the touch screen and dropping it on a target, without Qt's own drag
// and drop. A form sets the layered layout that shows the floating picture (on layer 14),
// registers its sources by installing the framework as their event filter, and adds its
// receivers. The framework follows one drag at a time. All rectangles and points of the hit
// tests are in the coordinates of the layout's parent widget. GUI thread only.
class cDragAndDropFramework : public QObject
{
    Q_OBJECT
public:
    explicit cDragAndDropFramework(QObject* parent);
    ~cDragAndDropFramework() override;

    // Call before adding receivers: the receiver area is only kept while a layout is set.
    void SetReceiverLayout(QLayout* layout);
    void InstallEventFilterOn(QObject* source);
    void RemoveEventFilterFrom(QObject* source);
    // A receiver added twice is listed twice.
    void AddDropReceiver(cDropReceiver* receiver);
    void RemoveDropReceiver(cDropReceiver* receiver);
    void ClearDropReceivers();
    void ScheduleReceiverGeometryUpdate();

    bool IsDragging() const { return mDragWidget != nullptr; }
    cDraggableWidget* GetDragWidget() const { return mDragWidget; }
    cDragSource* GetDragSource() const { return mDragSource; }
    cDropReceiver* GetCurrentReceiver() const { return mCurrentReceiver; }
    const QList<cDropReceiver*>& GetReceivers() const { return mReceivers; }
    QRect GetReceiverArea() const { return mReceiverArea; }
    QPoint GetPressPoint() const { return mPressPoint; }
    bool IsGeometryUpdatePending() const { return mGeometryUpdatePending; }
    QRect GetReceiverRect(QWidget* widget) const;

    // Receivers under the touch point are tried before overlap areas.
    bool mHitTestByTouchPoint = true;
    // Emit the three source signals.
    bool mEmitSourceSignals = false;

signals:
    void DragSourceMousePressed(cDragSource* DragSource);
    void DragSourceMouseReleased(cDragSource* DragSource);
    void DragSourceMouseDragging(cDragSource* DragSource);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    Q_INVOKABLE void UpdateReceiverGeometry();

    bool HandleMove(cDragSource* source, QPointF globalPos, bool exactDistance);
    void StartDrag(cDragSource* source, QPoint globalPos);
    void UpdateHover(QPoint globalPos);
    void ApplyHover();
    void Drop();
    // Ends the drag in progress as a drop on no receiver; the source is told unless it is gone.
    void CancelDrag(bool tellSource);
    QWidget* HostWidget() const;
    void ReceiverWidgetDestroyed(QObject* widget);
    void SourceDestroyed(QObject* source);

    cReceiverLayoutListener* mListener;
    QList<cDropReceiver*> mReceivers;
    // The widget each receiver named when added, so that its destruction can be followed.
    QHash<cDropReceiver*, QWidget*> mReceiverWidgets;
    // Guarded: the host widget may take the picture with it.
    QPointer<cDraggableWidget> mDragWidget;
    cDragSource* mDragSource = nullptr;
    QPoint mDragOffset;
    QPoint mPressPoint;
    QRect mReceiverArea;
    bool mGeometryUpdatePending = false;
    bool mOverReceiverArea = false;
    cDropReceiver* mCurrentReceiver = nullptr;
    QPointer<QLayout> mReceiverLayout;
};
