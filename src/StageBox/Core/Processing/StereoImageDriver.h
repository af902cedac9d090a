#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Processing/ProcessingDriver.h"
#include "StageBox/Core/Processing/StereoImage.h"

class cFPGAAudioProc;
class cNonVolatileStorageManager;

// Owns an input's cStereoImage and writes the two gains of its channel: its own input's and
// its partner's, from the width and mode.
class cStereoImageDriver : public cProcessingDriver<cStereoImage>
{
public:
    // leftChannel: the channel is the first (odd-numbered) one of its pair.
    cStereoImageDriver(const char* name, bool leftChannel, cNonVolatileStorageManager* storage, UBYTE channel,
                       cFPGAAudioProc* fpga, UWORD ownGainAddress, UWORD partnerGainAddress);

    void SetStereoImage(UWORD width, UBYTE mode);

    // For the strip container, when the input configuration changes.
    void StereoConfigurationChanged();

    cStereoImage* GetStereoImage() const { return Object(); }

    // The width laws, in 1/256 dB, for widths 0 to 100: A the own gain and B the partner
    // gain of a normal image (together unity), C the side gain of mid/side decoding.
    static SWORD GetWidthGainA(UWORD width);
    static SWORD GetWidthGainB(UWORD width);
    static SWORD GetWidthGainC(UWORD width);

private:
    void WriteGains(SWORD own, bool ownInverted, SWORD partner, bool partnerInverted);

    bool mLeftChannel;
    cFPGAAudioProc* mFPGA;
    UWORD mOwnGainAddress;
    UWORD mPartnerGainAddress;
};
