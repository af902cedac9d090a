#include "StageBox/Core/FPGAInputProc.h"

#include "AES-Standards/Convert.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXCommon/FilterCoefficients.h"

#include <cmath>

namespace
{
const UWORD kCompressorOffsets[sFPGACompressorMap::ENTRIES] = {0,  1,  2,  3,  6,  5,  14, 8,  9,  7, 10, 13, 15,
                                                               16, 17, 18, 19, 21, 22, 23, 24, 20, 11, 4, 0, 12};
constexpr int kCompressorConstantEntry = 24;
const UWORD kPreampOffsets[sFPGAPreampModelMap::ENTRIES] = {0x04, 0x08, 0x05, 0x06, 0x07, 0x09, 0x0A, 0x0B,
                                                            0x11, 0x0C, 0x0D, 0x0E, 0x10, 0x0F, 0x12, 0x13};
const ULONG kSourcePointCodes[8] = {80, 496, 768, 784, 816, 1440, 1472, 0};

ULONG Q28(double value)
{
    return static_cast<ULONG>(static_cast<int64_t>(std::trunc(value * 268435456.0)));
}

struct sRegister
{
    UWORD mRegister;
    ULONG mValue;
};
} // namespace

cFPGAInputProc::cFPGAInputProc(cUSBDriverFDSP* driver)
    : cFPGAAudioProc(driver, FPGA_INPUT_PROCESSOR)
    , mCompressorMaps(CHANNELS)
    , mGateMaps(CHANNELS)
    , mPreampModelMaps(CHANNELS)
    , mProcessingBlocks{{0, 1, 5, 4, 6, 2, 3}}
{
    CreateFlagMasks(CHANNELS);
    for (UWORD n = 0; n < CHANNELS; ++n)
    {
        const UWORD block = static_cast<UWORD>(n * CHANNEL_WORDS);
        const UWORD compressor = static_cast<UWORD>(block + 0x41);
        for (int i = 0; i < sFPGACompressorMap::ENTRIES; ++i)
            mCompressorMaps[n].mEntries[i] = static_cast<UWORD>(compressor + kCompressorOffsets[i]);
        mCompressorMaps[n].mEntries[kCompressorConstantEntry] = 7;
        for (int i = 0; i < sFPGAGateMap::ENTRIES; ++i)
            mGateMaps[n].mEntries[i] = static_cast<UWORD>(block + 0x2D + i);
        for (int i = 0; i < sFPGAPreampModelMap::ENTRIES; ++i)
            mPreampModelMaps[n].mEntries[i] = static_cast<UWORD>(block + kPreampOffsets[i]);
    }

    LoadProgram();

    static const sRegister kFirst[] = {{0, 0x10000000}, {1, 0xF0000000}, {2, 0},
                                       {18, 16},        {4, 0x04000000}, {30, 0x40000000}};
    for (const sRegister& r : kFirst)
        WriteOffsetCoeff(r.mRegister, r.mValue);

    static const double kConstants[] = {0.01036260108500342,   0.00007038040606588414, 0.0002603827611897813,
                                        0.00010416124150780526, 0.0010411243202754772, 0.00010416124150780526,
                                        0.04332169878499658};
    for (UWORD i = 0; i < 7; ++i)
        WriteOffsetCoeff(static_cast<UWORD>(54 + i), Q28(kConstants[i]));

    const double period = 1.0 / 96000.0;
    double c[5];
    CalculateSecondOrderHighPassCoeffs(0.707106781187, UWORDToFrequency(24099), 1.0, period, 96000.0, c[0], c[1],
                                       c[2], c[3], c[4]);
    static const UWORD kHighPassRegisters[5] = {46, 45, 44, 48, 47};
    for (int i = 0; i < 5; ++i)
        WriteOffsetCoeff(kHighPassRegisters[i], Q28(c[i]) + 8);
    CalculateSecondOrderLowPassCoeffs(1.0, UWORDToFrequency(56622), 1.0, period, 96000.0, c[0], c[1], c[2], c[3],
                                      c[4]);
    static const UWORD kLowPassRegisters[5] = {51, 50, 49, 53, 52};
    for (int i = 0; i < 5; ++i)
        WriteOffsetCoeff(kLowPassRegisters[i], Q28(c[i]) + 8);

    WriteLogTable();

    SetMixSendSourcePoint(0, INPUT_SOURCE_POST_PREAMP);
    SetMixSendSourcePoint(1, INPUT_SOURCE_POST_INSERT_A_RETURN);
    SetMixSendSourcePoint(2, INPUT_SOURCE_POST_PEQ);
    SetMixSendSourcePoint(3, INPUT_SOURCE_POST_DELAY);

    static const sRegister kLast[] = {
        {3, 0x08000000},  {16, 0x02000000}, {19, 0x84A},      {20, 0xFFE4BDA8}, {21, 0x0439AB40}, {22, 0xFD156540},
        {23, 0x00E0A540}, {26, 0x0FFFEF40}, {27, 0x0FFBB960}, {28, 0x07D3ED00}, {29, 0x02162860}, {11, 0x03D2F1A9},
        {12, 0xFC2D0E57}, {17, 0x08802392}, {24, 0x500},      {25, 0xFF4FFFFF}, {5, 0x02A791F5},  {6, 0x02A791F5},
        {7, 0x0AB0DC15},  {8, 0xF2A791F5},  {9, 0x0D586E0B},  {10, 0x0AB0DC15}, {13, 0xF0020277}, {14, 0x0FFDFD89},
        {15, 0x0FFBFB11}};
    for (const sRegister& r : kLast)
        WriteOffsetCoeff(r.mRegister, r.mValue);
}

cFPGAInputProc::~cFPGAInputProc() = default;

void cFPGAInputProc::WriteChannelCoeff(UWORD address, ULONG value)
{
    WriteCoeff(address, value);
}

void cFPGAInputProc::SetChannelFlag(UBYTE channel, UBYTE bit, bool on)
{
    UpdateChannelFlag(channel, bit, on);
}

void cFPGAInputProc::WriteLogTable()
{
    WriteLogTableEntries();
}

const sFPGACompressorMap* cFPGAInputProc::GetCompressorMap(UBYTE channel) const
{
    return CheckChannel(channel, CHANNELS, "GetCompressorMap") ? &mCompressorMaps[channel] : nullptr;
}

const sFPGAGateMap* cFPGAInputProc::GetGateMap(UBYTE channel) const
{
    return CheckChannel(channel, CHANNELS, "GetGateMap") ? &mGateMaps[channel] : nullptr;
}

const sFPGAPreampModelMap* cFPGAInputProc::GetPreampModelMap(UBYTE channel) const
{
    return CheckChannel(channel, CHANNELS, "GetPreampModelMap") ? &mPreampModelMaps[channel] : nullptr;
}

void cFPGAInputProc::SetMixSendSourcePoint(UBYTE send, eInputChannelSourcePoint point)
{
    // Only four send registers exist; a larger send would land on the direct output's.
    if (send >= MIX_SENDS)
    {
        LogError(JX_HERE, "Mix send %d out of range", send);
        return;
    }
    ULONG code = 0;
    if (static_cast<unsigned>(point) < 8)
        code = kSourcePointCodes[point];
    else
        LogError(JX_HERE, "Unknown Mix Send Source - Send %d", send);
    WriteOffsetCoeff(static_cast<UWORD>(31 + send), code);
}

void cFPGAInputProc::SetDirectOutSourcePoint(eInputChannelSourcePoint point)
{
    ULONG code = 0;
    if (static_cast<unsigned>(point) < 8)
        code = kSourcePointCodes[point];
    else
        LogError(JX_HERE, "Unknown Direct Output Source");
    WriteOffsetCoeff(35, code);
}

void cFPGAInputProc::ServiceManager()
{
    if (mDriver != nullptr)
        mDriver->ServiceManager();
}

ULONG cFPGAInputProc::GetTapAddress(UWORD channel, UWORD offset)
{
    return (static_cast<ULONG>(channel >> 8) << 18) | (static_cast<ULONG>(channel & 0xFF) << 7) | offset;
}
