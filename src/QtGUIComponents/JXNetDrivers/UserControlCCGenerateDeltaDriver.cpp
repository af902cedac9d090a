#include "QtGUIComponents/JXNetDrivers/UserControlCCGenerateDeltaDriver.h"

#include "QtGUIComponents/JXNetDrivers/UserControlPositionConversion.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <cmath>

cUserControlCCGenerateDeltaDriver::cUserControlCCGenerateDeltaDriver(cUserControl* control, const char* name,
                                                                     UWORD minimum, UWORD maximum, bool levelType)
    : cContinuousControllerWithDeltaDriver(name, minimum, maximum, levelType, true)
    , mControl(control)
{
    if (mControl != nullptr && name != nullptr)
        mControl->SetSquishName(QString::fromLocal8Bit(name));
}

cUserControlCCGenerateDeltaDriver::~cUserControlCCGenerateDeltaDriver()
{
    DestroyAudioObject();
}

UBYTE cUserControlCCGenerateDeltaDriver::GetTouched()
{
    return mControl != nullptr && mControl->IsDragging() ? 1 : 0;
}

UWORD cUserControlCCGenerateDeltaDriver::GetValue()
{
    const float position = mControl != nullptr ? mControl->GetPosition() : 0.0f;
    return UserControlPositionConversion::ValueOfPosition(position, mMinimum, mMaximum, mRange, mMinimumIsOff);
}

void cUserControlCCGenerateDeltaDriver::SetValue(UWORD value)
{
    if (mControl != nullptr)
        mControl->SetPositionNoSignal(
            UserControlPositionConversion::PositionOfValue(value, mMinimum, mMaximum, mRange, mMinimumIsOff));
}

SWORD cUserControlCCGenerateDeltaDriver::GetDelta()
{
    const float position = mControl != nullptr ? mControl->GetPosition() : 0.0f;
    const SWORD p = static_cast<SWORD>(std::floor(static_cast<double>(position) * 256.0 + 0.5));
    const SWORD delta = static_cast<SWORD>(p - mLastPosition);
    mLastPosition = p;
    return delta;
}
