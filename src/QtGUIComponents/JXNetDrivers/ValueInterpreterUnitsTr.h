#pragma once

#include <QObject>

// Only a translation context: the unit texts of value formats ("dB", "kHz", ...) are
// translated under this class's name, each with a disambiguation such as "Units: Decibels".
class cValueInterpreterUnitsTr : public QObject
{
    Q_OBJECT
};
