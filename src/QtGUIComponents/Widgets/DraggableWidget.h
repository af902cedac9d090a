#pragma once

#include <QRect>
#include <QWidget>

class cDropReceiver;

// The picture that follows the finger during a drag; made by the drag source, shown and
// deleted by the drag-and-drop framework.
class cDraggableWidget : public QWidget
{
    Q_OBJECT
public:
    explicit cDraggableWidget(QWidget* parent = nullptr);
    ~cDraggableWidget() override = default;

    virtual void ShowOverReceiver(cDropReceiver* receiver) = 0;
    virtual void ShowNoReceiver() = 0;
    // In the coordinates of the widget that hosts the drag; matched against the receivers.
    virtual QRect GetDropRect();
};
