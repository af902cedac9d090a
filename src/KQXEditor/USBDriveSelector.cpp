#include "KQXEditor/USBDriveSelector.h"

#include "Common/Qt/ProgramSettings.h"
#include "Common/Qt/SettingsKeys.h"
#include "KQXCommon/USBHotPlugFileManager.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace
{
QPointer<cUSBHotPlugFileManager> gApplicationManager;

QUrl StoredDrive()
{
    return cProgramSettings().value(SETTINGS_KEY_USB_DRIVE).toUrl();
}
} // namespace

void cUSBDriveSelector::SetApplicationHotPlugFileManager(cUSBHotPlugFileManager* manager)
{
    gApplicationManager = manager;
}

cUSBDriveSelector::cUSBDriveSelector(QObject* parent, cUSBHotPlugFileManager* manager)
    : QObject(parent), mManager(manager != nullptr ? manager : gApplicationManager.data())
{
    if (mManager != nullptr)
        connect(mManager, &cUSBHotPlugFileManager::USBHotplugChanged, this, &cUSBDriveSelector::currentDriveChanged);
}

QUrl cUSBDriveSelector::currentDrive() const
{
    const QUrl stored = StoredDrive();
    return stored.isValid() ? stored : QUrl::fromLocalFile(QDir::homePath());
}

QString cUSBDriveSelector::currentDrivePath() const
{
    const QUrl stored = StoredDrive();
    const QString path = stored.isValid() ? stored.toLocalFile() : QString();
    if (!path.isEmpty() && QFileInfo::exists(path))
        return path;
    return path + QStringLiteral(" (Unplugged)");
}

void cUSBDriveSelector::setUSBLocation(const QUrl& URI)
{
    cProgramSettings().setValue(SETTINGS_KEY_USB_DRIVE, URI);
    if (mManager != nullptr)
        mManager->SetUSBLocation(URI.toLocalFile(), URI.toLocalFile());
    emit currentDriveChanged();
}
