#pragma once

#include <QObject>
#include <QString>

// Turns a raw parameter value into a value text and a units text and announces them; text
// displays connect to the two text signals.
class cValueInterpreterQObject : public QObject
{
    Q_OBJECT
public:
    explicit cValueInterpreterQObject(QObject* parent) : QObject(parent) {}
    ~cValueInterpreterQObject() override = default;

    // Emits both texts for the value held now.
    virtual void UpdateText() = 0;

signals:
    void ValueTextChanged(QString ValueText);
    void UnitsTextChanged(QString UnitsText);
    void ValueChanged();
};
