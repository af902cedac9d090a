#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/ChannelStripKey.h"

#include <vector>

class cJXNetMessage;

// Whether the send pans of one mix channel strip follow its main pan, and inverted or not.
struct sFollowPanSetting
{
    eChannelStripType mChannelStripType = CHANNEL_STRIP_NONE;
    UBYTE mNumber = 0;
    bool mFollow = false;
    bool mInvert = false;
};

// The follow-pan settings object of the mixing engine; the engine, the surface and the
// screens share its message form (4 bytes per setting: type, number, follow, invert).
class cFollowPanSettingsBase : public cNetObject
{
public:
    typedef std::vector<sFollowPanSetting> tFollowPanSettingsList;

    enum { BYTES_PER_SETTING = 4, HIGHEST_CHANNEL_STRIP_TYPE = 16 };

    cFollowPanSettingsBase(const char* name, UWORD numberOfParameters, bool tick = false, bool tock = false);
    ~cFollowPanSettingsBase() override;

    static void PackJXNetMessage(cJXNetMessage& message, const tFollowPanSettingsList& settings);
    // False, with the list untouched, when the length is not a whole number of settings.
    static bool UnpackJXNetMessage(tFollowPanSettingsList& settings, const cJXNetMessage& message);
};
