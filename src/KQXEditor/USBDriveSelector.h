#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "KQXCommon/USBHotPlugFileManager.h"

// Shows and changes which folder serves as the USB drive on the PC.
class cUSBDriveSelector : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl currentDrive READ currentDrive NOTIFY currentDriveChanged)
    Q_PROPERTY(QString currentDrivePath READ currentDrivePath NOTIFY currentDriveChanged)
public:
    // Without a manager given, the one the application life installed is used.
    explicit cUSBDriveSelector(QObject* parent = nullptr, cUSBHotPlugFileManager* manager = nullptr);

    // The application life's hot-plug file manager; null between lives.
    static void SetApplicationHotPlugFileManager(cUSBHotPlugFileManager* manager);

    QUrl currentDrive() const;
    QString currentDrivePath() const;
    Q_INVOKABLE void setUSBLocation(const QUrl& URI);

signals:
    void currentDriveChanged();

private:
    // The manager goes with its application life; the selector may outlive it.
    QPointer<cUSBHotPlugFileManager> mManager;
};
