#pragma once

#include "JXNet/Core/NetObjct.h"

class cNonVolatileStorageManager;
class cVarlinDriverBase;

// The net object of one expander link: 4096 to 4115 the stereo links of the channel pairs,
// 4116 the link-up state of the link's five ports, 4117 to 4126 the status of the ten device
// positions, which the expander status managers follow.
class cVarlinNetObject : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 31;
    static constexpr UBYTE STEREO_LINKS = 20;
    static constexpr UBYTE PORTS = 5;
    static constexpr UBYTE DEVICE_POSITIONS = 10;
    static constexpr UWORD LINK_STATUS_PARAMETER = PARAMETER_BASE + STEREO_LINKS;
    static constexpr UWORD FIRST_DEVICE_STATUS_PARAMETER = LINK_STATUS_PARAMETER + 1;
    static constexpr UWORD DEVICE_STATUS_LENGTH = 27;

    cVarlinNetObject(cNonVolatileStorageManager* storage, cVarlinDriverBase* driver, const char* name);
    ~cVarlinNetObject() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool GetStereoLink(UBYTE pair) const { return pair < STEREO_LINKS && mStereoLinks[pair] != 0; }
    // The status message of a device position; nothing is known of the devices yet, so every
    // position reads empty.
    static void BuildDeviceStatus(UBYTE position, cJXNetMessage& message);

private:
    cVarlinDriverBase* mDriver;
    UBYTE mStereoLinks[STEREO_LINKS] = {};
};
