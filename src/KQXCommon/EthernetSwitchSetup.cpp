#include "KQXCommon/EthernetSwitchSetup.h"

#include "JXNet/Core/LogFunctions.h"

#include <cstring>

namespace
{
constexpr size_t kPasswordLength = 16;
constexpr unsigned long long kGroupModulus = 4294967291ULL; // largest prime below 2^32
constexpr unsigned kFieldModuli[4] = {251, 241, 239, 233};

ULONG FoldGroup(const unsigned char* group, unsigned salt)
{
    unsigned long long value = 2166136261ULL + salt;
    for (int i = 0; i < 4; ++i)
        value = (value * 16777619ULL + group[i] * 131ULL + static_cast<unsigned>(i) * 7ULL) % kGroupModulus;
    return static_cast<ULONG>(value);
}

// Each byte of the result depends on the same byte of both inputs, worked in its own modulus.
ULONG Mix(ULONG a, ULONG b)
{
    ULONG result = 0;
    for (unsigned field = 0; field < 4; ++field)
    {
        const unsigned x = (a >> (8 * field)) & 0xFF;
        const unsigned y = (b >> (8 * field)) & 0xFF;
        const unsigned m = kFieldModuli[field];
        const unsigned v = (x * 37 + y * 101 + x * y * 3 + field * 17 + 5) % m;
        result |= static_cast<ULONG>(v) << (8 * field);
    }
    // Carry some of the upper bits down so no byte stays independent of the others.
    return result ^ ((a + b) * 2654435761UL >> 7);
}

ULONG Permute(ULONG value)
{
    ULONG result = 0;
    for (unsigned bit = 0; bit < 32; ++bit)
        if ((value >> bit) & 1U)
            result |= 1UL << ((bit * 7 + 3) % 32); // 7 is odd, so every bit has its own place
    return result;
}
} // namespace

ULONG EncryptPasswordText(const char* text)
{
    if (text == nullptr)
        text = "";
    const size_t length = strnlen(text, kPasswordLength + 1);
    if (length > kPasswordLength)
    {
        LogError(JX_HERE, "Password is too long!");
        return 0;
    }
    unsigned char padded[kPasswordLength];
    std::memset(padded, ' ', sizeof padded);
    std::memcpy(padded, text, length);

    const ULONG g0 = FoldGroup(padded, 0);
    const ULONG g1 = FoldGroup(padded + 4, 1);
    const ULONG g2 = FoldGroup(padded + 8, 2);
    const ULONG g3 = FoldGroup(padded + 12, 3);
    return Permute(Mix(Mix(g0, g1), Mix(g2, g3)));
}

ULONG GetBlankPasswordDigest()
{
    static const ULONG digest = EncryptPasswordText("                ");
    return digest;
}

cEthernetSwitchSetup::cEthernetSwitchSetup(cUSBManager* manager)
    : mUSBManager(manager)
{
    (void)mUSBManager;
}

void cEthernetSwitchSetup::SetPortEnabledState(UBYTE port, bool enabled)
{
    if (port < PORTS)
        mEnabled[port] = enabled;
}
