#pragma once

#include "QtGUIComponents/Widgets/SingleTouchWidget.h"

#include <atomic>

class QGraphicsDropShadowEffect;
class cTextDisplay;

// The base of every widget that shows and edits one continuous value and that a hardware
// control of the console can take over. The position runs 0..1 (1 = end of travel). Drivers
// move the control from the syscall thread through SetPositionNoSignal and read its position
// and dragging flag on their tick; user changes go through SetPosition.
// External-control flags: bit 0, a hardware control may take the control over; bit 1, show
// the connected look while touched (only when bit 0 is clear).
class cUserControl : public cSingleTouchWidget
{
    Q_OBJECT
    Q_PROPERTY(int Position READ GetCurrentIntPosSquish WRITE SetCurrentIntPosSquish)
    Q_PROPERTY(bool ControlConnected READ IsConnectedToExternalControl)
    Q_PROPERTY(bool MousePressRedirect READ GetMousePressRedirect WRITE SetMousePressRedirect)
    Q_PROPERTY(bool MouseReleaseRedirect READ GetMouseReleaseRedirect WRITE SetMouseReleaseRedirect)
public:
    cUserControl(int externalControlFlags, QWidget* parent);
    ~cUserControl() override;

    void SetSquishName(QString name) override;

    // A change made by the user: implementations emit PositionChanged when the value changed.
    virtual void SetPosition(float position) = 0;
    // A value from a driver, possibly on another thread: implementations only store it and
    // repaint through Repaint, never touching the widget.
    virtual void SetPositionNoSignal(float position) = 0;
    virtual void SetInactive(bool inactive);
    virtual cTextDisplay* GetTextDisplay();
    virtual void UpdateConnectedGlow();

    // Read by the drivers' tick on the syscall thread.
    float GetPosition() const { return mPosition.load(std::memory_order_relaxed); }
    bool IsDragging() const { return mDragging.load(std::memory_order_relaxed); }
    bool IsConnectedToExternalControl() const { return mConnectedToExternalControl; }
    bool IsDisplayedAsConnected() const { return mDisplayedAsConnected; }
    bool IsExternalControlEnabled() const { return mExternalControlEnabled; }

    // Derived destructors call it first, while they are still whole.
    void EmitAboutToBeDeleted();
    // From any thread: queued to the GUI thread.
    void ThreadSafeShow();
    void ThreadSafeHide();

    void SetConnectOnlyToggle(bool connectOnly) { mConnectOnlyToggle = connectOnly; }
    void SetPressTogglesConnection(bool toggles) { mPressTogglesConnection = toggles; }
    void SetDraggable(bool draggable) { mDraggable = draggable; }
    // Blocking while connected asks for the disconnection.
    void SetConnectionBlocked(bool blocked);
    void SetGlowWhenConnected(bool glow);
    void SetDriverType(int type) { mDriverType = type; }

    // The position on the 0..255 scale of the GUI tests.
    int GetCurrentIntPosSquish() const;
    void SetCurrentIntPosSquish(int pos);
    bool GetMousePressRedirect() const { return mMousePressRedirect; }
    void SetMousePressRedirect(bool redirect) { mMousePressRedirect = redirect; }
    bool GetMouseReleaseRedirect() const { return mMouseReleaseRedirect; }
    void SetMouseReleaseRedirect(bool redirect) { mMouseReleaseRedirect = redirect; }

signals:
    void ToggleConnection();
    void ConnectionRequested();
    void DisconnectionRequested();
    void DisplayAsConnected(bool Active);
    void ConnectionChanged(bool ConnectedToExternalControl);
    void PositionChanged(float Position);
    void RequestShow();
    void RequestHide();
    void AboutToBeDeleted();
    void DraggingChanged(bool Dragging);

public slots:
    void ConnectedToExternalControl();
    void DisconnectedFromExternalControl();
    void SetDisplayAsConnectedToExternalControl(bool Connected);
    void DisplayAsConnectedToExternalControl();
    void DisplayAsDisconnectedFromExternalControl();
    void PublicToggleConnection();
    void PublicRequestConnection();
    void PublicRequestDisconnection();
    // Repaints from any thread.
    void Repaint();

protected:
    // A drag whose finger went without a TouchEnd is over: drivers must not report the
    // control touched for ever.
    void TouchTrackingEnded() override;

    // Written by the GUI thread or by a driver on the syscall thread, read by the other.
    std::atomic<float> mPosition{0.0f};
    std::atomic<bool> mDragging{false};

    bool mMousePressRedirect = false;
    bool mMouseReleaseRedirect = false;
    bool mConnectedToExternalControl = false;
    bool mDisplayedAsConnected = false;
    bool mConnectionBlocked = false;
    bool mConnectOnlyToggle = false;
    bool mPressTogglesConnection = false;
    bool mDraggable = false;
    bool mInactive = false;
    bool mExternalControlEnabled;
    bool mShowConnectedWhileTouched;
    // 0 continuous-controller delta, 1 continuous controller, 2 non-linear, 3 delayed delta.
    int mDriverType = 1;
    bool mGlowWhenConnected = false;
    QGraphicsDropShadowEffect* mGlowEffect = nullptr;

private:
    void DropConnectedLook();
};

// For widgets whose background became fully opaque: a bright green that shows only where the
// widget fails to paint, and no painting of what lies behind.
void SetOpaquePaintStyle(QWidget* widget);
