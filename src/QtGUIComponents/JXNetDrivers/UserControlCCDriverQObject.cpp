#include "QtGUIComponents/JXNetDrivers/UserControlCCDriverQObject.h"

#include "QtGUIComponents/Widgets/UserControl.h"

cUserControlCCDriverQObject::cUserControlCCDriverQObject(const cJXCCFormat* format, cUserControl* control,
    const char* name, UWORD minimum, UWORD maximum, bool levelType, cExternalControllerManagerBase* manager)
    : cJXCCValueInterpreterQObject(minimum, format, control)
    , cUserControlCCDriver(control, name, minimum, maximum, levelType)
{
    if (manager != nullptr && mAudioObject != nullptr)
        SetExternalControl(control, mAudioObject->GetObjectName(), manager, M_CONTINUOUS_CONTROLLER_VALUE,
                           M_CONTINUOUS_CONTROLLER_RANGE, CONTINUOUS_CONTROL);
}

cUserControlCCDriverQObject::~cUserControlCCDriverQObject()
{
    // The net object goes first, while it can still call back into this object.
    DestroyAudioObject();
}

UWORD cUserControlCCDriverQObject::ReadValue()
{
    const UWORD value = PositionToValue();
    SetInterpretedValue(value);
    return value;
}

void cUserControlCCDriverQObject::WriteValue(UWORD value)
{
    MoveControlTo(value);
    SetInterpretedValue(value);
}
