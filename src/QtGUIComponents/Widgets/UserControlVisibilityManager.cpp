#include "QtGUIComponents/Widgets/UserControlVisibilityManager.h"

#include "JXNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/UserControl.h"

cUserControlVisibilityManager::cUserControlVisibilityManager(QObject* parent)
    : cUserControlVisibilityManagerInterface(nullptr, parent)
{
}

void cUserControlVisibilityManager::SetUserControl(cUserControl* control)
{
    disconnect(mDeletionConnection);
    mControl.store(control);
    if (control == nullptr)
        return;
    mDeletionConnection = connect(
        control, &cUserControl::AboutToBeDeleted, this,
        [this, control]() {
            LockRegistry();
            cUserControl* expected = control;
            mControl.compare_exchange_strong(expected, nullptr);
            UnlockRegistry();
        },
        Qt::DirectConnection);
}

void cUserControlVisibilityManager::UpdateVisibility(UBYTE value)
{
    if (cUserControl* control = mControl.load())
        SetControlVisible(control, value != 0);
}
