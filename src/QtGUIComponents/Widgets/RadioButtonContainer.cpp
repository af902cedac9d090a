#include "QtGUIComponents/Widgets/RadioButtonContainer.h"

#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/Widgets/RadioButtonChangeGuard.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"

#include <QSignalMapper>
#include <QThread>

cRadioButtonContainer::cRadioButtonContainer(QObject* parent)
    : cSwitchControlObject(parent), mSignalMapper(new QSignalMapper(this))
{
    connect(mSignalMapper, &QSignalMapper::mappedWidget, this, &cRadioButtonContainer::RadioButtonInteraction);
}

cRadioButtonContainer::~cRadioButtonContainer()
{
    EmitAboutToBeDeleted();
}

void cRadioButtonContainer::ConnectButton(cSwitchWidget* button, bool connectIt)
{
    void (QSignalMapper::*map)() = &QSignalMapper::map;
    void (cSwitchWidget::*signal)() = button->IsActOnPress() ? &cSwitchWidget::Pressed : &cSwitchWidget::Released;
    if (connectIt)
    {
        connect(button, signal, mSignalMapper, map);
        mSignalMapper->setMapping(button, static_cast<QWidget*>(button));
    }
    else
    {
        // Both signals: the button's act-on-press flag may have changed since it was added.
        disconnect(button, nullptr, mSignalMapper, nullptr);
        mSignalMapper->removeMappings(button);
    }
}

void cRadioButtonContainer::AddButton(cSwitchWidget* button)
{
    if (button == nullptr || button->GetNumberOfStates() != 2 || mButtons.contains(button))
        return;
    button->SetRadioBehaviour(true);
    button->SetManualStateOnly(true);
    mButtons.append(button);
    if (mButtons.size() - 1 == mCurrentState)
        button->SetState(1);
    ConnectButton(button, true);
    // A member deleted before the container must not be switched afterwards.
    connect(button, &QObject::destroyed, this, [this, button] { mButtons.removeAll(button); });
}

void cRadioButtonContainer::RemoveButton(cSwitchWidget* button)
{
    if (!mButtons.contains(button))
        return;
    ConnectButton(button, false);
    disconnect(button, &QObject::destroyed, this, nullptr);
    mButtons.removeAll(button);
}

void cRadioButtonContainer::SetState(UBYTE state)
{
    // Drivers call this on their own thread; the buttons and the guard live on this one.
    if (QThread::currentThread() != thread())
    {
        QMetaObject::invokeMethod(this, [this, state] { SetSelectedButtonIndex(state); }, Qt::QueuedConnection);
        return;
    }
    SetSelectedButtonIndex(state);
}

bool cRadioButtonContainer::SetSelectedButtonIndex(UBYTE Index)
{
    if (Index >= mButtons.size())
    {
        LogError(JX_HERE, "Index %d out of range. Number of buttons is %d", Index, mButtons.size());
        return false;
    }
    if (Index == mCurrentState)
        return true;
    if (mChangeGuard != nullptr && !mChangeGuard->CanChangeButton())
    {
        mBlockedIndex = Index;
        return false;
    }
    for (cSwitchWidget* button : qAsConst(mButtons))
        button->SetState(0);
    cSwitchWidget* selected = mButtons.at(Index);
    selected->SetState(1);
    mCurrentState = Index;
    emit SelectedButtonChanged(Index);
    emit SelectedButtonChanged(selected);
    return true;
}

void cRadioButtonContainer::SetSelectedButton(cSwitchWidget* button)
{
    const int index = mButtons.indexOf(button);
    if (index < 0)
    {
        LogError(JX_HERE, "Cannot set selected button to a button not in the radio container");
        return;
    }
    SetSelectedButtonIndex(static_cast<UBYTE>(index));
}

cSwitchWidget* cRadioButtonContainer::GetSelectedButton() const
{
    const int index = mCurrentState;
    return index < mButtons.size() ? mButtons.at(index) : nullptr;
}

void cRadioButtonContainer::PerformBlockedButtonChange()
{
    if (mBlockedIndex == -1)
    {
        LogError(JX_HERE, "PerformBlockedButtonChange when button change was not blocked");
        return;
    }
    SetSelectedButtonIndex(static_cast<UBYTE>(mBlockedIndex));
    // Refused again, it is dropped.
    mBlockedIndex = -1;
}

void cRadioButtonContainer::RadioButtonInteraction(QWidget* Button)
{
    int index = -1;
    for (int i = 0; i < mButtons.size(); ++i)
    {
        if (static_cast<QWidget*>(mButtons.at(i)) == Button)
            index = i;
    }
    if (index < 0)
    {
        LogError(JX_HERE, "Unknown button linked to radio button container");
        return;
    }
    cSwitchWidget* button = mButtons.at(index);
    if (index == mCurrentState)
        button->SetState(1);
    if (SetSelectedButtonIndex(static_cast<UBYTE>(index)))
    {
        emit UserButtonSelection(static_cast<UBYTE>(mCurrentState));
        emit UserButtonSelection(button);
    }
}
