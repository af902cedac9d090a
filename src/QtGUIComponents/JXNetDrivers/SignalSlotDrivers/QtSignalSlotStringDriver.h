#pragma once

#include <QObject>
#include <QString>

class cStringNetObject;

// A text parameter of the system (a name, a label) for QML. Texts from the network come back
// through the string net object's signal, queued onto the driver's thread; a text the net
// object already holds is not sent again.
class cQtSignalSlotStringDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString netObjectName READ netObjectName WRITE setNetObjectName)
    Q_PROPERTY(QString value READ value WRITE SetValue NOTIFY ValueChanged)
public:
    explicit cQtSignalSlotStringDriver(const char* name = nullptr);
    ~cQtSignalSlotStringDriver() override;

    // An empty (not null) string while there is no net object.
    QString netObjectName() const;
    // Creates the net object once; a later name is reported and refused.
    void setNetObjectName(const QString& name);
    QString value() const { return mValue; }
    cStringNetObject* GetNetObject() const { return mNetObject; }

public slots:
    void SetValue(QString Value);

signals:
    void ValueChanged();

private:
    QString mValue;
    cStringNetObject* mNetObject = nullptr;
};
