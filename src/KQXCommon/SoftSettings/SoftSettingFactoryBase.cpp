#include "KQXCommon/SoftSettings/SoftSettingFactoryBase.h"

#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/SoftSettings/AMMSoftSetting.h"
#include "KQXCommon/SoftSettings/ChannelBasedSoftSetting.h"
#include "KQXCommon/SoftSettings/CustomMIDISoftSetting.h"
#include "KQXCommon/SoftSettings/LEDOnlySoftSetting.h"
#include "KQXCommon/SoftSettings/LevelSoftSetting.h"
#include "KQXCommon/SoftSettings/PAFLClearSoftSetting.h"
#include "KQXCommon/SoftSettings/PAFLSoftSetting.h"
#include "KQXCommon/SoftSettings/SceneRecallSoftSetting.h"
#include "KQXCommon/SoftSettings/SendLevelSoftSetting.h"
#include "KQXCommon/SoftSettings/TapTempoSoftSetting.h"
#include "KQXCommon/SoftSettings/UnusedSoftSetting.h"

#include <memory>

cSoftSetting* cSoftSettingFactoryBase::CreateBlankSoftSetting(eSoftFunction function)
{
    const sChannelStripKey none(CHANNEL_STRIP_NONE, 0);
    switch (function)
    {
    case SOFT_FUNCTION_UNUSED:
        return new cUnusedSoftSetting(RGB_LED_OFF);
    case SOFT_FUNCTION_ON:
    case SOFT_FUNCTION_MUTE:
    case SOFT_FUNCTION_TALKBACK_ASSIGN:
        return new cChannelBasedSoftSetting(function, none, RGB_LED_GREEN);
    case SOFT_FUNCTION_FADER_ON_OFF:
    case SOFT_FUNCTION_FADER_START:
        return new cChannelBasedSoftSetting(function, none, RGB_LED_RED);
    case SOFT_FUNCTION_MUTE_GROUP:
    case SOFT_FUNCTION_MUTE_GROUP_ON:
        return new cChannelBasedSoftSetting(function, sChannelStripKey(CHANNEL_STRIP_DCA, 24), RGB_LED_GREEN);
    case SOFT_FUNCTION_PAFL:
        return new cPAFLSoftSetting(none, RGB_LED_YELLOW, 0, false);
    case SOFT_FUNCTION_LEVEL_UP:
    case SOFT_FUNCTION_LEVEL_DOWN:
        return new cLevelSoftSetting(function, none, 0, 0, RGB_LED_GREEN);
    case SOFT_FUNCTION_SEND_LEVEL_UP:
    case SOFT_FUNCTION_SEND_LEVEL_DOWN:
        return new cSendLevelSoftSetting(function, none, none, 0, 0, RGB_LED_BLUE);
    case SOFT_FUNCTION_TAP_TEMPO:
        return new cTapTempoSoftSetting(true, 0, true, RGB_LED_YELLOW);
    case SOFT_FUNCTION_SCENE_RECALL:
        return new cSceneRecallSoftSetting(0, RGB_LED_GREEN);
    case SOFT_FUNCTION_CUSTOM_MIDI:
        return new cCustomMIDISoftSetting({}, {}, RGB_LED_RED);
    case SOFT_FUNCTION_PAFL_CLEAR:
        return new cPAFLClearSoftSetting(0, false, RGB_LED_YELLOW);
    case SOFT_FUNCTION_AMM_CONTROL:
        return new cAMMSoftSetting(AMM_SOFT_SETTING_IN_OUT, AMM_1, 0, RGB_LED_GREEN);
    case SOFT_FUNCTION_STATIC_OUTPUT:
        return new cLEDOnlySoftSetting(function, RGB_LED_OFF);
    default:
        break;
    }
    LogError(JX_HERE, "Unknown Softkey function: %d", function);
    cSoftSetting* unused = new cUnusedSoftSetting(RGB_LED_OFF);
    unused->mFunction = function;
    return unused;
}

cSoftSetting* cSoftSettingFactoryBase::CreateFromMessage(const cJXNetMessage& message, UWORD& offset)
{
    if (offset >= message.mLength)
    {
        LogError(JX_HERE, "Soft setting message too short: %d bytes, reading at %d", message.mLength, offset);
        return nullptr;
    }
    std::unique_ptr<cSoftSetting> setting(CreateBlankSoftSetting(static_cast<eSoftFunction>(message.GetUBYTE(offset))));
    if (!setting->UnpackMessage(message, offset))
        return nullptr;
    return setting.release();
}

cSoftSetting* cSoftSettingFactoryBase::CreateFromMessage(const cJXNetMessage& message)
{
    UWORD offset = 0;
    return CreateFromMessage(message, offset);
}

cSoftSetting* cSoftSettingFactoryBase::CreateFromBBSRAM(const UBYTE* slot)
{
    std::unique_ptr<cSoftSetting> setting(CreateBlankSoftSetting(static_cast<eSoftFunction>(slot[0])));
    UWORD offset = 0;
    if (!setting->ReadFromBBSRAM(slot, offset, cSoftSetting::SLOT_SIZE))
        return nullptr;
    return setting.release();
}
