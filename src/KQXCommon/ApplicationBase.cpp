#include "KQXCommon/ApplicationBase.h"

#include "JXNet/QT/ActionTickDriver.h"
#include "JXNet/QT/SyscallThread.h"
#include "KQXCommon/UnixSignalManager.h"

#include "KQXCommon/EventLog/EventLogServer.h"

cApplicationBase::cApplicationBase()
    : QObject(nullptr)
    , mUnixSignalManager(new cUnixSignalManager())
    , mActionTickPeriodMs(cActionTickDriver::DEFAULT_PERIOD_MS)
{
}

cApplicationBase::~cApplicationBase()
{
    DeleteActionTickDriver();
    DeleteSyscallThread();
    delete mUnixSignalManager;
    mUnixSignalManager = nullptr;
    DeleteEventLogServer();
}

cSurface* cApplicationBase::GetSurface()
{
    return nullptr;
}

void cApplicationBase::RequestSafeShutdown(bool)
{
}

bool cApplicationBase::CurrentUserHasPermission(eUserPermissions permission)
{
    return cUserProfile().HasPermission(permission);
}

void cApplicationBase::SurfaceIdentificationHook()
{
}

bool cApplicationBase::VarlinStatusNotify(eVarlinLocation, eVarlinDevice, eVarlinUnitType)
{
    return false;
}

void cApplicationBase::VarlinDeviceStatusChanged(eVarlinLocation, eVarlinDevice, eVarlinUnitType)
{
}

void cApplicationBase::CreateActionTickDriver()
{
    if (mActionTickDriver == nullptr)
        mActionTickDriver = new cActionTickDriver(this, mActionTickPeriodMs);
}

void cApplicationBase::StartActionTickDriver()
{
    if (mActionTickDriver != nullptr)
        mActionTickDriver->Start();
}

void cApplicationBase::DeleteActionTickDriver()
{
    cActionTickDriver::Delete(mActionTickDriver);
    mActionTickDriver = nullptr;
}

void cApplicationBase::CreateSyscallThread()
{
    if (mSyscallThread == nullptr)
        mSyscallThread = new cSyscallThread();
}

void cApplicationBase::StartSyscallThread()
{
    if (mSyscallThread != nullptr)
        mSyscallThread->Start();
}

void cApplicationBase::StopSyscallThread()
{
    if (mSyscallThread != nullptr)
        mSyscallThread->Stop();
}

void cApplicationBase::DeleteSyscallThread()
{
    delete mSyscallThread;
    mSyscallThread = nullptr;
}

void cApplicationBase::CreateEventLogServer()
{
    if (mEventLogServer == nullptr)
        mEventLogServer = new cEventLogServer("Event Log Server");
}

void cApplicationBase::DeleteEventLogServer()
{
    delete mEventLogServer;
    mEventLogServer = nullptr;
}
