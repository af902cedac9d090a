#include "KQXCommon/SoftControls/IPCtlrStageBoxSoftSettingFactory.h"

cIPCtlrStageBoxSoftSettingFactory::cIPCtlrStageBoxSoftSettingFactory()
{
}

cIPCtlrStageBoxSoftSettingFactory::~cIPCtlrStageBoxSoftSettingFactory()
{
}
