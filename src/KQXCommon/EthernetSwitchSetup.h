#pragma once

#include "JXNet/Core/JXTypes.h"

class cUSBManager;

// The unit's Ethernet switch; only built when the unit's USB device is open.
class cEthernetSwitchSetup
{
public:
    static constexpr int PORTS = 8;

    explicit cEthernetSwitchSetup(cUSBManager* manager);
    virtual ~cEthernetSwitchSetup() = default;
    cEthernetSwitchSetup(const cEthernetSwitchSetup&) = delete;
    cEthernetSwitchSetup& operator=(const cEthernetSwitchSetup&) = delete;

    void SetPortEnabledState(UBYTE port, bool enabled);
    bool GetPortEnabledState(UBYTE port) const { return port < PORTS && mEnabled[port]; }

private:
    cUSBManager* mUSBManager;
    bool mEnabled[PORTS] = {};
};

// Keyless 32-bit digest of a password of exactly 16 characters (shorter texts count as
// padded with blanks). Every unit computes it the same way, so stored digests compare
// across units. A text longer than 16 characters is refused with 0.
ULONG EncryptPasswordText(const char* text);

// Digest of the empty password (sixteen blanks), computed once.
ULONG GetBlankPasswordDigest();

// The password hash of a blank password: new profiles start with it, and a user whose hash
// equals it is asked no password.
const ULONG BLANK_PASSWORD_HASH = GetBlankPasswordDigest();
