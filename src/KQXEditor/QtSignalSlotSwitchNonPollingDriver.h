#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QMutex>
#include <QObject>
#include <QString>

class cQtSignalSlotSwitchNonPollingNetObject;

// A two-state control living on the QML side that pushes its changes into the net-object
// system instead of being polled on every tick.
class cQtSignalSlotSwitchNonPollingDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString netObjectName READ netObjectName WRITE setNetObjectName NOTIFY netObjectNameChanged)
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valuePropertyChanged)
    Q_PROPERTY(int integerValue READ integerValue WRITE setIntegerValue NOTIFY valuePropertyChanged)
public:
    explicit cQtSignalSlotSwitchNonPollingDriver(const char* netObjectName = nullptr);
    ~cQtSignalSlotSwitchNonPollingDriver() override;

    QString netObjectName() const;
    void setNetObjectName(const QString& name);
    bool value() const;
    Q_INVOKABLE void setValue(bool Value);
    int integerValue() const { return GetSwitchValue(); }
    void setIntegerValue(int value);

    // Any thread: from QML and from the net object's messages.
    void SetSwitchValue(UBYTE value);
    UBYTE GetSwitchValue() const;

    cQtSignalSlotSwitchNonPollingNetObject* GetNetObject() const { return mNetObject; }

signals:
    void valuePropertyChanged();
    void netObjectNameChanged();

private:
    cQtSignalSlotSwitchNonPollingNetObject* mNetObject = nullptr;
    mutable QMutex mMutex;
    UBYTE mValue = 0;
};
