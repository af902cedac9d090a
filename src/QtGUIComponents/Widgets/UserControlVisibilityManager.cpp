#include "QtGUIComponents/Widgets/UserControlVisibilityManager.h"

cUserControlVisibilityManager::cUserControlVisibilityManager(QObject* parent)
    : cUserControlVisibilityManagerInterface(nullptr, parent)
{
}

void cUserControlVisibilityManager::UpdateVisibility(UBYTE value)
{
    if (mControl != nullptr)
        SetControlVisible(mControl, value != 0);
}
