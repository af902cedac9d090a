#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QList>
#include <QMutex>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <atomic>

class cDeltaChangeListener;
struct sRotaryImages;

// An endless rotary encoder: a knob whose pointer turns without end stops. It reports
// movement, not a value: each turn moves the pointer by steps x the set's step angle, emits the
// new angle and hands the raw step count to every delta listener. A hardware encoder may take
// it over through the same connection signals and slots as the user controls; its driver may
// call Turn from its own thread.
class cInfiniteRotaryWidget : public QWidget
{
    Q_OBJECT
public:
    // Bit 0 of the flags: the widget may be taken over by an external control.
    cInfiniteRotaryWidget(UBYTE externalControlFlags, QWidget* parent);
    // images is not owned and must outlive the widget.
    cInfiniteRotaryWidget(sRotaryImages* images, UBYTE externalControlFlags, bool fixSize, QWidget* parent);
    ~cInfiniteRotaryWidget() override;

    void SetRotaryImages(sRotaryImages* images, bool fixSize);
    void FixSize(int w, int h);
    // From any thread. Without an image set there is no step angle: the angle stays, the
    // listeners are still told.
    void Turn(SWORD steps);
    void AddDeltaChangeListener(cDeltaChangeListener* listener);
    void RemoveDeltaChangeListener(cDeltaChangeListener* listener);
    int GetAngle() const { return mAngle.load(); }
    // The step count of the last mouse move, cleared by the call.
    UWORD TakeLastDelta();
    void SetDragDisabled(bool disabled) { mDragDisabled = disabled; }
    bool IsDragDisabled() const { return mDragDisabled; }
    void SetConnectionBlocked(bool blocked);
    void PublicToggleConnection();
    void PublicRequestConnection();
    void PublicRequestDisconnection();

    bool IsConnected() const { return mConnected.load(); }
    bool IsDragging() const { return mDragging; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void RequestPixmapUpdate();
    void ToggleConnection();
    void ConnectionRequested();
    void DisconnectionRequested();
    void ConnectionChanged(bool ConnectedToExternalControl);
    void PositionChanged(float Position);

public slots:
    void ConnectedToExternalControl();
    void DisconnectedFromExternalControl();

private slots:
    void CreateRotary();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Init(UBYTE externalControlFlags);
    void CalculatePointerGeometry();
    void CreateRotaryPixmaps();
    void RotatePointer();
    void PaintRotary();
    bool MayConnect() const { return mExternalControl && !mConnectionBlocked.load(); }

    // 0 normal base, 1 base while connected, 2 overlay while disabled; GUI thread only.
    QPixmap* mBasePixmaps = nullptr;
    std::atomic<UWORD> mLastDragDelta{0};
    sRotaryImages* mImages = nullptr;
    // Degrees 0..359. Turned from the driver's thread as well as from drags.
    std::atomic<int> mAngle{0};
    QPixmap mPointerPixmap;
    // Cleared by any thread that turns; the rotated pointer itself belongs to the GUI thread.
    std::atomic<bool> mRotatedPointerValid{false};
    QPixmap mRotatedPointer;
    QList<cDeltaChangeListener*> mListeners;
    QMutex mListenerMutex;
    bool mDragging = false;
    std::atomic<bool> mConnected{false};
    std::atomic<bool> mConnectionBlocked{false};
    bool mDragDisabled = false;
    bool mExternalControl = false;
    QPoint mLastMousePoint;
    QPoint mPressPointerPosition;
    float mPointerRadius = 0;
    float mPointerDiameter = 0;
    float mPointerTop = 0;
    float mPointerLeft = 0;
};
