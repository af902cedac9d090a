#pragma once

#include "JXNet/Core/switch.h"

#include <QObject>
#include <atomic>

class cSwitchControl;

// Binds a switch control (a switch widget or a group of them) to a switch net object: states
// from the network are pushed into the control, and the object's tick reads the state the
// user chose. Without a control the driver keeps the state itself.
class cSwitchWidgetDriver : public QObject, public cSwitchBaseDriver
{
    Q_OBJECT
public:
    // The control (null for none) is not owned; it takes the net object's name.
    cSwitchWidgetDriver(const char* name, cSwitchControl* control, QObject* parent);
    cSwitchWidgetDriver(cSwitchControl* control, const char* name);
    ~cSwitchWidgetDriver() override;

    // Syscall thread: read on every tick.
    UBYTE GetState() override;
    // Syscall thread, when 4096 arrives: Pressed every time, StateChanged when it changed.
    void SetState(UBYTE state) override;
    // No signal.
    virtual void SetStateSilently(UBYTE state);

signals:
    void Pressed(UBYTE Pressed);
    void StateChanged(UBYTE Value);

private:
    cSwitchControl* mSwitchControl;
    // The state when there is no control.
    std::atomic<UBYTE> mState{0};
};
