#include "Surface/Core/SurfaceFollowPanSettings.h"

#include "JXNet/Core/JXNetMessage.h"

cSurfaceFollowPanSettings::cSurfaceFollowPanSettings()
    : cFollowPanSettingsBase("Surface Follow Pan Settings", 2)
{
}

cSurfaceFollowPanSettings::~cSurfaceFollowPanSettings() = default;

void cSurfaceFollowPanSettings::EntrypointMessage(cJXNetMessage& message)
{
    if (message.mMethod == PARAMETER_BASE)
    {
        // A malformed message is reported by the unpacking and leaves the list as it was.
        UnpackJXNetMessage(mSettings, message);
        return;
    }
    cFollowPanSettingsBase::EntrypointMessage(message);
}
