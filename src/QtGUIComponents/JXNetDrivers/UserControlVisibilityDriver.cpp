#include "QtGUIComponents/JXNetDrivers/UserControlVisibilityDriver.h"

#include "QtGUIComponents/Widgets/UserControlVisibilityManagerInterface.h"

cUserControlVisibilityDriver::cUserControlVisibilityDriver(cUserControlVisibilityManagerInterface* manager,
                                                           const char* name)
    : cSwitchBaseDriver(name)
    , mVisibilityManager(manager)
{
    if (manager != nullptr)
        manager->setObjectName(QString::fromLatin1(name != nullptr ? name : ""));
}

cUserControlVisibilityDriver::~cUserControlVisibilityDriver()
{
    DestroyAudioObject();
}

void cUserControlVisibilityDriver::SetState(UBYTE state)
{
    mReceivedState.store(state);
    if (mVisibilityManager != nullptr)
        mVisibilityManager->UpdateVisibility(state);
}
