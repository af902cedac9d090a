#include "QtGUIComponents/JXNetDrivers/ListboxSwitchDriverQObject.h"

#include "QtGUIComponents/JXNetDrivers/ExternalControllerManagerBase.h"
#include "QtGUIComponents/JXNetDrivers/ListSelectionFinePosition.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"

#include <QThread>

cListboxSwitchDriverQObject::cListboxSwitchDriverQObject(cListboxWidget* list, const char* name,
                                                         cExternalControllerManagerBase* manager)
    : QObject(list)
    , cSwitchBaseDriver(name)
    , mList(list)
    , mManager(manager)
{
    if (name != nullptr)
        mList->SetSquishName(QString::fromLatin1(name));
    connect(mList, &cListboxWidget::SelectedItemChanged, this, &cListboxSwitchDriverQObject::ListSelectionIndexChanged);
    connect(mList, &cUserControl::ToggleConnection, this, &cListboxSwitchDriverQObject::ToggleConnection);
    connect(mList, &cUserControl::ConnectionRequested, this, &cListboxSwitchDriverQObject::ConnectionRequested);
    connect(mList, &cUserControl::DisconnectionRequested, this, &cListboxSwitchDriverQObject::DisconnectionRequested);
}

cListboxSwitchDriverQObject::~cListboxSwitchDriverQObject()
{
    if (mManager != nullptr)
        mManager->WidgetDeleted(mList);
    DestroyAudioObject();
}

UBYTE cListboxSwitchDriverQObject::GetState()
{
    return UBYTE(mSelectedIndex.load());
}

void cListboxSwitchDriverQObject::Select(int index)
{
    if (index == mSelectedIndex.exchange(index))
        return;
    if (QThread::currentThread() == thread())
    {
        ShowSelection();
        return;
    }
    // The list selects on the GUI thread; the latest selection is shown, so a late call
    // cannot take the list back to an older entry.
    QMetaObject::invokeMethod(this, [this]() { ShowSelection(); }, Qt::QueuedConnection);
}

void cListboxSwitchDriverQObject::ShowSelection()
{
    // The list's own signal must not take this for a user's choice.
    mShowingSelection = true;
    mList->SetSelectedIndex(mSelectedIndex.load());
    mShowingSelection = false;
}

void cListboxSwitchDriverQObject::SetState(UBYTE state)
{
    const int count = ListSelectionFinePosition::ReachableEntries(mList->GetItemCount());
    if (count == 0)
        return;
    Select(state >= count ? count - 1 : state);
    mFinePosition = GetState() * 256;
}

void cListboxSwitchDriverQObject::ApplyDelta(SWORD delta)
{
    const int count = mList->GetItemCount();
    if (count <= 0)
        return;
    const ListSelectionFinePosition::sStep step = ListSelectionFinePosition::Step(mFinePosition.load(), count, delta);
    mFinePosition = step.mFinePosition;
    Select(step.mIndex);
}

void cListboxSwitchDriverQObject::ListSelectionIndexChanged()
{
    if (mShowingSelection)
        return;
    const int index = mList->GetSelectedIndex();
    if (index < 0 || index > 255)
        return;
    if (index != mSelectedIndex.exchange(index))
        mFinePosition = index * 256;
}

void cListboxSwitchDriverQObject::ConnectionRequested()
{
    if (mManager != nullptr && !mList->IsConnectedToExternalControl() && mAudioObject != nullptr)
        mManager->ConnectWidget(mList, mAudioObject->GetObjectName(), PARAMETER_BASE + 1, 0, DELTA_CONTROL);
}

void cListboxSwitchDriverQObject::ToggleConnection()
{
    if (mManager == nullptr)
        return;
    if (mList->IsConnectedToExternalControl())
        mManager->DisconnectWidget(mList);
    else
        ConnectionRequested();
}

void cListboxSwitchDriverQObject::DisconnectionRequested()
{
    if (mManager != nullptr && mList->IsConnectedToExternalControl())
        mManager->DisconnectWidget(mList);
}
