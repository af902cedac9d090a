#include "QtGUIComponents/JXNetDrivers/UserControlCCDriver.h"

#include "QtGUIComponents/JXNetDrivers/UserControlPositionConversion.h"
#include "QtGUIComponents/Widgets/UserControl.h"

cUserControlCCDriver::cUserControlCCDriver(cUserControl* control, const char* name, UWORD minimum, UWORD maximum,
                                           bool levelType)
    : cContinuousControllerDriver(name, minimum, maximum, levelType, true)
    , mControl(control)
{
    if (mControl != nullptr && name != nullptr)
        mControl->SetSquishName(QString::fromLocal8Bit(name));
}

cUserControlCCDriver::~cUserControlCCDriver()
{
    DestroyAudioObject();
}

UBYTE cUserControlCCDriver::GetTouched()
{
    return mControl != nullptr && mControl->IsDragging() ? 1 : 0;
}

UWORD cUserControlCCDriver::PositionToValue() const
{
    const float position = mControl != nullptr ? mControl->GetPosition() : 0.0f;
    return UserControlPositionConversion::ValueOfPosition(position, mMinimum, mMaximum, mRange, mMinimumIsOff);
}

void cUserControlCCDriver::MoveControlTo(UWORD value)
{
    if (mControl != nullptr)
        mControl->SetPositionNoSignal(
            UserControlPositionConversion::PositionOfValue(value, mMinimum, mMaximum, mRange, mMinimumIsOff));
}

UWORD cUserControlCCDriver::GetValue()
{
    return PositionToValue();
}

void cUserControlCCDriver::SetValue(UWORD value)
{
    MoveControlTo(value);
}
