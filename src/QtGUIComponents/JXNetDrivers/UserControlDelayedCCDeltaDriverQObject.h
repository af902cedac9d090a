#pragma once

#include "QtGUIComponents/JXNetDrivers/JXCCValueInterpreterQObject.h"
#include "QtGUIComponents/JXNetDrivers/UserControlCCDeltaDriver.h"

class cJXCCFormat;
class cUserControl;

// As the delta driver object, but a new value leaves only once the control has rested: for
// parameters whose every change is costly downstream.
class cUserControlDelayedCCDeltaDriverQObject : public cJXCCValueInterpreterQObject, public cUserControlCCDeltaDriver
{
    Q_OBJECT
public:
    // The format and the manager (null when the control is never offered to the screen's
    // encoder) are not owned.
    cUserControlDelayedCCDeltaDriverQObject(const cJXCCFormat* format, cUserControl* control, const char* name,
        UWORD minimum, UWORD maximum, bool levelType, cExternalControllerManagerBase* manager);
    ~cUserControlDelayedCCDeltaDriverQObject() override;

    // Syscall thread: the control's value, handed to the text as well.
    virtual UWORD ReadValue();
    // Syscall thread: moves the control without a signal and hands the value to the text.
    virtual void WriteValue(UWORD value);

    UWORD GetValue() override { return ReadValue(); }
    void SetValue(UWORD value) override { WriteValue(value); }
};
