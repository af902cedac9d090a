#pragma once

#include "JXNet/QT/ActionTickParent.h"
#include "KQXCommon/TouchScreen/UIManagers/UserProfile.h"
#include "KQXCommon/VarlinStatusManagerParent.h"

#include <QObject>

class cActionTickDriver;
class cEventLogServer;
class cSurface;
class cSyscallThread;
class cUnixSignalManager;

// The part of the application object that the shared code knows. It owns the framework
// threads of one application life, the event-log server and the signal manager; the
// application creates, starts, stops and deletes them in its own start-up and teardown order.
class cApplicationBase : public QObject, public cActionTickParent, public cVarlinStatusManagerParent
{
    Q_OBJECT
public:
    cApplicationBase();
    ~cApplicationBase() override;

    virtual cSurface* GetSurface();
    virtual void SurfaceIdentificationHook();
    // A peer asked for a safe shutdown; quit ends the program rather than the life.
    virtual void RequestSafeShutdown(bool quit);
    // Whether the logged-in user may do what the permission guards; without users, the
    // default profile decides.
    virtual bool CurrentUserHasPermission(eUserPermissions permission);

    bool VarlinStatusNotify(eVarlinLocation location, eVarlinDevice device, eVarlinUnitType unitType) override;
    void VarlinDeviceStatusChanged(eVarlinLocation location, eVarlinDevice device, eVarlinUnitType unitType) override;

    // Tick period of the driver created next; tests run faster than the 20 ms default.
    void SetActionTickPeriod(int periodMs) { mActionTickPeriodMs = periodMs; }

    void CreateActionTickDriver();
    void StartActionTickDriver();
    void DeleteActionTickDriver();
    void CreateSyscallThread();
    void StartSyscallThread();
    void StopSyscallThread();
    void DeleteSyscallThread();
    void CreateEventLogServer();
    void DeleteEventLogServer();

    cActionTickDriver* GetActionTickDriver() const { return mActionTickDriver; }
    cSyscallThread* GetSyscallThread() const { return mSyscallThread; }
    cEventLogServer* GetEventLogServer() const { return mEventLogServer; }
    cUnixSignalManager* GetUnixSignalManager() const { return mUnixSignalManager; }

signals:
    void VgaHotPlugStartSignal();
    void VgaHotPlugCompleteSignal();

protected:
    cActionTickDriver* mActionTickDriver = nullptr;
    cSyscallThread* mSyscallThread = nullptr;
    cEventLogServer* mEventLogServer = nullptr;
    cUnixSignalManager* mUnixSignalManager = nullptr;

private:
    int mActionTickPeriodMs;
};
