#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// A value text and its units text. The units text carries its separating space when one is
// wanted, so a display shows the two side by side. Copyable, to travel by value and in
// queued calls; a copy has no parent.
class cValueUnitStrings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString value READ GetValue WRITE SetValue)
    Q_PROPERTY(QString units READ GetUnits WRITE SetUnits)
public:
    cValueUnitStrings() = default;
    cValueUnitStrings(const QString& value, const QString& units) : mValue(value), mUnits(units) {}
    cValueUnitStrings(const cValueUnitStrings& other) : QObject(), mValue(other.mValue), mUnits(other.mUnits) {}
    cValueUnitStrings& operator=(const cValueUnitStrings& other)
    {
        mValue = other.mValue;
        mUnits = other.mUnits;
        return *this;
    }
    ~cValueUnitStrings() override = default;

    QString GetValue() const { return mValue; }
    QString GetUnits() const { return mUnits; }
    void SetValue(const QString& value)
    {
        if (value != mValue)
            mValue = value;
    }
    void SetUnits(const QString& units)
    {
        if (units != mUnits)
            mUnits = units;
    }

private:
    QString mValue;
    QString mUnits;
};

Q_DECLARE_METATYPE(cValueUnitStrings)
