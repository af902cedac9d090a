#pragma once

#include "QtGUIComponents/JXNetDrivers/SignalSlotDrivers/PEQNetObject.h"

#include <QObject>
#include <QString>

// Makes the EQ graph's net object for QML once both its band count and its name are known,
// in whichever order they are set; neither can change afterwards.
class cPEQQmlDriverWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int numberOfBands READ numberOfBands WRITE setNumberOfBands NOTIFY numberOfBandsChanged)
    Q_PROPERTY(QString netObjectName READ netObjectName WRITE setNetObjectName NOTIFY netObjectNameChanged)
    Q_PROPERTY(cPEQNetObject* driver READ driver NOTIFY driverChanged)
public:
    explicit cPEQQmlDriverWrapper(QObject* parent = nullptr, int bands = 0, const char* name = nullptr);
    ~cPEQQmlDriverWrapper() override;

    int numberOfBands() const { return mNumberOfBands; }
    void setNumberOfBands(int n);
    QString netObjectName() const { return mNetObjectName; }
    void setNetObjectName(const QString& name);
    cPEQNetObject* driver() const { return mDriver; }

signals:
    void numberOfBandsChanged();
    void netObjectNameChanged();
    void driverChanged();

private:
    void CreateNetObject();

    cPEQNetObject* mDriver = nullptr;
    int mNumberOfBands = 0;
    QString mNetObjectName;
};
