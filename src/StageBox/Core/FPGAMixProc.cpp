#include "StageBox/Core/FPGAMixProc.h"

#include "JXNet/Core/LogFunctions.h"

namespace
{
const UWORD kCompressorOffsets[sFPGACompressorMap::ENTRIES] = {0,  1,  2,  3,  6,  5,  14, 8,  9,  7, 10, 13, 15,
                                                               16, 17, 18, 19, 21, 22, 23, 24, 20, 11, 4, 0, 12};
constexpr int kCompressorConstantEntry = 24;
const ULONG kSourcePointCodes[6] = {48, 64, 352, 1872, 2256, 0};

struct sRegister
{
    UWORD mRegister;
    ULONG mValue;
};
} // namespace

cFPGAMixProc::cFPGAMixProc(cUSBDriverFDSP* driver)
    : cFPGAAudioProc(driver, FPGA_MIX_PROCESSOR), mCompressorMaps(CHANNELS), mProcessingBlocks{{0, 1}}
{
    CreateFlagMasks(CHANNELS);
    for (UWORD n = 0; n < CHANNELS; ++n)
    {
        const UWORD compressor = static_cast<UWORD>(n * CHANNEL_WORDS + 0xAF);
        for (int i = 0; i < sFPGACompressorMap::ENTRIES; ++i)
            mCompressorMaps[n].mEntries[i] = static_cast<UWORD>(compressor + kCompressorOffsets[i]);
        mCompressorMaps[n].mEntries[kCompressorConstantEntry] = 2;
    }

    LoadProgram();

    static const sRegister kFirst[] = {{0, 0x10000000}, {1, 0xF0000000}, {2, 0},
                                       {7, 16},         {4, 0x04000000}, {18, 0x40000000}};
    for (const sRegister& r : kFirst)
        WriteOffsetCoeff(r.mRegister, r.mValue);
    WriteLogTable();
    WriteOffsetCoeff(23, 0x00100000);
    WriteOffsetCoeff(24, 0x100);
    SetMixSendSourcePoint(0, MIX_SOURCE_POINT_0);
    SetMixSendSourcePoint(1, MIX_SOURCE_POINT_1);
    SetMixSendSourcePoint(2, MIX_SOURCE_POINT_4);
    SetMixSendSourcePoint(3, MIX_SOURCE_OFF);
    static const sRegister kLast[] = {{3, 0x08000000},  {5, 0x02000000},  {6, 0x84A},       {8, 0xFFE4BDA8},
                                      {9, 0x0439AB40},  {10, 0xFD156540}, {11, 0x00E0A540}, {14, 0x0FFFEF40},
                                      {15, 0x0FFBB960}, {16, 0x07D3ED00}, {17, 0x02162860}, {12, 0x500},
                                      {13, 0xFF4FFFFF}};
    for (const sRegister& r : kLast)
        WriteOffsetCoeff(r.mRegister, r.mValue);
}

cFPGAMixProc::~cFPGAMixProc() = default;

void cFPGAMixProc::WriteChannelCoeff(UWORD address, ULONG value)
{
    WriteCoeff(address, value);
}

void cFPGAMixProc::SetChannelFlag(UBYTE channel, UBYTE bit, bool on)
{
    UpdateChannelFlag(channel, bit, on);
}

void cFPGAMixProc::WriteLogTable()
{
    WriteLogTableEntries();
}

const sFPGACompressorMap* cFPGAMixProc::GetCompressorMap(UBYTE channel) const
{
    return CheckChannel(channel, CHANNELS, "GetCompressorMap") ? &mCompressorMaps[channel] : nullptr;
}

void cFPGAMixProc::SetMixSendSourcePoint(UBYTE send, eMixChannelSourcePoint point)
{
    // Only four send registers exist; a larger send would land on other registers.
    if (send >= MIX_SENDS)
    {
        LogError(JX_HERE, "Mix send %d out of range", send);
        return;
    }
    ULONG code = 0;
    if (static_cast<unsigned>(point) < 6)
        code = kSourcePointCodes[point];
    else
        LogError(JX_HERE, "Unknown Mix Send Source - SendPoint %d", send);
    WriteOffsetCoeff(static_cast<UWORD>(19 + send), code);
}

void cFPGAMixProc::WriteMixerCoeff(UBYTE channel, ULONG value)
{
    if (!CheckChannel(channel, CHANNELS, "WriteMixerCoeff"))
        return;
    WriteCoeff(static_cast<UWORD>(channel * CHANNEL_WORDS + MIXER_COEFF_OFFSET), value);
}

void cFPGAMixProc::ServiceManager()
{
    if (mDriver != nullptr)
        mDriver->ServiceManager();
}

ULONG cFPGAMixProc::GetTapAddress(UWORD channel, UWORD offset)
{
    return (static_cast<ULONG>(channel >> 8) << 19) | (static_cast<ULONG>(channel & 0xFF) << 8) | offset;
}
