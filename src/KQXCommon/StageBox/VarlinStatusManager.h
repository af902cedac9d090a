#pragma once

#include "JXNet/Core/NetObjct.h"

#include <string>

struct sAudioSource;

class cVarlinStatusManagerParent;

// Expander-link status of one location (0 to 3 on the rack, 4 to 6 on the surface). Its
// parameters are fed by the link drivers' status parameters; changes go to the parent.
class cVarlinStatusManager : public cNetObject
{
public:
    cVarlinStatusManager(cVarlinStatusManagerParent* parent, UBYTE location, const char* name,
                         UWORD numberOfParameters);
    ~cVarlinStatusManager() override;

    // Methods 4096 to 4105 carry the status of device positions 0 to 9.
    void EntrypointMessage(cJXNetMessage& message) override;

    // The link object whose device status parameters (4117 to 4126) feed this manager.
    void SetWatchedObject(const char* objectName);
    const std::string& GetWatchedObject() const { return mWatchedObject; }

    // The device records are not kept yet: no expander is reported present.
    bool IsAnalogueInputSource(const sAudioSource&) const { return false; }
    bool IsDigitalInputSource(const sAudioSource&) const { return false; }
    bool IsAudioSourcePresent(const sAudioSource&) const { return false; }
    bool GetDevicePresent(UBYTE) const { return false; }
    bool IsAnalogueInputCard(UBYTE, UBYTE) const { return false; }

    cVarlinStatusManagerParent* GetParent() const { return mParent; }
    UBYTE GetLocation() const { return mLocation; }

private:
    cVarlinStatusManagerParent* mParent;
    UBYTE mLocation;
    std::string mWatchedObject;
};
