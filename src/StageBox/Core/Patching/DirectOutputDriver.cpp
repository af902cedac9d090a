#include "StageBox/Core/Patching/DirectOutputDriver.h"

#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/ChannelSourcePoints.h"
#include "StageBox/Core/FPGAInputProc.h"

#include <cstdio>

namespace
{
// Within 0.2 dB of unity counts as unity, so a level nudged by a fader's last step is clean.
constexpr GAIN kUnityWindow = 51;

const char* Name(UBYTE channel, char* buffer, size_t size)
{
    std::snprintf(buffer, size, "Direct Output, Input Channel %02d", channel + 1);
    return buffer;
}
} // namespace

cDirectOutputDriver::cDirectOutputDriver(UBYTE channel, cNonVolatileStorageManager* storage,
                                         cFPGAInputProc* inputProc, UWORD gainAddress)
    : mInputProc(inputProc), mGainAddress(gainAddress)
{
    char name[48];
    mAudioObject = new cDirectOutput(this, Name(channel, name, sizeof name), channel, storage);
}

void cDirectOutputDriver::SetGain(GAIN gain)
{
    if (mInputProc == nullptr)
        return;
    if (gain >= -kUnityWindow && gain <= kUnityWindow)
        gain = 0;
    mInputProc->WriteCoeff(mGainAddress, static_cast<ULONG>(cCoeffLookup::GetCoeffQ28(gain, 0, 0)));
}

void cDirectOutputDriver::SetSourcePoint(SLONG point)
{
    if (mInputProc == nullptr)
        return;
    // The last tap point's word is 0, what an unknown one gets; checked here so no
    // out-of-range value is ever held in the enum.
    if (point < INPUT_SOURCE_POST_PREAMP || point > INPUT_SOURCE_POST_DELAY)
    {
        LogError(JX_HERE, "Unknown Direct Output Source");
        point = INPUT_SOURCE_POST_DELAY;
    }
    mInputProc->SetDirectOutSourcePoint(static_cast<eInputChannelSourcePoint>(point));
}
