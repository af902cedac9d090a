#include "QtGUIComponents/Widgets/UserControlVisibilityManagerInterface.h"

#include "QtGUIComponents/Widgets/UserControl.h"

cUserControlVisibilityManagerInterface::cUserControlVisibilityManagerInterface(QObject* externalControllerManager,
                                                                               QObject* parent)
    : QObject(parent)
    , mExternalControllerManager(externalControllerManager)
{
}

void cUserControlVisibilityManagerInterface::SetControlVisible(cUserControl* control, bool visible)
{
    if (control == nullptr)
        return;
    if (visible)
    {
        control->ThreadSafeShow();
        return;
    }
    control->ThreadSafeHide();
    if (mExternalControllerManager != nullptr && control->IsConnectedToExternalControl())
        QMetaObject::invokeMethod(mExternalControllerManager, "DisconnectWidget", Qt::QueuedConnection,
                                  Q_ARG(QObject*, control));
}
