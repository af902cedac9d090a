#pragma once

#include "JXNet/Core/LEDObjct.h"

#include <QMetaObject>
#include <atomic>

class cLEDWidgetBase;

// Shows an LED net object's state on an LED widget.
class cLEDWidgetDriver : public cLEDBaseDriver
{
public:
    // The widget is not owned; it takes the net object's name.
    cLEDWidgetDriver(cLEDWidgetBase* led, const char* name);
    ~cLEDWidgetDriver() override;

    // Syscall thread, whenever 4096 arrives.
    void SetLED(UBYTE state) override;
    virtual void SetLEDState(UBYTE state);

    // Links source to the LED's state, one way, with the current value at once.
    void Link(const char* sourcePath, UWORD sourceParameter, UBYTE remove);

private:
    // Cleared under the registry lock when the widget goes first, so a state arriving later
    // finds no widget rather than a freed one.
    std::atomic<cLEDWidgetBase*> mLED;
    QMetaObject::Connection mDeletionConnection;
};
