#include "QtGUIComponents/JXNetDrivers/UserControlNonLinearCCDriverQObject.h"

#include "Common/MIDI/MIDIMatch/SortedUWORDTable.h"
#include "JXNet/Core/NetObjct.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <cmath>

namespace
{
constexpr UWORD kIndexParameter = PARAMETER_BASE + 4;
constexpr UWORD kIndexRangeParameter = PARAMETER_BASE + 5;

UWORD FirstEntry(const cSortedUWORDTable* table)
{
    return table != nullptr ? table->GetEntry(0) : 0;
}
} // namespace

cUserControlNonLinearCCDriverQObject::cUserControlNonLinearCCDriverQObject(const cJXCCFormat* format,
                                                                           cUserControl* control, const char* name,
                                                                           const cSortedUWORDTable* table,
                                                                           cExternalControllerManagerBase* manager)
    : cJXCCValueInterpreterQObject(FirstEntry(table), format, control)
    , cNonLinearContCntrDriver(name, table)
    , mControl(control)
{
    if (mControl != nullptr && name != nullptr)
        mControl->SetSquishName(QString::fromLocal8Bit(name));
    if (manager != nullptr && mAudioObject != nullptr)
        SetExternalControl(control, mAudioObject->GetObjectName(), manager, kIndexParameter, kIndexRangeParameter,
                           CONTINUOUS_CONTROL);
    if (mControl != nullptr)
        connect(mControl, &cUserControl::PositionChanged, this,
                &cUserControlNonLinearCCDriverQObject::PositionChanged);
}

cUserControlNonLinearCCDriverQObject::~cUserControlNonLinearCCDriverQObject()
{
    DestroyAudioObject();
}

float cUserControlNonLinearCCDriverQObject::GetPositionOfIndex(UWORD index) const
{
    if (mMaximumIndex == mMinimumIndex)
        return 0.0f;
    return static_cast<float>(static_cast<int>(index) - mMinimumIndex) /
           static_cast<float>(mMaximumIndex - mMinimumIndex);
}

void cUserControlNonLinearCCDriverQObject::PositionChanged(float Position)
{
    if (GetPositionOfIndex(mIndex) != Position)
        mPositionChangedByUser = true;
}

void cUserControlNonLinearCCDriverQObject::Poll()
{
    if (!mPositionChangedByUser.exchange(false) || mControl == nullptr)
        return;
    const double position = mControl->GetPosition();
    const double spread = static_cast<double>(mMaximumIndex - mMinimumIndex);
    double offset = std::floor(position * spread + 0.5);
    if (!(offset >= 0.0))
        offset = 0.0;
    if (offset > spread)
        offset = spread;
    SetIndex(static_cast<UWORD>(mMinimumIndex + static_cast<int>(offset)));
}

UWORD cUserControlNonLinearCCDriverQObject::IndexChanged()
{
    if (mControl != nullptr)
        mControl->SetPositionNoSignal(GetPositionOfIndex(mIndex));
    SetInterpretedValue(cNonLinearContCntrDriver::mValue);
    return mIndex;
}
