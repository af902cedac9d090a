#include "KQXCommon/SoftControls/IPCtlrSoftControlFactory.h"

cIPCtlrSoftControlFactory::cIPCtlrSoftControlFactory()
{
}

cIPCtlrSoftControlFactory::~cIPCtlrSoftControlFactory()
{
}
