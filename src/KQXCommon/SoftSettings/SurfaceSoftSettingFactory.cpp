#include "KQXCommon/SoftSettings/SurfaceSoftSettingFactory.h"

#include "KQXCommon/SoftSettings/ChannelBasedSoftSetting.h"
#include "KQXCommon/SoftSettings/PAFLComboSoftSetting.h"
#include "KQXCommon/SoftSettings/SceneControlSoftSetting.h"
#include "KQXCommon/SoftSettings/SceneGoSoftSetting.h"
#include "KQXCommon/SoftSettings/SpillsSoftSetting.h"

cSoftSetting* cSurfaceSoftSettingFactory::CreateBlankSoftSetting(eSoftFunction function)
{
    const sChannelStripKey none(CHANNEL_STRIP_NONE, 0);
    switch (function)
    {
    case SOFT_FUNCTION_SEL:
    case SOFT_FUNCTION_MIX:
        return new cChannelBasedSoftSetting(function, none, RGB_LED_GREEN);
    case SOFT_FUNCTION_SEL_MIX_PAFL:
        return new cPAFLComboSoftSetting(none, 0, RGB_LED_YELLOW, 0, false);
    case SOFT_FUNCTION_SEL_MIX_PAFL_SCENE:
        return new cPAFLComboSoftSetting(none, 0, 0, RGB_LED_YELLOW, 0, false);
    case SOFT_FUNCTION_SCENE_GO:
        return new cSceneGoSoftSetting(false, RGB_LED_GREEN);
    case SOFT_FUNCTION_SCENE_CONTROL:
        return new cSceneControlSoftSetting(SCENE_CONTROL_NEXT, RGB_LED_YELLOW);
    case SOFT_FUNCTION_DCA_SPILL:
        return new cSpillsSoftSetting(RGB_LED_MAGENTA);
    default:
        return cSoftSettingFactoryBase::CreateBlankSoftSetting(function);
    }
}
