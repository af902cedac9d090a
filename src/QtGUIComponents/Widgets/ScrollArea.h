#pragma once

#include <QList>
#include <QPoint>
#include <QScrollArea>

class QTouchEvent;

// A scroll area dragged by its content, one to one and without inertia, by one finger or the
// mouse. Of several fingers it follows the first; the others are ignored until they lift.
// GUI thread only.
class cScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit cScrollArea(QWidget* parent);
    ~cScrollArea() override = default;

    void BeginDrag(QPoint point);
    // One drag step to point; starts a drag there when none is under way.
    void DragTo(QPoint point);
    void EndDrag();
    bool HandleTouchEvent(QTouchEvent* event);

    bool IsPressed() const { return mPressed; }
    bool HasMoved() const { return mMoved; }

    bool event(QEvent* event) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint mLastDragPoint;
    bool mMoved = false;
    bool mPressed = false;
    bool mTouchActive = false;
    int mTrackedTouchId = -2;
    QList<int> mIgnoredTouchIds;
};
