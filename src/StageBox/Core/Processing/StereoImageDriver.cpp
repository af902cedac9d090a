#include "StageBox/Core/Processing/StereoImageDriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/FPGAAudioProc.h"

#include <cmath>

namespace
{
constexpr SWORD kOff = -32767;
constexpr SWORD kMonoGain = -1541;
constexpr int kWidths = cStereoImage::MAXIMUM_WIDTH + 1;

struct sWidthTables
{
    SWORD mA[kWidths];
    SWORD mB[kWidths];
    SWORD mC[kWidths];

    sWidthTables()
    {
        const double pi = 3.14159265358979323846;
        for (int w = 0; w < kWidths; ++w)
        {
            const double s = std::sin(pi * w / 200.0);
            mA[w] = static_cast<SWORD>(std::trunc(256.0 * 20.0 * std::log10((1.0 + s) / 2.0)));
            mB[w] = w < cStereoImage::MAXIMUM_WIDTH
                      ? static_cast<SWORD>(std::trunc(256.0 * 20.0 * std::log10((1.0 - s) / 2.0)))
                      : kOff;
            mC[w] = w >= 1 ? static_cast<SWORD>(std::trunc(-18432.0 * (100 - w) / 99.0)) : kOff;
        }
    }
};

const sWidthTables& Tables()
{
    static const sWidthTables tables;
    return tables;
}

UWORD ClampWidth(UWORD width)
{
    return width > cStereoImage::MAXIMUM_WIDTH ? cStereoImage::MAXIMUM_WIDTH : width;
}
} // namespace

SWORD cStereoImageDriver::GetWidthGainA(UWORD width)
{
    return Tables().mA[ClampWidth(width)];
}

SWORD cStereoImageDriver::GetWidthGainB(UWORD width)
{
    return Tables().mB[ClampWidth(width)];
}

SWORD cStereoImageDriver::GetWidthGainC(UWORD width)
{
    return Tables().mC[ClampWidth(width)];
}

cStereoImageDriver::cStereoImageDriver(const char* name, bool leftChannel, cNonVolatileStorageManager* storage,
                                       UBYTE channel, cFPGAAudioProc* fpga, UWORD ownGainAddress,
                                       UWORD partnerGainAddress)
    : mLeftChannel(leftChannel), mFPGA(fpga), mOwnGainAddress(ownGainAddress), mPartnerGainAddress(partnerGainAddress)
{
    mAudioObject = new cStereoImage(this, name, channel, storage);
}

void cStereoImageDriver::WriteGains(SWORD own, bool ownInverted, SWORD partner, bool partnerInverted)
{
    if (mFPGA == nullptr)
        return;
    mFPGA->WriteCoeff(mOwnGainAddress, static_cast<ULONG>(cCoeffLookup::GetCoeffQ28(own, 0, ownInverted ? 1 : 0)));
    mFPGA->WriteCoeff(mPartnerGainAddress,
                      static_cast<ULONG>(cCoeffLookup::GetCoeffQ28(partner, 0, partnerInverted ? 1 : 0)));
}

void cStereoImageDriver::SetStereoImage(UWORD width, UBYTE mode)
{
    if (width > cStereoImage::MAXIMUM_WIDTH)
        LogError(JX_HERE, "Width is %d, max allowed is %d", width, cStereoImage::MAXIMUM_WIDTH);
    if (mode > cStereoImage::LAST_MODE)
    {
        LogError(JX_HERE, "Invalid stereo image mode %d", mode);
        if (mFPGA != nullptr)
        {
            mFPGA->WriteCoeff(mOwnGainAddress, 0);
            mFPGA->WriteCoeff(mPartnerGainAddress, 0);
        }
        return;
    }
    const SWORD a = GetWidthGainA(width);
    const SWORD b = GetWidthGainB(width);
    const SWORD c = GetWidthGainC(width);
    const bool left = mLeftChannel;
    switch (mode)
    {
    case cStereoImage::MODE_LEFT_RIGHT: WriteGains(a, false, b, false); break;
    case cStereoImage::MODE_RIGHT_LEFT: WriteGains(b, false, a, false); break;
    case cStereoImage::MODE_LEFT_INVERTED_RIGHT:
        if (left)
            WriteGains(a, true, b, false);
        else
            WriteGains(a, false, b, true);
        break;
    case cStereoImage::MODE_RIGHT_INVERTED_LEFT:
        if (left)
            WriteGains(b, false, a, true);
        else
            WriteGains(b, true, a, false);
        break;
    case cStereoImage::MODE_MONO: WriteGains(kMonoGain, false, kMonoGain, false); break;
    case cStereoImage::MODE_LEFT_LEFT:
        if (left)
            WriteGains(0, false, kOff, false);
        else
            WriteGains(kOff, false, 0, false);
        break;
    case cStereoImage::MODE_RIGHT_RIGHT:
        if (left)
            WriteGains(kOff, false, 0, false);
        else
            WriteGains(0, false, kOff, false);
        break;
    default: // mid/side
        if (left)
            WriteGains(0, false, c, false);
        else
            WriteGains(c, true, 0, false);
        break;
    }
}

void cStereoImageDriver::StereoConfigurationChanged()
{
    GetStereoImage()->Reconfigure();
}
