#pragma once

#include "JXNet/Core/NetObjct.h"

// The digital trim of a channel: 4096 the attenuation in 1/256 dB (offset binary, 0x8000 is
// 0 dB), 4097 polarity inverted, 4098 mute, 4099 relative control enabled. It keeps the
// values and tells its subscribers; writing the gain to the hardware belongs to its driver.
class cDigitalAttenuator : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 4;
    static constexpr UWORD ATTENUATION = PARAMETER_BASE;
    static constexpr UWORD POLARITY = PARAMETER_BASE + 1;
    static constexpr UWORD MUTE = PARAMETER_BASE + 2;
    static constexpr UWORD RELATIVE_CONTROL = PARAMETER_BASE + 3;

    explicit cDigitalAttenuator(const char* name);
    ~cDigitalAttenuator() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UWORD GetAttenuation() const { return mAttenuation; }
    bool IsPolarityInverted() const { return mFlags[0] != 0; }
    bool IsMuted() const { return mFlags[1] != 0; }
    bool IsRelativeControlEnabled() const { return mFlags[2] != 0; }

private:
    UWORD mAttenuation = 0x8000;
    // Polarity, mute and relative control, each 0 or 1.
    UBYTE mFlags[3] = {};
};
