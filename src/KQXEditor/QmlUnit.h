#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

// One unit found on the network, as listed for the user to connect to.
class cQmlUnit : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString ipAddress READ ipAddress CONSTANT)
    Q_PROPERTY(QString findString READ findString CONSTANT)
    Q_PROPERTY(bool corebox READ corebox CONSTANT)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
public:
    // The parent's slot SelectedUnitChanged() hears every change of selection.
    cQmlUnit(const QHostAddress& address, const QString& name, const QString& findString, QObject* parent);
    ~cQmlUnit() override;

    QString name() const { return mName; }
    QString ipAddress() const;
    QString findString() const { return mFindString; }
    bool corebox() const { return mCorebox; }
    bool selected() const { return mSelected; }
    void setSelected(bool selected);

    QHostAddress GetAddress() const { return mAddress; }

signals:
    void selectedChanged();

private:
    QHostAddress mAddress;
    QString mName;
    QString mFindString;
    bool mSelected = false;
    bool mCorebox;
};
