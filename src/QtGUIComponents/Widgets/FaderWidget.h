#pragma once

#include "QtGUIComponents/Widgets/UserControl.h"

#include <QPoint>
#include <QRect>

class cFaderImageData;
class QTouchEvent;

// The vertical touch fader: a cap sliding along a slot. The cap follows the finger or the
// mouse relatively (it never jumps to the touched point), Ctrl gives fine adjustment, and a
// hardware control can take the fader over. Its looks come from a skin (cFaderImageData).
class cFaderWidget : public cUserControl
{
    Q_OBJECT
public:
    cFaderWidget(int externalControlFlags, QWidget* parent);
    ~cFaderWidget() override;

    void TouchBegin(QPoint p) override;
    void TouchUpdate(QPoint p) override;
    void TouchEnd(QPoint p) override;
    void SetPosition(float position) override;
    // From any thread. Off the GUI thread the value is only stored; the cap follows it there.
    // Not-a-number is ignored; any other value is kept as it is, only the cap is held in its travel.
    void SetPositionNoSignal(float position) override;
    void SetInactive(bool inactive) override;
    // Follows the first finger that touched alone; of fingers arriving together, the last.
    bool HandleTouchEvent(QTouchEvent* event) override;

    // Skins call it to match their cap picture.
    void SetCapHeight(int height);
    int GetCapHeight() const { return mCapHeight; }
    void SetShowCapWhenDisabled(bool show) { mShowCapWhenDisabled = show; }
    // Takes ownership; nothing is redrawn until the next UpdatePixmaps.
    void SetFaderImageData(cFaderImageData* data);
    cFaderImageData* GetFaderImageData() const { return mImageData; }
    void RecalculateTravel();
    QRect GetCapRect() const;
    int GetTravel() const { return mTravel; }
    bool IsPressed() const { return mPressed; }
    bool IsInactive() const { return mInactive; }

signals:
    void RequestPixmapUpdate();

protected slots:
    void UpdatePixmaps();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Sets the cap from the stored control position; GUI thread.
    void PlaceCap();
    // Ends a press, from the left button's release or the followed finger's lift.
    void EndPress();

    cFaderImageData* mImageData = nullptr;
    QPoint mLastTouchPoint;
    QPoint mDragStartPointerPos;
    // From the cap's top edge to the press point.
    int mGrabOffset = 0;
    int mCapHeight = 0;
    // Widget height minus cap height.
    int mTravel = 0;
    bool mPressed = false;
    bool mShowCapWhenDisabled = false;
    // Pixels from the bottom: 0 at the bottom, mTravel at the top.
    int mCapPosition = 0;
    bool mTrackingTouch = false;
    // -2 matches no touch point.
    int mTrackedTouchId = -2;
};
