#pragma once

class cDragAndDropListboxWidget;
class QDropEvent;

// Takes the drops on a drag-and-drop list: it reads the dragged row from the event's data and
// makes the change.
class cDragAndDropListboxListener
{
public:
    virtual ~cDragAndDropListboxListener() = default;

    virtual void DropReceived(cDragAndDropListboxWidget* list, QDropEvent* event) = 0;
};
