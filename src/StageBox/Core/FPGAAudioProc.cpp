#include "StageBox/Core/FPGAAudioProc.h"

#include "JXNet/Core/LogFunctions.h"

#include <cmath>
#include <vector>

namespace
{
constexpr ULONG kCoeffMask = ~static_cast<ULONG>(0xF);
} // namespace

cFPGAAudioProc::cFPGAAudioProc(cUSBDriverFDSP* driver, eFPGAProcessors processor)
    : mDriver(driver), mProcessor(processor)
{
}

cFPGAAudioProc::~cFPGAAudioProc()
{
    delete[] mFlagMasks;
}

void cFPGAAudioProc::WriteCoeff(UWORD address, ULONG value)
{
    const ULONG word = value & kCoeffMask;
    if (mDriver != nullptr)
        mDriver->QueueWrite(mProcessor, address, &word, 1);
}

void cFPGAAudioProc::WriteOffsetCoeff(UWORD registerNumber, ULONG value)
{
    // The registers sit at the top of the address space: r - 0x2000 wraps to 0xE000 + r.
    const UWORD address = static_cast<UWORD>(registerNumber - 0x2000);
    if (mDriver != nullptr)
        mDriver->QueueWrite(mProcessor, address, &value, 1);
}

void cFPGAAudioProc::WriteBiquadCoeffs(UWORD address, ULONG b0, ULONG b1, ULONG b2, ULONG a1, ULONG a2)
{
    const ULONG words[5] = {(b0 & kCoeffMask) | 1u, b1 & kCoeffMask, b2 & kCoeffMask, a1 & kCoeffMask,
                            a2 & kCoeffMask};
    if (mDriver != nullptr)
        mDriver->QueueWrite(mProcessor, address, words, 5);
}

void cFPGAAudioProc::WriteChannelFlags(UBYTE channel, ULONG mask)
{
    if (mDriver != nullptr)
        mDriver->QueueWrite(mProcessor, static_cast<UWORD>(CHANNEL_FLAGS_BASE + channel), &mask, 1);
}

void cFPGAAudioProc::LoadProgram()
{
    if (mDriver == nullptr)
        return;
    const std::vector<uint64_t> image(PROGRAM_WORDS, 0);
    mDriver->WriteAudioProcessorMicroCode(mProcessor);
    mDriver->LoadDSPProgramCode(mProcessor, image.data());
}

void cFPGAAudioProc::WriteLogTableEntries()
{
    for (UBYTE i = 0; i < LOG_TABLE_ENTRIES; ++i)
    {
        const double value = std::log(std::pow(2.0, i)) * 0.0625 * 268435456.0;
        WriteOffsetCoeff(static_cast<UWORD>(LOG_TABLE_REGISTER + i),
                         static_cast<ULONG>(static_cast<int64_t>(std::trunc(value))) & kCoeffMask);
    }
}

void cFPGAAudioProc::CreateFlagMasks(UBYTE channels)
{
    delete[] mFlagMasks;
    mFlagChannels = channels;
    mFlagMasks = new ULONG[channels]();
}

bool cFPGAAudioProc::CheckChannel(UBYTE channel, UBYTE channels, const char* what) const
{
    if (channel < channels)
        return true;
    LogError(JX_HERE, "%s - channel %d out of range", what, channel);
    return false;
}

ULONG cFPGAAudioProc::GetChannelFlags(UBYTE channel) const
{
    return channel < mFlagChannels ? mFlagMasks[channel] : 0;
}

void cFPGAAudioProc::UpdateChannelFlag(UBYTE channel, UBYTE bit, bool on)
{
    if (!CheckChannel(channel, mFlagChannels, "SetChannelFlag"))
        return;
    if (bit > 31)
    {
        LogError(JX_HERE, "SetChannelFlag - bit %d out of range", bit);
        return;
    }
    if (on)
        mFlagMasks[channel] |= 1u << bit;
    else
        mFlagMasks[channel] &= ~(1u << bit);
    WriteChannelFlags(channel, mFlagMasks[channel]);
}
