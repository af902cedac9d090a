#pragma once

#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <QList>
#include <QPoint>

// The base of every widget that reacts to a finger. It follows exactly one touch point at a
// time and hands it to TouchBegin, TouchUpdate and TouchEnd in widget coordinates; other
// fingers are ignored until they lift. Mouse events the system made from touches are dropped
// so that one touch is not seen twice; real mouse events pass unchanged.
class cSingleTouchWidget : public cSquishableWidget
{
    Q_OBJECT
public:
    explicit cSingleTouchWidget(QWidget* parent);
    ~cSingleTouchWidget() override = default;

    virtual void TouchBegin(QPoint position) = 0;
    virtual void TouchUpdate(QPoint position) = 0;
    virtual void TouchEnd(QPoint position) = 0;

protected:
    bool event(QEvent* event) override;
    // Picks the followed point of an enabled widget's touch event and hands it on through
    // DeliverTouch. Widgets that choose their point differently override it.
    virtual bool HandleTouchEvent(class QTouchEvent* event);
    // Calls the hook of the event's type with the followed point's position.
    bool DeliverTouch(class QTouchEvent* event, QPoint position);
    // For a touch event that lists no followed point. When the followed finger lifted before
    // the others, the last lift still ends the press, at the last position handed on, so a
    // widget is not left pressed with no finger on it.
    bool DeliverUnfollowedTouch(class QTouchEvent* event);

    // The followed finger is gone without a TouchEnd (a cancel, or it left the event while
    // other fingers stay): widgets drop state that only a TouchEnd would clear.
    virtual void TouchTrackingEnded() {}

    // Widgets that want the mouse events made from touches clear it in their constructors.
    bool mFilterSynthesizedMouseEvents = true;

private:
    bool mTrackingTouch = false;
    // -2 matches no real touch point.
    int mTrackedTouchId = -2;
    QList<int> mIgnoredTouchIds;
    // A TouchBegin was handed on and its TouchEnd not yet.
    bool mTouchPressed = false;
    QPoint mLastTouchPosition;
};
