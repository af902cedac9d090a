#include "StageBox/Core/Processing/GraphicEQDriver.h"

#include "StageBox/Core/FPGAAudioProc.h"

namespace
{
constexpr ULONG kUnityGain = cFPGAAudioProc::FULL_SCALE;
} // namespace

cGraphicEQDriver::cGraphicEQDriver(const char* name, cFPGAAudioProc* fpga, UWORD coefficientBase,
                                   UWORD directGainAddress, UWORD eqGainAddress, cNonVolatileStorageManager* storage,
                                   bool forceDefaults)
    : mFPGA(fpga)
    , mCoefficientBase(coefficientBase)
    , mDirectGainAddress(directGainAddress)
    , mEQGainAddress(eqGainAddress)
{
    mAudioObject = new cGraphicEQUnit(this, name, storage, forceDefaults);
}

void cGraphicEQDriver::WriteBand(UBYTE band, const ULONG words[cGraphicEQUnit::WORDS])
{
    if (mFPGA == nullptr)
        return;
    // The processor takes b2, b1, b0, -a2, -a1.
    mFPGA->WriteBiquadCoeffs(static_cast<UWORD>(mCoefficientBase + cGraphicEQUnit::WORDS * band), words[2], words[1],
                             words[0], words[4], words[3]);
}

void cGraphicEQDriver::ApplyBypassGains(bool bypassed)
{
    if (mFPGA == nullptr)
        return;
    mFPGA->WriteCoeff(mDirectGainAddress, bypassed ? kUnityGain : 0);
    mFPGA->WriteCoeff(mEQGainAddress, bypassed ? 0 : kUnityGain);
}

void cGraphicEQDriver::SetEQPathMute(bool muted)
{
    if (mFPGA != nullptr)
        mFPGA->WriteCoeff(mEQGainAddress, muted ? 0 : kUnityGain);
}

void cGraphicEQDriver::Snapshot(bool take)
{
    if (Object() != nullptr)
        Object()->Snapshot(take);
}
