#include "KQXQtGUIComponents/ProjectSwitchImageFactory.h"

// No switch styles are known yet: every style answers as unknown.
UBYTE cProjectSwitchImageFactory::GetDefaultNumberOfSwitchStates(QString) const
{
    return 0;
}

cSwitchImages* cProjectSwitchImageFactory::CreateSwitchImages(int, int, QString)
{
    return nullptr;
}
