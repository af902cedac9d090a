#include "KQXCommon/FollowPanSettingsBase.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/JXNetMessage.h"
#include "JXNet/Core/LogFunctions.h"

cFollowPanSettingsBase::cFollowPanSettingsBase(const char* name, UWORD numberOfParameters, bool tick, bool tock)
    : cNetObject(name, numberOfParameters, tick, tock)
{
}

cFollowPanSettingsBase::~cFollowPanSettingsBase()
{
    UnregisterNetworkObject();
}

void cFollowPanSettingsBase::PackJXNetMessage(cJXNetMessage& message, const tFollowPanSettingsList& settings)
{
    // A message length is 16 bits: never write more settings than it can carry.
    size_t count = settings.size();
    const size_t maximum = 0xFFFF / BYTES_PER_SETTING;
    if (count > maximum)
    {
        LogError(JX_HERE, "Too many follow pan settings for one message: %zu", count);
        count = maximum;
    }
    message.SetLength(static_cast<UWORD>(count * BYTES_PER_SETTING));
    UWORD offset = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const sFollowPanSetting& setting = settings[i];
        message.SetUBYTE(static_cast<UBYTE>(setting.mChannelStripType), offset++);
        message.SetUBYTE(setting.mNumber, offset++);
        message.SetUBYTE(BoolToUBYTE(setting.mFollow), offset++);
        message.SetUBYTE(BoolToUBYTE(setting.mInvert), offset++);
    }
    if (offset != message.mLength)
        LogError(JX_HERE, "Message length not correct");
}

bool cFollowPanSettingsBase::UnpackJXNetMessage(tFollowPanSettingsList& settings, const cJXNetMessage& message)
{
    if (message.mLength % BYTES_PER_SETTING != 0)
    {
        LogError(JX_HERE, "Unexpected message length");
        return false;
    }
    settings.clear();
    for (int offset = 0; offset + BYTES_PER_SETTING <= message.mLength; offset += BYTES_PER_SETTING)
    {
        UBYTE type = message.GetUBYTE(offset);
        if (type > HIGHEST_CHANNEL_STRIP_TYPE)
        {
            LogError(JX_HERE, "Invalid channel type");
            continue;
        }
        if (type == CHANNEL_STRIP_NONE)
            continue;
        sFollowPanSetting setting;
        setting.mChannelStripType = static_cast<eChannelStripType>(type);
        setting.mNumber = message.GetUBYTE(offset + 1);
        setting.mFollow = UBYTEToBool(message.GetUBYTE(offset + 2));
        setting.mInvert = UBYTEToBool(message.GetUBYTE(offset + 3));
        settings.push_back(setting);
    }
    return true;
}
