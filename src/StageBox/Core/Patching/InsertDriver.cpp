#include "StageBox/Core/Patching/InsertDriver.h"

#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/FPGAAudioProc.h"

namespace
{
// -64 dB in 1/256 dB: low enough to be silent while the paths switch.
constexpr GAIN kMutedGain = -0x4000;

UWORD InputWord(UBYTE channel, UWORD offset)
{
    return static_cast<UWORD>(channel * 128 + offset);
}

UWORD MixWord(UBYTE mix, UWORD offset)
{
    return static_cast<UWORD>(mix * 256 + offset);
}
} // namespace

UWORD cInsertDriver::InputSendAddress(UBYTE channel, int insert)
{
    return InputWord(channel, insert == 1 ? 0x70 : 0x71);
}

UWORD cInsertDriver::InputReturnAddress(UBYTE channel, int insert)
{
    return InputWord(channel, insert == 1 ? 0x35 : 0x6E);
}

UWORD cInsertDriver::InputThroughAddress(UBYTE channel, int insert)
{
    return InputWord(channel, insert == 1 ? 0x36 : 0x6F);
}

UWORD cInsertDriver::MixSendAddress(UBYTE mix)
{
    return MixWord(mix, 0xC8);
}

UWORD cInsertDriver::MixReturnAddress(UBYTE mix)
{
    return MixWord(mix, 0x01);
}

UWORD cInsertDriver::MixThroughAddress(UBYTE mix)
{
    return MixWord(mix, 0x02);
}

cInsertDriver::cInsertDriver(const char* name, cNonVolatileStorageManager* storage, cFPGAAudioProc* fpga,
                             UWORD sendAddress, UWORD returnAddress, UWORD throughAddress, bool reset)
    : mFPGA(fpga), mSendAddress(sendAddress), mReturnAddress(returnAddress), mThroughAddress(throughAddress)
{
    mAudioObject = new cInsertNetObject(this, name, storage, reset);
}

void cInsertDriver::ResetToDefaults()
{
    Object()->ResetToDefaults();
}

void cInsertDriver::WriteMuted()
{
    if (mFPGA == nullptr)
        return;
    const ULONG muted = static_cast<ULONG>(cCoeffLookup::GetCoeffQ28(kMutedGain, 0, 0));
    mFPGA->WriteCoeff(mReturnAddress, muted);
    mFPGA->WriteCoeff(mThroughAddress, muted);
}

void cInsertDriver::WriteFinal(bool assigned, bool bypassed, SLONG levelMode)
{
    if (mFPGA == nullptr)
        return;
    SLONG send = 0;
    SLONG returned = 0;
    bool known = true;
    switch (levelMode)
    {
    case cInsertNetObject::LEVEL_DIGITAL:
        send = SEND_DIGITAL;
        returned = RETURN_DIGITAL;
        break;
    case cInsertNetObject::LEVEL_ANALOGUE:
        send = SEND_DIGITAL;
        returned = RETURN_ANALOGUE;
        break;
    case cInsertNetObject::LEVEL_MINUS_10_DBV:
        send = SEND_MINUS_10_DBV;
        returned = RETURN_MINUS_10_DBV;
        break;
    default: known = false; break;
    }
    if (assigned && !bypassed)
    {
        // Return first, so the processed signal is in before the send level moves.
        if (known)
        {
            mFPGA->WriteCoeff(mReturnAddress, static_cast<ULONG>(returned));
            mFPGA->WriteCoeff(mSendAddress, static_cast<ULONG>(send));
        }
        mFPGA->WriteCoeff(mThroughAddress, 0);
    }
    else
    {
        mFPGA->WriteCoeff(mReturnAddress, 0);
        mFPGA->WriteCoeff(mThroughAddress, static_cast<ULONG>(UNITY));
        if (known)
            mFPGA->WriteCoeff(mSendAddress, static_cast<ULONG>(send));
    }
}
