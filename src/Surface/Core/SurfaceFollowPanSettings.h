#pragma once

#include "KQXCommon/FollowPanSettingsBase.h"

// The rack's follow-pan settings as the surface last heard them; the rack's object is linked
// to it and sends the whole list whenever it changes.
class cSurfaceFollowPanSettings : public cFollowPanSettingsBase
{
public:
    cSurfaceFollowPanSettings();
    ~cSurfaceFollowPanSettings() override;

    void EntrypointMessage(cJXNetMessage& message) override;

    const tFollowPanSettingsList& GetSettings() const { return mSettings; }

private:
    tFollowPanSettingsList mSettings;
};
