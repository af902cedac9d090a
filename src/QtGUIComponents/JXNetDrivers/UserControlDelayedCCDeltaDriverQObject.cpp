#include "QtGUIComponents/JXNetDrivers/UserControlDelayedCCDeltaDriverQObject.h"

#include "QtGUIComponents/JXNetDrivers/DelayedContinuousControllerWithDelta.h"
#include "QtGUIComponents/Widgets/UserControl.h"

cUserControlDelayedCCDeltaDriverQObject::cUserControlDelayedCCDeltaDriverQObject(
    const cJXCCFormat* format, cUserControl* control, const char* name, UWORD minimum, UWORD maximum,
    bool levelType, cExternalControllerManagerBase* manager)
    : cJXCCValueInterpreterQObject(minimum, format, control)
    , cUserControlCCDeltaDriver(control, name, minimum, maximum, levelType, false)
{
    // Its own controller, which holds new values back until the control rests.
    if (name != nullptr)
        mAudioObject = new cDelayedContinuousControllerWithDelta(name, this, 5);
    if (manager != nullptr && mAudioObject != nullptr)
        SetExternalControl(control, mAudioObject->GetObjectName(), manager, M_CONTINUOUS_CONTROLLER_DELTA, 0,
                           DELTA_CONTROL);
}

cUserControlDelayedCCDeltaDriverQObject::~cUserControlDelayedCCDeltaDriverQObject()
{
    // The net object goes first, while it can still call back into this object.
    DestroyAudioObject();
}

UWORD cUserControlDelayedCCDeltaDriverQObject::ReadValue()
{
    const UWORD value = PositionToValue();
    SetInterpretedValue(value);
    return value;
}

void cUserControlDelayedCCDeltaDriverQObject::WriteValue(UWORD value)
{
    MoveControlTo(value);
    SetInterpretedValue(value);
}
