#include "QtGUIComponents/JXNetDrivers/UserControlDriverWrapper.h"

#include "Common/MIDI/MIDIMatch/SortedUWORDTable.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"
#include "QtGUIComponents/JXNetDrivers/UserControlCCDeltaDriverQObject.h"
#include "QtGUIComponents/JXNetDrivers/UserControlCCDriverQObject.h"
#include "QtGUIComponents/JXNetDrivers/UserControlDelayedCCDeltaDriverQObject.h"
#include "QtGUIComponents/JXNetDrivers/UserControlNonLinearCCDriverQObject.h"
#include "QtGUIComponents/Widgets/UserControl.h"

cUserControlDriverWrapper::cUserControlDriverWrapper(QObject* parent, int type) : QObject(parent), mType(type)
{
}

cUserControlDriverWrapper::cUserControlDriverWrapper(const cJXCCFormat* format, cUserControl* control, const char* name,
                                                     UWORD minimum, UWORD maximum, bool levelType,
                                                     cExternalControllerManagerBase* manager, int type)
    : QObject(control)
    , mType(type)
{
    CreateDriver(format, control, name, minimum, maximum, levelType, nullptr, manager);
}

cUserControlDriverWrapper::cUserControlDriverWrapper(const cJXCCFormat* format, cUserControl* control, const char* name,
                                                     const cSortedUWORDTable* table,
                                                     cExternalControllerManagerBase* manager)
    : QObject(control)
    , mType(NON_LINEAR)
{
    CreateDriver(format, control, name, 0, 0, false, table, manager);
}

cUserControlDriverWrapper::~cUserControlDriverWrapper()
{
    DeleteDriver();
}

void cUserControlDriverWrapper::CreateDriver(const cJXCCFormat* format, cUserControl* control, const char* name,
                                             UWORD minimum, UWORD maximum, bool levelType,
                                             const cSortedUWORDTable* table, cExternalControllerManagerBase* manager)
{
    if (control == nullptr)
    {
        LogError(JX_HERE, "User-control driver %s without a control", name ? name : "");
        return;
    }
    mControl = control;
    control->SetDriverType(mType);

    // The dispatch thread must never tick or deliver to a driver that is half made.
    LockRegistry();
    cJXCCValueInterpreterQObject* object = nullptr;
    switch (mType)
    {
    case CC_DELTA:
    {
        auto* driver = new cUserControlCCDeltaDriverQObject(format, control, name, minimum, maximum, levelType,
                                                            manager);
        object = driver;
        mLinearDriver = driver;
        break;
    }
    case CC:
    {
        auto* driver = new cUserControlCCDriverQObject(format, control, name, minimum, maximum, levelType, manager);
        object = driver;
        mLinearDriver = driver;
        break;
    }
    case NON_LINEAR:
    {
        auto* driver = new cUserControlNonLinearCCDriverQObject(format, control, name, table, manager);
        object = driver;
        mNonLinearDriver = driver;
        break;
    }
    case DELAYED_CC_DELTA:
    {
        auto* driver = new cUserControlDelayedCCDeltaDriverQObject(format, control, name, minimum, maximum,
                                                                   levelType, manager);
        object = driver;
        mLinearDriver = driver;
        break;
    }
    default:
        LogError(JX_HERE, "Unknown user-control driver type %d for %s", mType, name ? name : "");
        break;
    }
    if (object != nullptr)
    {
        // The wrapper owns the driver, not the control.
        object->setParent(nullptr);
        connect(object, &cValueInterpreterQObject::ValueChanged, this, &cUserControlDriverWrapper::ValueChanged);
        mDriverObject = object;
    }
    UnlockRegistry();

    connect(control, &cUserControl::AboutToBeDeleted, this, &cUserControlDriverWrapper::UserControlAboutToBeDeleted,
            Qt::DirectConnection);
}

void cUserControlDriverWrapper::DeleteDriver()
{
    if (mLinearDriver == nullptr && mNonLinearDriver == nullptr)
        return;
    LockRegistry();
    // Through the core: its destructor takes the net object down before the rest goes.
    if (mLinearDriver != nullptr)
        delete mLinearDriver;
    else
        delete mNonLinearDriver;
    mLinearDriver = nullptr;
    mNonLinearDriver = nullptr;
    mDriverObject = nullptr;
    UnlockRegistry();
}

void cUserControlDriverWrapper::UserControlAboutToBeDeleted()
{
    DeleteDriver();
    // Every class of the control's chain announces its end again; the first one is enough.
    if (mControl != nullptr)
        disconnect(mControl, &cUserControl::AboutToBeDeleted, this,
                   &cUserControlDriverWrapper::UserControlAboutToBeDeleted);
    mControl = nullptr;
}

bool cUserControlDriverWrapper::NoDriver(const char* call) const
{
    if (mLinearDriver != nullptr || mNonLinearDriver != nullptr)
        return false;
    LogError(JX_HERE, "%s called without a driver (type %d)", call, mType);
    return true;
}

void cUserControlDriverWrapper::Link(const char* sourcePath, UWORD sourceParameter, UBYTE remove, bool bidirectional)
{
    if (NoDriver("Link"))
        return;
    if (mLinearDriver != nullptr)
        mLinearDriver->Link(sourcePath, sourceParameter, remove != 0, bidirectional);
    else
        mNonLinearDriver->Link(sourcePath, sourceParameter, remove, bidirectional);
}

void cUserControlDriverWrapper::ReverseLink(const char* destinationPath, UWORD destinationParameter, UBYTE remove,
                                            bool bidirectional)
{
    if (NoDriver("ReverseLink"))
        return;
    if (mLinearDriver != nullptr)
        mLinearDriver->ReverseLink(destinationPath, destinationParameter, remove != 0, bidirectional);
    else
        mNonLinearDriver->ReverseLink(destinationPath, destinationParameter, remove, bidirectional);
}

void cUserControlDriverWrapper::LinkRange(const char* sourcePath, UWORD sourceParameter, UBYTE remove)
{
    if (NoDriver("LinkRange"))
        return;
    if (mLinearDriver == nullptr)
    {
        LogError(JX_HERE, "LinkRange called for NON_LINEAR");
        return;
    }
    mLinearDriver->LinkRange(sourcePath, sourceParameter, remove != 0);
}

void cUserControlDriverWrapper::ReverseLinkRange(const char* destinationPath, UWORD destinationParameter,
                                                 UBYTE remove)
{
    if (NoDriver("ReverseLinkRange"))
        return;
    if (mLinearDriver == nullptr)
    {
        LogError(JX_HERE, "LinkRange called for NON_LINEAR");
        return;
    }
    mLinearDriver->ReverseLinkRange(destinationPath, destinationParameter, remove != 0);
}

void cUserControlDriverWrapper::PostContinuousControllerValue(UWORD value)
{
    if (NoDriver("PostContinuousControllerValue"))
        return;
    if (mLinearDriver == nullptr)
    {
        LogError(JX_HERE, "PostContinuousControllerValue called for NON_LINEAR");
        return;
    }
    mLinearDriver->PostContinuousControllerValue(value);
}

void cUserControlDriverWrapper::PostContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, UWORD value)
{
    if (NoDriver("PostContinuousControllerRangeAndValue"))
        return;
    if (mLinearDriver == nullptr)
    {
        LogError(JX_HERE, "PostContinuousControllerRangeAndValue called for NON_LINEAR");
        return;
    }
    mLinearDriver->PostContinuousControllerRangeAndValue(minimum, maximum, value);
}

UWORD cUserControlDriverWrapper::GetMinimum() const
{
    if (mNonLinearDriver != nullptr)
        return mNonLinearDriver->GetMinimum();
    return mLinearDriver != nullptr ? mLinearDriver->GetMinimum() : 0;
}

UWORD cUserControlDriverWrapper::GetMaximum() const
{
    if (mNonLinearDriver != nullptr)
        return mNonLinearDriver->GetMaximum();
    return mLinearDriver != nullptr ? mLinearDriver->GetMaximum() : 0;
}

cNetObject* cUserControlDriverWrapper::GetNetObject() const
{
    if (mLinearDriver != nullptr)
        return mLinearDriver->GetAudioObject();
    return mNonLinearDriver != nullptr ? mNonLinearDriver->GetAudioObject() : nullptr;
}
