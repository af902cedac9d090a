#include "StageBox/Core/FPGADelayUnit.h"
#include "StageBox/Core/FPGADynProc.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/FPGAMixProc.h"

#include "RecordingRack.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
constexpr UBYTE kInputBus = 0x75;
constexpr UBYTE kMixBus = 0x95;
constexpr UBYTE kDynamicsBus = 0xB5;
constexpr UBYTE kDelayBus = 0x55;

class FPGAAudioProcTest : public ::testing::Test
{
protected:
    // The last word that reached the device at an address, after the buffers are drained.
    uint64_t Word(UBYTE bus, UWORD address)
    {
        mRack.mManager.ServiceDrivers();
        uint64_t word = 0xDEADull;
        EXPECT_TRUE(mRack.mDevice.FindFPGAWord(bus, address, &word)) << std::hex << address;
        return word;
    }
    std::vector<UWORD> QueuedAddresses(eFPGAProcessors processor)
    {
        const cUSBDriverFDSP::cFDSPCommandBuffer* buffer = mDriver.GetCommandBuffer(processor);
        std::vector<UWORD> addresses;
        for (UWORD i = buffer->GetReadIndex(); i != buffer->GetWriteIndex(); i = (i + 1) % buffer->GetSize())
            addresses.push_back(buffer->GetEntry(i).mAddress);
        return addresses;
    }

    cLogCapture mLog;
    sRecordingRack mRack;
    cUSBDriverFDSP mDriver{&mRack.mManager};
};
} // namespace

TEST_F(FPGAAudioProcTest, BaseWritesClearTheLowBitsExceptOffsetWrites)
{
    cFPGAMixProc mix(&mDriver);
    mix.WriteCoeff(0x0100, 0x1234567F);
    mix.WriteOffsetCoeff(5, 0x1234567F);
    mix.WriteBiquadCoeffs(0x0200, 0x10000000, 0xFFFFFFFF, 0x1F, 0, 0xF);
    EXPECT_EQ(Word(kMixBus, 0x0100), 0x12345670u);
    EXPECT_EQ(Word(kMixBus, 0xE005), 0x1234567Fu);
    EXPECT_EQ(Word(kMixBus, 0x0200), 0x10000001u);
    EXPECT_EQ(Word(kMixBus, 0x0201), 0xFFFFFFF0u);
    EXPECT_EQ(Word(kMixBus, 0x0202), 0x10u);
    EXPECT_EQ(Word(kMixBus, 0x0204), 0u);
    mix.WriteMixerCoeff(3, 0x2000000F);
    EXPECT_EQ(Word(kMixBus, 3 * 256 + 201), 0x20000000u);
}

TEST_F(FPGAAudioProcTest, ChannelFlagsKeepTheWholeMask)
{
    cFPGAInputProc input(&mDriver);
    input.SetChannelFlag(3, 4, true);
    EXPECT_EQ(Word(kInputBus, 0xE083), 0x10u);
    input.SetChannelFlag(3, 0, true);
    EXPECT_EQ(Word(kInputBus, 0xE083), 0x11u);
    input.SetChannelFlag(3, 4, false);
    EXPECT_EQ(Word(kInputBus, 0xE083), 0x01u);

    const size_t before = mDriver.GetCommandBuffer(FPGA_INPUT_PROCESSOR)->GetWriteIndex();
    input.SetChannelFlag(128, 0, true);
    input.SetChannelFlag(0, 32, true);
    EXPECT_EQ(mDriver.GetCommandBuffer(FPGA_INPUT_PROCESSOR)->GetWriteIndex(), before);
    EXPECT_EQ(mLog.Count("out of range"), 2);
}

TEST_F(FPGAAudioProcTest, LogTableOfEveryProcessor)
{
    cFPGADynProc dynamics(&mDriver);
    EXPECT_EQ(Word(kDynamicsBus, 0xE100), 0u);
    EXPECT_EQ(Word(kDynamicsBus, 0xE101), 0xB17210u);
    EXPECT_EQ(Word(kDynamicsBus, 0xE11F), 0x157CD0E0u);
    // The dynamics processor's own start-up registers.
    EXPECT_EQ(Word(kDynamicsBus, 0xE00C), 0xFFE4BDA7u);
    EXPECT_EQ(Word(kDynamicsBus, 0xE010), 0xFB651392u);
    EXPECT_EQ(Word(kDynamicsBus, 0xE008), 48u);
}

TEST_F(FPGAAudioProcTest, InputProcessorStartUpOrderAndProgram)
{
    cFPGAInputProc input(&mDriver);
    // Microcode, then the 512-word program in 7 chunks, straight to the device.
    const std::vector<cRecordingUSBDevice::tFrame> frames = mRack.mDevice.Frames();
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_EQ(frames[0][10], 0x65);
    EXPECT_EQ(frames[1][10], kInputBus);

    std::vector<UWORD> expected;
    for (UWORD r : {0, 1, 2, 18, 4, 30, 54, 55, 56, 57, 58, 59, 60, 46, 45, 44, 48, 47, 51, 50, 49, 53, 52})
        expected.push_back(static_cast<UWORD>(0xE000 + r));
    for (UWORD i = 0; i < 32; ++i)
        expected.push_back(static_cast<UWORD>(0xE100 + i));
    for (UWORD r : {31, 32, 33, 34, 3,  16, 19, 20, 21, 22, 23, 26, 27, 28,
                    29, 11, 12, 17, 24, 25, 5,  6,  7,  8,  9,  10, 13, 14, 15})
        expected.push_back(static_cast<UWORD>(0xE000 + r));
    EXPECT_EQ(QueuedAddresses(FPGA_INPUT_PROCESSOR), expected);

    EXPECT_EQ(Word(kInputBus, 0xE036), static_cast<uint64_t>(static_cast<ULONG>(0.01036260108500342 * 268435456.0)));
    // Send sources 0, 3, 4 and off.
    EXPECT_EQ(Word(kInputBus, 0xE01F), 80u);
    EXPECT_EQ(Word(kInputBus, 0xE020), 784u);
    EXPECT_EQ(Word(kInputBus, 0xE021), 816u);
    EXPECT_EQ(Word(kInputBus, 0xE022), 0u);
    // The 150 Hz high-pass: b0 just under 1.0 in Q28, plus the rounding bit 8.
    const uint64_t b0 = Word(kInputBus, 0xE02E);
    EXPECT_GT(b0, 0x0F000000u);
    EXPECT_LT(b0, 0x10000000u);
}

TEST_F(FPGAAudioProcTest, MixProcessorStartUpOrder)
{
    cFPGAMixProc mix(&mDriver);
    std::vector<UWORD> expected;
    for (UWORD r : {0, 1, 2, 7, 4, 18})
        expected.push_back(static_cast<UWORD>(0xE000 + r));
    for (UWORD i = 0; i < 32; ++i)
        expected.push_back(static_cast<UWORD>(0xE100 + i));
    for (UWORD r : {23, 24, 19, 20, 21, 22, 3, 5, 6, 8, 9, 10, 11, 14, 15, 16, 17, 12, 13})
        expected.push_back(static_cast<UWORD>(0xE000 + r));
    EXPECT_EQ(QueuedAddresses(FPGA_MIX_PROCESSOR), expected);
    EXPECT_EQ(Word(kMixBus, 0xE013), 48u);
    EXPECT_EQ(Word(kMixBus, 0xE014), 64u);
    EXPECT_EQ(Word(kMixBus, 0xE015), 2256u);
    EXPECT_EQ(Word(kMixBus, 0xE016), 0u);
    EXPECT_EQ(Word(kMixBus, 0xE008), 0xFFE4BDA8u);
}

TEST_F(FPGAAudioProcTest, UnknownSourcePointsWriteZeroAndAreReported)
{
    cFPGAInputProc input(&mDriver);
    cFPGAMixProc mix(&mDriver);
    input.SetMixSendSourcePoint(2, static_cast<eInputChannelSourcePoint>(9));
    EXPECT_TRUE(mLog.Contains("Unknown Mix Send Source - Send 2"));
    EXPECT_EQ(Word(kInputBus, 0xE021), 0u);
    input.SetDirectOutSourcePoint(INPUT_SOURCE_POST_INSERT_B_RETURN);
    EXPECT_EQ(Word(kInputBus, 0xE023), 1472u);
    input.SetDirectOutSourcePoint(static_cast<eInputChannelSourcePoint>(8));
    EXPECT_TRUE(mLog.Contains("Unknown Direct Output Source"));
    EXPECT_EQ(Word(kInputBus, 0xE023), 0u);
    mix.SetMixSendSourcePoint(1, static_cast<eMixChannelSourcePoint>(6));
    EXPECT_TRUE(mLog.Contains("Unknown Mix Send Source - SendPoint 1"));
    EXPECT_EQ(Word(kMixBus, 0xE014), 0u);
    // A send beyond the four registers would overwrite the direct output's.
    input.SetMixSendSourcePoint(4, INPUT_SOURCE_POST_PREAMP);
    EXPECT_EQ(Word(kInputBus, 0xE023), 0u);
    EXPECT_TRUE(mLog.Contains("Mix send 4 out of range"));
}

TEST_F(FPGAAudioProcTest, ChannelMaps)
{
    cFPGAInputProc input(&mDriver);
    cFPGAMixProc mix(&mDriver);
    cFPGADynProc dynamics(&mDriver);

    const sFPGACompressorMap* in = input.GetCompressorMap(2);
    ASSERT_NE(in, nullptr);
    const UWORD b = 2 * 128 + 0x41;
    EXPECT_EQ(in->mEntries[0], b);
    EXPECT_EQ(in->mEntries[4], b + 6);
    EXPECT_EQ(in->mEntries[21], b + 20);
    EXPECT_EQ(in->mEntries[23], b + 4);
    EXPECT_EQ(in->mEntries[24], 7);
    EXPECT_EQ(in->mEntries[25], b + 12);
    EXPECT_EQ(mix.GetCompressorMap(1)->mEntries[0], 256 + 0xAF);
    EXPECT_EQ(mix.GetCompressorMap(1)->mEntries[24], 2);
    EXPECT_EQ(input.GetGateMap(1)->mEntries[0], 128 + 0x2D);
    EXPECT_EQ(input.GetGateMap(1)->mEntries[7], 128 + 0x34);
    EXPECT_EQ(input.GetPreampModelMap(0)->mEntries[1], 0x08);
    EXPECT_EQ(input.GetPreampModelMap(0)->mEntries[15], 0x13);
    EXPECT_EQ(input.GetProcessingBlocks()->mCodes[2], 5);
    EXPECT_EQ(mix.GetProcessingBlocks()->mCodes[1], 1);

    const sFPGADynamicsUnitMap* unit = dynamics.GetUnitMap(1);
    ASSERT_NE(unit, nullptr);
    const std::vector<std::pair<int, int>> entries = {{0, 104}, {11, 159}, {12, 165}, {15, 180}, {16, 197},
                                                      {25, 242}, {26, 0},  {27, 1},   {129, 103}, {130, 189},
                                                      {137, 196}, {138, 164}, {139, 185}, {140, 188}, {142, 186}};
    for (const auto& e : entries)
        EXPECT_EQ(unit->mEntries[e.first], 256 + e.second) << "entry " << e.first;

    EXPECT_EQ(input.GetCompressorMap(128), nullptr);
    EXPECT_EQ(dynamics.GetUnitMap(64), nullptr);
}

TEST_F(FPGAAudioProcTest, TapCodesAndListenRegisters)
{
    EXPECT_EQ(cFPGAInputProc::GetTapAddress(5, cFPGAInputProc::TAP_COMPRESSOR), 0x2B7u);
    EXPECT_EQ(cFPGAInputProc::GetTapAddress(0x105, 0), (1u << 18) | (5u << 7));
    EXPECT_EQ(cFPGAMixProc::GetTapAddress(0x102, cFPGAMixProc::TAP_COMPRESSOR), (1u << 19) | (2u << 8) | 0xA5);
    EXPECT_EQ(cFPGADynProc::GetTapAddress(3), 3u << 8);
    EXPECT_EQ(cFPGAInputProc::GetListenBusSecondRegister(1), 41);
    EXPECT_EQ(cFPGADynProc::GetListenBusFirstRegister(1), 25);
    EXPECT_EQ(cFPGAMixProc::GetListenBusSecondRegister(0), 29);
}

TEST_F(FPGAAudioProcTest, DelayAmounts)
{
    cFPGADelayUnit delay(&mDriver);
    delay.WriteDelayAmount(170, 65535);
    EXPECT_EQ(Word(kDelayBus, 202), 65535u);
    delay.WriteDelayAmount(159, 65535);
    EXPECT_EQ(Word(kDelayBus, 159), 65535u);
    delay.WriteDelayAmount(100, 32767);
    EXPECT_EQ(Word(kDelayBus, 100), 32767u);

    const UWORD before = mDriver.GetCommandBuffer(FPGA_DELAY_UNIT)->GetWriteIndex();
    delay.WriteDelayAmount(100, 32768);
    EXPECT_TRUE(mLog.Contains("Delay value too high"));
    delay.WriteDelayAmount(192, 1);
    EXPECT_TRUE(mLog.Contains("ChannelNumber out of range"));
    EXPECT_EQ(mDriver.GetCommandBuffer(FPGA_DELAY_UNIT)->GetWriteIndex(), before);
}
