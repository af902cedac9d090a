#pragma once

#include <QRect>

class cDragSource;
class QWidget;

// A target of the drag-and-drop framework, mixed into a widget as a second base.
class cDropReceiver
{
public:
    virtual ~cDropReceiver() = default;

    // The widget whose rectangle, visibility and screen position the hit tests use.
    virtual QWidget* GetReceiverWidget() = 0;
    virtual void DropAction(cDragSource* source) = 0;
    // This receiver is the hovered one; repeated on every hover update.
    virtual void DragEnter(cDragSource* source) = 0;
    // This receiver is not (or no longer) the hovered one; repeated on every hover update.
    virtual void DragLeave() = 0;
    // For the forms that use it.
    virtual void ReceiverChanged();
    virtual QRect GetReceiverRect();
    // A receiver that refuses the source is never hovered or dropped on.
    virtual bool AcceptsSource(cDragSource* source);
};
