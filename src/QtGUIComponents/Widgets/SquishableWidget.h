#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QString>
#include <QStringList>
#include <QWidget>

// The QWidget base of the widget set. It gives every widget a stable identity for GUI tests:
// an object name taken from the member that holds it, and properties that tell the test
// object map whether and how to list it.
class cSquishableWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Squishable MEMBER mSquishable)
    Q_PROPERTY(bool SquishNominalParent MEMBER mSquishNominalParent)
    Q_PROPERTY(bool DynamicWidget MEMBER mDynamicWidget)
    Q_PROPERTY(QString DynamicBaseName MEMBER mDynamicBaseName)
public:
    explicit cSquishableWidget(QWidget* parent);
    ~cSquishableWidget() override = default;

    // One of a row of like widgets: the object name is baseName followed by the index.
    virtual void SetDynamicSquishName(QString baseName, UBYTE index);
    // The object name is name without one leading 'm' or 'c'.
    virtual void SetSquishName(QString name);

protected:
    // Listed in the test object map.
    bool mSquishable = true;
    // Prefixes the test names of the squishable widgets below it.
    bool mSquishNominalParent = false;
    bool mDynamicWidget = false;
    QString mDynamicBaseName;
};

// Removes every entry of OBJECT_NAME_ESCAPES from text, in list order, in place; for captions
// that become object names.
void StripEscapeCharacters(QString& text);
