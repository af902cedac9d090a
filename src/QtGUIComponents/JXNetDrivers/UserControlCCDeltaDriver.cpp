#include "QtGUIComponents/JXNetDrivers/UserControlCCDeltaDriver.h"

#include "QtGUIComponents/JXNetDrivers/UserControlPositionConversion.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

cUserControlCCDeltaDriver::cUserControlCCDeltaDriver(cUserControl* control, const char* name, UWORD minimum,
                                                     UWORD maximum, bool levelType, bool createObject)
    : cContinuousControllerWithDeltaDriver(name, minimum, maximum, levelType, createObject)
    , mControl(control)
{
    if (mControl != nullptr && name != nullptr)
        mControl->SetSquishName(QString::fromLocal8Bit(name));
}

cUserControlCCDeltaDriver::~cUserControlCCDeltaDriver()
{
    DestroyAudioObject();
}

UBYTE cUserControlCCDeltaDriver::GetTouched()
{
    return mControl != nullptr && mControl->IsDragging() ? 1 : 0;
}

UWORD cUserControlCCDeltaDriver::PositionToValue() const
{
    const float position = mControl != nullptr ? mControl->GetPosition() : 0.0f;
    return UserControlPositionConversion::ValueOfPosition(position, mMinimum, mMaximum, mRange, mMinimumIsOff);
}

void cUserControlCCDeltaDriver::MoveControlTo(UWORD value)
{
    if (mControl != nullptr)
        mControl->SetPositionNoSignal(
            UserControlPositionConversion::PositionOfValue(value, mMinimum, mMaximum, mRange, mMinimumIsOff));
}

UWORD cUserControlCCDeltaDriver::GetValue()
{
    return PositionToValue();
}

void cUserControlCCDeltaDriver::SetValue(UWORD value)
{
    MoveControlTo(value);
}

void cUserControlCCDeltaDriver::StepValue(SWORD direction, int steps)
{
    const int current = GetValue();
    // A level-type control at off reads 0; it steps from its minimum, or small steps would
    // never get it above off.
    const int from = (mMinimumIsOff && current == 0) ? mMinimum : current;
    if (direction < 0)
    {
        SetValue(static_cast<UWORD>(std::max(from - steps, static_cast<int>(mMinimum))));
        if (GetValue() == current && from > mMinimum)
            SetValue(static_cast<UWORD>(from - 1));
    }
    else
    {
        SetValue(static_cast<UWORD>(std::min(from + steps, static_cast<int>(mMaximum))));
        if (GetValue() == current && from < mMaximum)
            SetValue(static_cast<UWORD>(from + 1));
    }
}

int cUserControlCCDeltaDriver::AcceleratedSteps(int detents, int span)
{
    const int a = std::abs(detents);
    if (a <= 2)
        return a;
    double fraction;
    switch (a)
    {
    case 3: fraction = 0.0001; break;
    case 4: fraction = 0.00033; break;
    case 5: fraction = 0.001; break;
    case 6: fraction = 0.0033; break;
    case 7: fraction = 0.01; break;
    case 8: fraction = 0.02; break;
    case 9:
    case 10: fraction = 0.04; break;
    case 11:
    case 12: fraction = 0.06; break;
    default:
        // In int: a fast spin must not wrap the curve round to a slow one.
        fraction = 0.06 + 0.007 * (a - 12);
        if (a >= 27)
            fraction += 0.01 * (a - 26);
        break;
    }
    const double spanD = static_cast<double>(span);
    const double steps = std::floor(spanD * std::max(a / spanD, fraction) + 0.5);
    // More than the whole span cannot be taken anyway.
    return static_cast<int>(std::min(steps, spanD));
}

void cUserControlCCDeltaDriver::ApplyDelta(SWORD delta)
{
    const int span = mMaximum > mMinimum ? mMaximum - mMinimum : 0;
    // A zero delta would otherwise nudge the value up by one.
    if (span == 0 || delta == 0)
        return;
    if (span < mFineRangeLimit)
    {
        const int divisor = std::min(static_cast<int>(mFineRangeLimit) / span, static_cast<int>(mMaxDetentsPerStep));
        int remainder = mDeltaRemainder + delta;
        if (remainder >= divisor)
        {
            StepValue(delta, remainder / divisor);
            remainder = remainder % divisor;
        }
        else if (remainder <= -divisor)
        {
            StepValue(delta, (-remainder) / divisor);
            remainder = -((-remainder) % divisor);
        }
        mDeltaRemainder = static_cast<SWORD>(remainder);
        return;
    }
    StepValue(delta, AcceleratedSteps(delta, span));
}
