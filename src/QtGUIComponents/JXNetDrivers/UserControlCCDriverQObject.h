#pragma once

#include "QtGUIComponents/JXNetDrivers/JXCCValueInterpreterQObject.h"
#include "QtGUIComponents/JXNetDrivers/UserControlCCDriver.h"

class cJXCCFormat;
class cUserControl;

// A user control on the network with a plain continuous controller, and its value text.
class cUserControlCCDriverQObject : public cJXCCValueInterpreterQObject, public cUserControlCCDriver
{
    Q_OBJECT
public:
    // The format and the manager (null when the control is never offered to the screen's
    // encoder) are not owned.
    cUserControlCCDriverQObject(const cJXCCFormat* format, cUserControl* control, const char* name,
        UWORD minimum, UWORD maximum, bool levelType, cExternalControllerManagerBase* manager);
    ~cUserControlCCDriverQObject() override;

    // Syscall thread: the control's value, handed to the text as well.
    virtual UWORD ReadValue();
    // Syscall thread: moves the control without a signal and hands the value to the text.
    virtual void WriteValue(UWORD value);

    UWORD GetValue() override { return ReadValue(); }
    void SetValue(UWORD value) override { WriteValue(value); }
};
