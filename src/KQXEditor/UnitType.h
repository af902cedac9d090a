#pragma once

#include <QObject>
#include <QString>

// One selectable rack or surface model, as QML lists it.
class cUnitType : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int type READ type CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
public:
    cUnitType(int type, QObject* parent);

    int type() const { return mType; }
    QString name() const { return mName; }

private:
    int mType;
    QString mName;
};
