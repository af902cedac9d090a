#pragma once

#include "QtGUIComponents/Widgets/SwitchControl.h"

#include <QObject>

// The plain object form of a switch control, for groups of switches that drivers bind as one.
// Drivers drop their pointer on AboutToBeDeleted, which subclasses emit from their own
// destructors too.
class cSwitchControlObject : public QObject, public cSwitchControl
{
    Q_OBJECT
public:
    explicit cSwitchControlObject(QObject* parent);
    ~cSwitchControlObject() override;

    // The net object's name as it is, as the object name.
    void SetControlName(const char* name) override;

    void EmitAboutToBeDeleted();

signals:
    void AboutToBeDeleted();
};
