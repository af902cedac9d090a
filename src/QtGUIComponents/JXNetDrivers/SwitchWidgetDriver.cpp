#include "QtGUIComponents/JXNetDrivers/SwitchWidgetDriver.h"

#include "QtGUIComponents/Widgets/SwitchControl.h"

namespace
{
void RegisterStateType()
{
    static const int type = qRegisterMetaType<UBYTE>("UBYTE");
    Q_UNUSED(type);
}
} // namespace

cSwitchWidgetDriver::cSwitchWidgetDriver(const char* name, cSwitchControl* control, QObject* parent)
    : QObject(parent)
    , cSwitchBaseDriver(name)
    , mSwitchControl(control)
{
    RegisterStateType();
    if (mSwitchControl != nullptr)
        mSwitchControl->SetControlName(name);
}

cSwitchWidgetDriver::cSwitchWidgetDriver(cSwitchControl* control, const char* name)
    : cSwitchWidgetDriver(name, control, nullptr)
{
}

cSwitchWidgetDriver::~cSwitchWidgetDriver()
{
    DestroyAudioObject();
}

UBYTE cSwitchWidgetDriver::GetState()
{
    if (mSwitchControl != nullptr)
        return mSwitchControl->GetCurrentState();
    return mState.load();
}

void cSwitchWidgetDriver::SetState(UBYTE state)
{
    bool changed;
    if (mSwitchControl != nullptr)
    {
        const UBYTE old = mSwitchControl->GetCurrentState();
        mSwitchControl->SetState(state);
        changed = old != state;
    }
    else
    {
        changed = mState.exchange(state) != state;
    }
    emit Pressed(state);
    if (changed)
        emit StateChanged(state);
}

void cSwitchWidgetDriver::SetStateSilently(UBYTE state)
{
    if (mSwitchControl != nullptr)
        mSwitchControl->SetState(state);
    else
        mState.store(state);
}
