#include "KQXEditor/USBDriveSelector.h"

#include "Common/Qt/ProgramSettings.h"
#include "KQXCommon/USBHotPlugFileManager.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace
{
const char kUSBDriveKey[] = "Setup/USBDrive";
QPointer<cUSBHotPlugFileManager> gApplicationManager;

QUrl StoredDrive()
{
    return cProgramSettings().value(kUSBDriveKey).toUrl();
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
    cProgramSettings().setValue(kUSBDriveKey, URI);
    if (mManager != nullptr)
        mManager->SetUSBLocation(URI.toLocalFile(), URI.toLocalFile());
    emit currentDriveChanged();
}
