#include "QtGUIComponents/JXNetDrivers/ComboBoxSwitchDriverQObject.h"

#include "QtGUIComponents/JXNetDrivers/ExternalControllerManagerBase.h"
#include "QtGUIComponents/JXNetDrivers/ListSelectionFinePosition.h"
#include "QtGUIComponents/Widgets/ComboBoxWidget.h"

#include <QAbstractItemModel>
#include <QThread>

cComboBoxSwitchDriverQObject::cComboBoxSwitchDriverQObject(cComboBoxWidget* comboBox, const char* name,
                                                           cExternalControllerManagerBase* manager)
    : QObject(comboBox)
    , cSwitchBaseDriver(name)
    , mComboBox(comboBox)
    , mManager(manager)
{
    mEntryCount = mComboBox->count();
    if (name != nullptr)
        mComboBox->setObjectName(QString::fromLatin1(name));
    connect(mComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &cComboBoxSwitchDriverQObject::ComboIndexChanged);
    QAbstractItemModel* model = mComboBox->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &cComboBoxSwitchDriverQObject::EntriesChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &cComboBoxSwitchDriverQObject::EntriesChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &cComboBoxSwitchDriverQObject::EntriesChanged);
    if (mManager != nullptr)
        connect(mComboBox, &cComboBoxWidget::UserControl, this, &cComboBoxSwitchDriverQObject::UserControl);
}

cComboBoxSwitchDriverQObject::~cComboBoxSwitchDriverQObject()
{
    if (mManager != nullptr)
        mManager->WidgetDeleted(mComboBox);
    DestroyAudioObject();
}

UBYTE cComboBoxSwitchDriverQObject::GetState()
{
    return UBYTE(mSelectedIndex.load());
}

void cComboBoxSwitchDriverQObject::Select(int index)
{
    if (index == mSelectedIndex.exchange(index))
        return;
    if (QThread::currentThread() == thread())
    {
        ShowSelection();
        return;
    }
    // Queued to the GUI thread, dropped by Qt if the driver goes first. It shows the latest
    // selection, so a late call cannot take the box back to an older entry.
    QMetaObject::invokeMethod(this, [this]() { ShowSelection(); }, Qt::QueuedConnection);
}

void cComboBoxSwitchDriverQObject::ShowSelection()
{
    // The box's own signal must not take this for a user's choice.
    mShowingSelection = true;
    mComboBox->setCurrentIndex(mSelectedIndex.load());
    mShowingSelection = false;
}

void cComboBoxSwitchDriverQObject::SetState(UBYTE state)
{
    const int count = ListSelectionFinePosition::ReachableEntries(mEntryCount.load());
    if (count == 0)
        return;
    Select(state >= count ? count - 1 : state);
    mFinePosition = GetState() * 256;
}

void cComboBoxSwitchDriverQObject::ApplyDelta(SWORD delta)
{
    const int count = mEntryCount.load();
    if (count <= 0)
        return;
    const ListSelectionFinePosition::sStep step = ListSelectionFinePosition::Step(mFinePosition.load(), count, delta);
    mFinePosition = step.mFinePosition;
    Select(step.mIndex);
}

void cComboBoxSwitchDriverQObject::ComboIndexChanged(int index)
{
    if (mShowingSelection || index < 0 || index > 255)
        return;
    if (index != mSelectedIndex.exchange(index))
        mFinePosition = index * 256;
}

void cComboBoxSwitchDriverQObject::EntriesChanged()
{
    mEntryCount = mComboBox->count();
}

void cComboBoxSwitchDriverQObject::UserControl(bool Value)
{
    if (mManager == nullptr)
        return;
    const bool connected = mComboBox->IsConnectedToExternalControl();
    if (connected && !Value)
        mManager->DisconnectWidget(mComboBox);
    else if (!connected && Value && mAudioObject != nullptr)
        mManager->ConnectWidget(mComboBox, mAudioObject->GetObjectName(), PARAMETER_BASE + 1, 0, DELTA_CONTROL);
}
