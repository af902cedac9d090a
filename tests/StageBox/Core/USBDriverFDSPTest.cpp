#include "StageBox/Core/USBDriverFDSP.h"

#include "RecordingRack.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
std::vector<uint64_t> Program(size_t words)
{
    std::vector<uint64_t> program(words);
    // The top 16 bits must never reach the device.
    for (size_t i = 0; i < words; ++i)
        program[i] = 0xABCD000000000000ull | (static_cast<uint64_t>(i) << 24) | (i * 3);
    return program;
}

UWORD FrameLength(const cRecordingUSBDevice::tFrame& frame)
{
    return static_cast<UWORD>((frame[0] << 8) | frame[1]);
}
} // namespace

TEST(USBDriverFDSP, MixerProgramLoadsInThirteenFrames)
{
    sRecordingRack rack;
    cUSBDriverFDSP driver(&rack.mManager);
    const std::vector<uint64_t> program = Program(1024);
    driver.LoadDSPProgramCode(FPGA_MIXER, program.data());

    const std::vector<cRecordingUSBDevice::tFrame> frames = rack.mDevice.Frames();
    ASSERT_EQ(frames.size(), 13u);
    for (size_t k = 0; k < frames.size(); ++k)
    {
        const cRecordingUSBDevice::tFrame& f = frames[k];
        const size_t words = k < 12 ? 84 : 16;
        ASSERT_EQ(f.size(), 6 * words + 14) << "frame " << k;
        EXPECT_EQ(FrameLength(f), f.size());
        EXPECT_EQ(cRecordingUSBDevice::tFrame(f.begin() + 2, f.begin() + 12),
                  Bytes({0x02, 0x00, 0x00, static_cast<int>((6 * words + 4) >> 8),
                         static_cast<int>((6 * words + 4) & 0xFF), 0x5F, 0x01, 0x00, 0x15, 0x00}));
        EXPECT_EQ((f[12] << 8) | f[13], 0x8000 + 84 * static_cast<int>(k));
    }
    EXPECT_EQ(frames[0].size(), 518u);
    EXPECT_EQ(frames[12].size(), 110u);
    EXPECT_EQ((frames[12][12] << 8) | frames[12][13], 0x83F0);

    const std::vector<cRecordingUSBDevice::sFPGAWord> words = rack.mDevice.FPGAWrites(0x15);
    ASSERT_EQ(words.size(), 1024u);
    for (size_t i = 0; i < words.size(); ++i)
    {
        ASSERT_EQ(words[i].mAddress, 0x8000 + i);
        ASSERT_EQ(words[i].mWord, program[i] & 0xFFFFFFFFFFFFull);
    }
}

TEST(USBDriverFDSP, SecondDelayProgramPartIsOneFrameAt85C0)
{
    sRecordingRack rack;
    cUSBDriverFDSP driver(&rack.mManager);
    const std::vector<uint64_t> program = Program(64);
    driver.LoadDSPProgramCode(FPGA_DELAY_UNIT_SECOND_PART, program.data());
    const std::vector<cRecordingUSBDevice::tFrame> frames = rack.mDevice.Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].size(), 6u * 64 + 14);
    EXPECT_EQ(frames[0][10], 0x55);
    EXPECT_EQ((frames[0][12] << 8) | frames[0][13], 0x85C0);
}

TEST(USBDriverFDSP, ProgramLoadRefusals)
{
    cLogCapture log;
    sRecordingRack rack;
    cUSBDriverFDSP driver(&rack.mManager);
    driver.LoadDSPProgramCode(FPGA_MIXER, nullptr);
    EXPECT_TRUE(log.Contains("Pointer to the program code for the mixer must be passed into LoadDSPProgramCode"));
    const std::vector<uint64_t> program = Program(1024);
    driver.LoadDSPProgramCode(static_cast<eFPGAProcessors>(6), program.data());
    EXPECT_TRUE(log.Contains("Unhandled FPGAProcessor = 6"));
    EXPECT_EQ(rack.mDevice.FrameCount(), 0u);

    // A short write is reported and the load goes on with the next chunk.
    rack.mDevice.SetShortWrites(true);
    driver.LoadDSPProgramCode(FPGA_INPUT_PROCESSOR, program.data());
    EXPECT_EQ(rack.mDevice.FrameCount(), 7u);
    EXPECT_EQ(log.Count("Error Tx File"), 7);
}

TEST(USBDriverFDSP, NothingIsWrittenWithoutADevice)
{
    sPCRack rack;
    cUSBDriverFDSP driver(&rack.mManager);
    const std::vector<uint64_t> program = Program(1024);
    driver.LoadDSPProgramCode(FPGA_MIXER, program.data());
    driver.WriteMixerMicroCode();
    const ULONG word = 1;
    driver.QueueWrite(FPGA_INPUT_PROCESSOR, 0x100, &word, 1);
    EXPECT_FALSE(driver.USBSetup());
    EXPECT_TRUE(driver.CheckDSPProgramCode(FPGA_MIXER, program.data()));
    EXPECT_EQ(driver.GetCommandBuffer(FPGA_INPUT_PROCESSOR)->GetWriteIndex(), 1);
}

TEST(USBDriverFDSP, MicroCodeFrames)
{
    cLogCapture log;
    sRecordingRack rack;
    cUSBDriverFDSP driver(&rack.mManager);
    driver.WriteMixerMicroCode();
    driver.WriteAudioProcessorMicroCode(FPGA_MIX_PROCESSOR);
    driver.WriteAudioProcessorMicroCode(FPGA_MIXER);
    EXPECT_TRUE(log.Contains("Unhandled Audio FPGAProcessor = 0"));

    const std::vector<cRecordingUSBDevice::tFrame> frames = rack.mDevice.Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], Bytes({0x00, 0x13, 0x02, 0x00, 0x00, 0x00, 0x09, 0x5F, 0x01, 0x00, 0x01, 0x00, 0xC0, 0x00,
                                0x03, 0x08, 0x09, 0x12, 0x07}));
    cRecordingUSBDevice::tFrame expected = Bytes({0x00, 0x42, 0x02, 0x00, 0x00, 0x00, 0x38, 0x5F, 0x01, 0x00, 0x85,
                                                  0x00, 0xC0, 0x00});
    for (int w : {0, 527, 2055, 29707, 8208, 12321, 1, 0, 15, 0, 0, 0, 0, 71, 128, 256, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14})
    {
        expected.push_back(static_cast<UBYTE>(w >> 8));
        expected.push_back(static_cast<UBYTE>(w));
    }
    EXPECT_EQ(frames[1], expected);
}

TEST(USBDriverFDSP, DrainTakesSeventeenFiveWordEntriesPerTransaction)
{
    sRecordingRack rack;
    cUSBDriverFDSP driver(&rack.mManager);
    for (UWORD e = 0; e < 20; ++e)
    {
        const ULONG words[5] = {0x10u * e + 1, 0x10u * e + 2, 0x10u * e + 3, 0x10u * e + 4, 0x10u * e + 5};
        driver.QueueWrite(FPGA_INPUT_PROCESSOR, static_cast<UWORD>(0x1000 + 8 * e), words, 5);
    }
    ASSERT_TRUE(driver.FlushCommandBuffers());
    EXPECT_EQ(driver.GetCommandBuffer(FPGA_INPUT_PROCESSOR)->GetReadIndex(), 17);
    std::vector<cRecordingUSBDevice::sFPGAWord> words = rack.mDevice.FPGAWrites(0x75);
    ASSERT_EQ(words.size(), 17u * 5);
    EXPECT_EQ(words[0].mAddress, 0x1000);
    EXPECT_EQ(words[0].mWord, 1u);
    EXPECT_EQ(words[84].mAddress, 0x1000 + 8 * 16 + 4);
    EXPECT_EQ(words[84].mWord, 0x10u * 16 + 5);
    ASSERT_EQ(rack.mDevice.FrameCount(), 1u);

    // The manager drains the rest and stops once the buffers are empty.
    rack.mManager.ServiceDrivers();
    EXPECT_EQ(driver.GetCommandBuffer(FPGA_INPUT_PROCESSOR)->GetReadIndex(), 20);
    EXPECT_EQ(rack.mDevice.FPGAWrites(0x75).size(), 20u * 5);
    EXPECT_FALSE(driver.FlushCommandBuffers());
}

TEST(USBDriverFDSP, DrainOfTheSecondDelayBufferIsRefused)
{
    cLogCapture log;
    sRecordingRack rack;
    cUSBDriverFDSP driver(&rack.mManager);
    const ULONG word = 5;
    driver.QueueWrite(FPGA_DELAY_UNIT_SECOND_PART, 0, &word, 1);
    driver.SendAtomicTransaction(FPGA_DELAY_UNIT_SECOND_PART);
    EXPECT_TRUE(log.Contains("Unhandled command buffer, FPGAProcessor =  5"));
    EXPECT_EQ(driver.GetCommandBuffer(FPGA_DELAY_UNIT_SECOND_PART)->GetReadIndex(), 0);
    EXPECT_EQ(rack.mDevice.FrameCount(), 0u);
}

TEST(USBDriverFDSP, BufferLapIsCountedOnlyWithADevice)
{
    cLogCapture log;
    sRecordingRack rack;
    cUSBDriverFDSP driver(&rack.mManager);
    const ULONG word = 1;
    for (int i = 0; i < 513; ++i)
        driver.QueueWrite(FPGA_DELAY_UNIT, static_cast<UWORD>(i), &word, 1);
    EXPECT_EQ(driver.GetCommandBuffer(FPGA_DELAY_UNIT)->GetWriteIndex(), 1);
    EXPECT_EQ(driver.GetOverflowCount(FPGA_DELAY_UNIT), 1u);
    EXPECT_TRUE(log.Contains("FPGA command buffer 4 overflowed"));

    sPCRack pc;
    cUSBDriverFDSP idle(&pc.mManager);
    for (int i = 0; i < 513; ++i)
        idle.QueueWrite(FPGA_DELAY_UNIT, static_cast<UWORD>(i), &word, 1);
    EXPECT_EQ(idle.GetOverflowCount(FPGA_DELAY_UNIT), 0u);
}

TEST(USBDriverFDSP, ProgramCheckReadsBackTheDelayProgram)
{
    cLogCapture log;
    sRecordingRack rack;
    cUSBDriverFDSP driver(&rack.mManager);
    const std::vector<uint64_t> program = Program(64);
    // Two chunks: 56 words, then 8; each reply holds word i at 9i + 5.
    for (size_t start : {size_t(0), size_t(56)})
    {
        const size_t n = start == 0 ? 56 : 8;
        std::vector<UBYTE> reply(9 * n + 2, 0);
        for (size_t i = 0; i < n; ++i)
            for (size_t b = 0; b < 6; ++b)
                reply[9 * i + 5 + b] = static_cast<UBYTE>(program[start + i] >> (8 * (5 - b)));
        rack.mDevice.QueueReply(reply);
    }
    EXPECT_TRUE(driver.CheckDSPProgramCode(FPGA_DELAY_UNIT_SECOND_PART, program.data()));
    const std::vector<cRecordingUSBDevice::tFrame> frames = rack.mDevice.Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].size(), 9u * 56 + 16);
    EXPECT_EQ(cRecordingUSBDevice::tFrame(frames[0].begin() + 7, frames[0].begin() + 14),
              Bytes({0x5F, 0x00, 0x00, 0x54, 0x00, 0x85, 0xC0}));
    EXPECT_EQ((frames[1][12] << 8) | frames[1][13], 0x85C0 + 56);

    // No reply queued: zeros do not match.
    EXPECT_FALSE(driver.CheckDSPProgramCode(FPGA_DELAY_UNIT_SECOND_PART, program.data()));
    EXPECT_FALSE(driver.CheckDSPProgramCode(FPGA_INPUT_PROCESSOR, program.data()));
    EXPECT_TRUE(log.Contains("Selected FPGAProcessor 1 does not support read back"));
}
