#pragma once

#include "JXNet/Core/NetObjct.h"

#include <QObject>
#include <QString>
#include <atomic>

class QTimerEvent;

// Watches whether the USB drive is present by polling one path, and tells the screens (a
// signal) and net objects (parameter 4096, one byte) whenever that changes.
class cUSBHotPlugFileManager : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr int DEFAULT_POLL_PERIOD_MS = 1000;
    static constexpr UWORD M_USB_PRESENT = PARAMETER_BASE;

    explicit cUSBHotPlugFileManager(QObject* parent = nullptr, int pollPeriodMs = DEFAULT_POLL_PERIOD_MS);
    ~cUSBHotPlugFileManager() override;

    // Both empty-free: watch watchedPath and keep files in driveFolder. Either empty: stop
    // watching and report the drive absent.
    void SetUSBLocation(const QString& watchedPath, const QString& driveFolder);

    bool IsUSBPresent() const { return mPresent.load(); }
    QString GetUSBFolder() const { return mDriveFolder; }
    QString GetWatchedPath() const { return mWatchedPath; }
    bool IsPolling() const { return mPollTimer != 0; }

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

signals:
    void USBHotplugChanged(bool present);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void NotifyUSBHotplugChanged();

    QString mDriveFolder;
    QString mWatchedPath;
    std::atomic<bool> mPresent{false};
    int mPollTimer = 0;
    int mPollPeriodMs;
};
