#include "KQXCommon/USBHotPlugFileManager.h"

#include "AES-Standards/Convert.h"
#include "Common/Qt/FileLocations.h"
#include "Common/Qt/ProgramSettings.h"
#include "Common/Qt/SettingsKeys.h"
#include "JXNet/Core/LogFunctions.h"
#include "JXNet/Core/Syscall.h"

#include <QDir>
#include <QFileInfo>
#include <QTimerEvent>
#include <QUrl>

cUSBHotPlugFileManager::cUSBHotPlugFileManager(QObject* parent, int pollPeriodMs)
    : QObject(parent)
    , cNetObject("USB Hotplug File Manager", 1, false, false)
    , mPollPeriodMs(pollPeriodMs)
{
    const QUrl location = cProgramSettings().value(SETTINGS_KEY_USB_DRIVE).toUrl();
    if (location.isValid())
        SetUSBLocation(location.toLocalFile(), location.toLocalFile());
    else
        SetUSBLocation(cFileLocations::USBPresentFlagFilePath(), cFileLocations::USBMountFolderPath());
}

cUSBHotPlugFileManager::~cUSBHotPlugFileManager()
{
    UnregisterNetworkObject();
    if (mPollTimer != 0)
        killTimer(mPollTimer);
}

void cUSBHotPlugFileManager::SetUSBLocation(const QString& watchedPath, const QString& driveFolder)
{
    if (watchedPath.isEmpty() || driveFolder.isEmpty())
    {
        mDriveFolder.clear();
        mWatchedPath.clear();
        if (mPollTimer != 0)
            killTimer(mPollTimer);
        mPollTimer = 0;
        mPresent.store(false);
        NotifyUSBHotplugChanged();
        return;
    }
    const QString separator = QDir::separator();
    mDriveFolder = driveFolder.endsWith(separator) ? driveFolder : driveFolder + separator;
    mWatchedPath = watchedPath;
    mPresent.store(false);
    if (mPollTimer == 0)
        mPollTimer = startTimer(mPollPeriodMs, Qt::CoarseTimer);
}

void cUSBHotPlugFileManager::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mPollTimer)
    {
        QObject::timerEvent(event);
        return;
    }
    const bool exists = QFileInfo::exists(mWatchedPath);
    if (exists != mPresent.load())
    {
        mPresent.store(exists);
        NotifyUSBHotplugChanged();
    }
}

void cUSBHotPlugFileManager::NotifyUSBHotplugChanged()
{
    const bool present = mPresent.load();
    emit USBHotplugChanged(present);
    cJXNetMessage message(1);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = mHandle;
    message.mMethod = M_USB_PRESENT;
    message.SetUBYTE(BoolToUBYTE(present), 0);
    cRegistryLocker lock;
    SendToInformList(message);
}

void cUSBHotPlugFileManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                             UWORD sourceMethod)
{
    if (sourceMethod != M_USB_PRESENT)
    {
        LogError(JX_HERE, "Method undefined at this level");
        return;
    }
    mReplyMessage.SetLength(1);
    mReplyMessage.SetUBYTE(BoolToUBYTE(mPresent.load()), 0);
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mSource = mHandle;
    mReplyMessage.mMethod = destinationMethod;
    Send(mReplyMessage);
}
