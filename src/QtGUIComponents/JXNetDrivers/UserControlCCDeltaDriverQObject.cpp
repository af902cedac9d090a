#include "QtGUIComponents/JXNetDrivers/UserControlCCDeltaDriverQObject.h"

#include "QtGUIComponents/Widgets/UserControl.h"

cUserControlCCDeltaDriverQObject::cUserControlCCDeltaDriverQObject(const cJXCCFormat* format, cUserControl* control,
    const char* name, UWORD minimum, UWORD maximum, bool levelType, cExternalControllerManagerBase* manager)
    : cJXCCValueInterpreterQObject(minimum, format, control)
    , cUserControlCCDeltaDriver(control, name, minimum, maximum, levelType, true)
{
    if (manager != nullptr && mAudioObject != nullptr)
        SetExternalControl(control, mAudioObject->GetObjectName(), manager, M_CONTINUOUS_CONTROLLER_DELTA, 0,
                           DELTA_CONTROL);
}

cUserControlCCDeltaDriverQObject::~cUserControlCCDeltaDriverQObject()
{
    // The net object goes first, while it can still call back into this object.
    DestroyAudioObject();
}

UWORD cUserControlCCDeltaDriverQObject::ReadValue()
{
    const UWORD value = PositionToValue();
    SetInterpretedValue(value);
    return value;
}

void cUserControlCCDeltaDriverQObject::WriteValue(UWORD value)
{
    MoveControlTo(value);
    SetInterpretedValue(value);
}
