#include "QtGUIComponents/JXNetDrivers/SwitchControlDriverWrapper.h"

#include "JXNet/Core/Syscall.h"
#include "QtGUIComponents/JXNetDrivers/SwitchWidgetDriver.h"
#include "QtGUIComponents/Widgets/SwitchControlObject.h"
#include "QtGUIComponents/Widgets/SwitchControlWidget.h"

cSwitchControlDriverWrapper::cSwitchControlDriverWrapper(QObject* parent) : QObject(parent)
{
}

cSwitchControlDriverWrapper::cSwitchControlDriverWrapper(cSwitchControlWidget* widget, const char* name)
    : QObject(widget)
{
    LockRegistry();
    mDriver = new cSwitchWidgetDriver(widget, name);
    UnlockRegistry();
    connect(mDriver, &cSwitchWidgetDriver::Pressed, this, &cSwitchControlDriverWrapper::Pressed);
    if (widget != nullptr)
        connect(widget, &cSwitchControlWidget::AboutToBeDeleted, this,
                &cSwitchControlDriverWrapper::SwitchControlAboutToBeDeleted, Qt::DirectConnection);
}

cSwitchControlDriverWrapper::cSwitchControlDriverWrapper(cSwitchControlObject* object, const char* name)
    : QObject(object)
{
    LockRegistry();
    mDriver = new cSwitchWidgetDriver(object, name);
    UnlockRegistry();
    connect(mDriver, &cSwitchWidgetDriver::Pressed, this, &cSwitchControlDriverWrapper::Pressed);
    if (object != nullptr)
        connect(object, &cSwitchControlObject::AboutToBeDeleted, this,
                &cSwitchControlDriverWrapper::SwitchControlAboutToBeDeleted, Qt::DirectConnection);
}

cSwitchControlDriverWrapper::~cSwitchControlDriverWrapper()
{
    DeleteDriver();
}

void cSwitchControlDriverWrapper::DeleteDriver()
{
    LockRegistry();
    delete mDriver;
    mDriver = nullptr;
    UnlockRegistry();
}

void cSwitchControlDriverWrapper::SwitchControlAboutToBeDeleted()
{
    DeleteDriver();
    // Subclasses emit it again from their own destructors.
    disconnect(sender(), nullptr, this, SLOT(SwitchControlAboutToBeDeleted()));
}

void cSwitchControlDriverWrapper::Link(const char* sourcePath, UWORD sourceParameter, UBYTE remove, UBYTE sync)
{
    if (mDriver != nullptr)
        mDriver->Link(sourcePath, sourceParameter, remove != 0, sync != 0, true);
}

cNetObject* cSwitchControlDriverWrapper::GetNetObject() const
{
    return mDriver != nullptr ? mDriver->GetAudioObject() : nullptr;
}
