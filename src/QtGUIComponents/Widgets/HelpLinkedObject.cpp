#include "QtGUIComponents/Widgets/HelpLinkedObject.h"

cHelpLinkedObject::~cHelpLinkedObject() = default;
