#pragma once

#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <QPoint>
#include <QRect>
#include <QString>

class cDraggableWidget;
class cDropReceiver;

// A widget the user can pick up and drag to a drop receiver. It is registered by installing a
// drag-and-drop framework as its event filter; the framework then asks it for the floating
// picture and tells it where the drag is and how it ended.
class cDragSource : public cSquishableWidget
{
    Q_OBJECT
public:
    explicit cDragSource(QWidget* parent);
    ~cDragSource() override = default;

    // The picture that follows the finger; null means no drag this time.
    virtual cDraggableWidget* CreateDragWidget(QPoint globalPos) = 0;
    // City-block distance in pixels that a movement must exceed to start a drag.
    virtual int GetDragThreshold();
    // What the source carries, for the forms that use it.
    virtual QString GetDragText();
    virtual QRect GetDragRect();
    virtual void ReceiverHovered(cDropReceiver* receiver);
    virtual void NoReceiverHovered();
    // At the end of every drag; null when it ended over no receiver.
    virtual void Dropped(cDropReceiver* receiver);
    // False leaves all of the source's events to the source itself.
    virtual bool IsDragEnabled();
};
