#include "QtGUIComponents/JXNetDrivers/ListboxControlDriverWrapper.h"

#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "QtGUIComponents/JXNetDrivers/ListboxCCDeltaDriverQObject.h"
#include "QtGUIComponents/JXNetDrivers/ListboxSwitchDriverQObject.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"

cListboxControlDriverWrapper::cListboxControlDriverWrapper(cListboxWidget* list, const char* name,
                                                           cExternalControllerManagerBase* manager, int type)
    : QObject(list)
    , mType(type)
{
    LockRegistry();
    if (mType == 0)
    {
        mSwitchDriver = new cListboxSwitchDriverQObject(list, name, manager);
        mSwitchDriver->setParent(nullptr);
    }
    else if (mType == 1)
    {
        mDeltaDriver = new cListboxCCDeltaDriverQObject(list, name, manager);
        mDeltaDriver->setParent(nullptr);
    }
    UnlockRegistry();
    if (mType != 0 && mType != 1)
        LogError(JX_HERE, "Unknown list-box driver type %d for %s", mType, name ? name : "");
    connect(list, &cUserControl::AboutToBeDeleted, this, &cListboxControlDriverWrapper::UserControlAboutToBeDeleted,
            Qt::DirectConnection);
}

cListboxControlDriverWrapper::~cListboxControlDriverWrapper()
{
    DeleteDriver();
}

void cListboxControlDriverWrapper::DeleteDriver()
{
    LockRegistry();
    delete mSwitchDriver;
    mSwitchDriver = nullptr;
    delete mDeltaDriver;
    mDeltaDriver = nullptr;
    UnlockRegistry();
}

void cListboxControlDriverWrapper::UserControlAboutToBeDeleted()
{
    DeleteDriver();
    disconnect(sender(), nullptr, this, SLOT(UserControlAboutToBeDeleted()));
}

void cListboxControlDriverWrapper::Link(const char* sourcePath, UWORD sourceParameter, UBYTE remove)
{
    if (mSwitchDriver != nullptr)
        mSwitchDriver->Link(sourcePath, sourceParameter, remove != 0, true, true);
    else if (mDeltaDriver != nullptr)
        mDeltaDriver->cContinuousControllerDriver::Link(sourcePath, sourceParameter, remove != 0, true);
}

void cListboxControlDriverWrapper::PostValue(UWORD value)
{
    if (mSwitchDriver != nullptr)
        mSwitchDriver->SetState(UBYTE(value & 0xFF));
    else if (mDeltaDriver != nullptr)
        mDeltaDriver->PostContinuousControllerValue(value);
}
