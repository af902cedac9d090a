#pragma once

#include <QColor>
#include <QObject>

// Colour helpers for the LCD scribble strips drawn in QML.
class cQmlGeneralUtility : public QObject
{
    Q_OBJECT
public:
    explicit cQmlGeneralUtility(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QColor getLCDColor(int BacklightColor) const;
    Q_INVOKABLE QColor getTextColorForLCDColor(int BacklightColor) const;
};
