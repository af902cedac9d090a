#include "QtGUIComponents/Widgets/SwitchControlObject.h"

cSwitchControlObject::cSwitchControlObject(QObject* parent) : QObject(parent)
{
}

cSwitchControlObject::~cSwitchControlObject()
{
    emit AboutToBeDeleted();
}

void cSwitchControlObject::SetControlName(const char* name)
{
    setObjectName(QString::fromLatin1(name != nullptr ? name : ""));
}

void cSwitchControlObject::EmitAboutToBeDeleted()
{
    emit AboutToBeDeleted();
}
