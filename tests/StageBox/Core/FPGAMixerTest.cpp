#include "StageBox/Core/FPGAMixer.h"

#include "KQXCommon/MixerConfigurationSettings.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include "RecordingRack.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
constexpr UBYTE kMixerBus = 0x15;
constexpr UWORD kProgramStart = 0x8000;

struct sFields
{
    UBYTE mOpcode;
    UWORD mRepeat;
    UBYTE mSample;
    UBYTE mDelay;
    ULONG mCoefficient;
};

sFields Decode(uint64_t word)
{
    return {static_cast<UBYTE>(word & 7), static_cast<UWORD>(((word >> 3) & 0x7F) + 1),
            static_cast<UBYTE>((word >> 10) & 0xFF), static_cast<UBYTE>((word >> 18) & 0xF),
            static_cast<ULONG>((word >> 22) & 0xFFFF)};
}

sMixerConfigurationSettings Configuration(int monoGroups, int stereoGroups, int monoAuxes, int mainMode, int pafls,
                                          int stereoMatrices)
{
    sMixerConfigurationSettings c;
    c.mMonoGroups = static_cast<UBYTE>(monoGroups);
    c.mStereoGroups = static_cast<UBYTE>(stereoGroups);
    c.mMonoAuxes = static_cast<UBYTE>(monoAuxes);
    c.mMainMixMode = static_cast<UBYTE>(mainMode);
    c.mPAFLs = static_cast<UBYTE>(pafls);
    c.mStereoMatrices = static_cast<UBYTE>(stereoMatrices);
    return c;
}

struct sMixerRack
{
    sRecordingRack mRack;
    cUSBDriverFDSP mDriver{&mRack.mManager};
    cFPGAMixer mMixer{&mDriver};

    // Carries every queued coefficient write to the device.
    void Drain()
    {
        for (int i = 0; i < 100000 && mDriver.GetCommandBuffer(FPGA_MIXER)->HasEntries(); ++i)
            mDriver.FlushCommandBuffers();
    }
    std::vector<uint64_t> LoadedProgram() const
    {
        std::vector<uint64_t> program;
        for (const cRecordingUSBDevice::sFPGAWord& w : mRack.mDevice.FPGAWrites(kMixerBus))
            if (w.mAddress >= kProgramStart)
                program.push_back(w.mWord);
        return program;
    }
    std::vector<cRecordingUSBDevice::sFPGAWord> CoefficientWrites() const
    {
        std::vector<cRecordingUSBDevice::sFPGAWord> writes;
        for (const cRecordingUSBDevice::sFPGAWord& w : mRack.mDevice.FPGAWrites(kMixerBus))
            if (w.mAddress < kProgramStart)
                writes.push_back(w);
        return writes;
    }
    uint64_t Coefficient(ULONG word, UBYTE lane) const
    {
        uint64_t value = 0xDEAD;
        EXPECT_TRUE(mRack.mDevice.FindFPGAWord(kMixerBus, static_cast<UWORD>(word * 8 + lane), &value))
            << "word " << word << " lane " << int(lane);
        return value;
    }
};

std::vector<std::vector<int>> Rows(const cFPGAMixer& mixer)
{
    std::vector<std::vector<int>> rows;
    for (UBYTE r = 0; r < mixer.GetNumberOfRows(); ++r)
    {
        std::vector<int> row;
        for (UBYTE l = 0; l < cFPGAMixer::LANES; ++l)
            row.push_back(mixer.GetLaneType(r, l));
        rows.push_back(row);
    }
    return rows;
}
} // namespace

TEST(FPGAMixer, FullLayoutRowsAndSourceFetches)
{
    sMixerRack rack;
    rack.Drain();
    rack.mRack.mDevice.Clear();
    rack.mMixer.BuildFPGAMixConfig(Configuration(4, 2, 8, 1, 1, 2));
    const std::vector<std::vector<int>> expected = {{0, 0, 0, 0, 1, 2},        {1, 2, 22, 22, 22, 22},
                                                    {3, 3, 3, 3, 3, 3},        {3, 3, 22, 22, 22, 22},
                                                    {12, 13, 22, 22, 22, 22},  {20, 21, 22, 22, 22, 22},
                                                    {10, 11, 10, 11, 22, 22}};
    EXPECT_EQ(Rows(rack.mMixer), expected);
    EXPECT_EQ(rack.mMixer.GetNumberOfRows(), 7);
    EXPECT_EQ(rack.mMixer.GetNumberOfMixChannels(), 24);

    // Per destination row: the group and send runs (8 each) in one instruction, the mains in two,
    // the matrices in four; the PAFL row in none.
    const std::vector<uint64_t> program = rack.LoadedProgram();
    ASSERT_EQ(program.size(), 1024u);
    std::vector<std::vector<UWORD>> fetches(7);
    std::vector<UBYTE> delays(7);
    int row = 0;
    int outputs = 0;
    for (uint64_t word : program)
    {
        const sFields f = Decode(word);
        if (f.mOpcode == 2)
            delays[row] = f.mDelay;
        if (f.mOpcode == 1 && f.mSample >= 168 && f.mSample < 232)
        {
            fetches[row].push_back(f.mRepeat);
            // Groups reach matrices 4 samples late; nothing else is compensated.
            EXPECT_EQ(f.mDelay, (row == 6 && f.mSample < 176) ? 4 : 0) << "row " << row;
            EXPECT_EQ(f.mCoefficient, 7u * 160 + row * 24u + (f.mSample - 168));
        }
        if (f.mOpcode == 4)
        {
            EXPECT_EQ((word >> 10) & 0xFF, static_cast<uint64_t>(outputs));
            ++outputs;
        }
        if (f.mOpcode == 3)
            ++row;
    }
    EXPECT_EQ(row, 7);
    EXPECT_EQ(outputs, 24);
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(fetches[r], (std::vector<UWORD>{8, 8, 1, 1, 1, 1, 1, 1})) << "row " << r;
    EXPECT_EQ(delays, (std::vector<UBYTE>{0, 0, 8, 8, 8, 0, 12}));

    // Every coefficient cleared, six lanes a word: 128 inputs, 24 mixes and 32 returns per row,
    // and the 16 listen words.
    rack.Drain();
    EXPECT_EQ(rack.CoefficientWrites().size(), 6u * ((128 + 24 + 32) * 7 + 16));
}

TEST(FPGAMixer, TwoMonoGroupsAndMainsProgramIsBitExact)
{
    sMixerRack rack;
    rack.mRack.mDevice.Clear();
    rack.mMixer.BuildFPGAMixConfig(Configuration(2, 0, 0, 1, 0, 0));
    EXPECT_EQ(Rows(rack.mMixer), (std::vector<std::vector<int>>{{0, 0, 22, 22, 22, 22}, {12, 13, 22, 22, 22, 22}}));
    EXPECT_EQ(rack.mMixer.GetNumberOfMixChannels(), 4);

    auto op = cFPGAMixer::MakeInstruction;
    auto output = [](uint64_t mix, uint64_t lane) { return 4 | (mix << 10) | (lane << 34); };
    std::vector<uint64_t> expected = {
        op(2, 1, 0, 0, 0),      op(1, 127, 1, 0, 1),    op(1, 1, 168, 0, 320), op(1, 1, 169, 0, 321),
        op(1, 1, 170, 0, 322),  op(1, 1, 171, 0, 323),  op(1, 32, 132, 0, 256), 3,
        output(0, 0),           output(1, 1),
        op(2, 1, 0, 8, 128),    op(1, 127, 1, 8, 129),  op(1, 1, 168, 0, 324), op(1, 1, 169, 0, 325),
        op(1, 1, 170, 0, 326),  op(1, 1, 171, 0, 327),  op(1, 32, 132, 0, 288), 3,
        output(2, 0),           output(3, 1)};
    expected.resize(1024, 0);
    EXPECT_EQ(expected[1], 0x4007F1u);
    EXPECT_EQ(rack.LoadedProgram(), expected);
    EXPECT_EQ(rack.mMixer.GetProgramWordCount(), 20);
}

TEST(FPGAMixer, LayoutEdges)
{
    cLogCapture log;
    sMixerRack rack;
    rack.mMixer.BuildFPGAMixConfig(Configuration(3, 1, 0, 0, 0, 0));
    EXPECT_TRUE(log.Contains("FDSP Mixer - Odd number of mono mix channels detected. This should not happen."));
    EXPECT_EQ(rack.mMixer.GetLaneType(0, 3), MIX_TYPE_STEREO_GROUP_LEFT);
    EXPECT_EQ(rack.mMixer.GetLaneType(0, 4), MIX_TYPE_STEREO_GROUP_RIGHT);

    rack.mMixer.BuildFPGAMixConfig(Configuration(0, 0, 0, 5, 0, 0));
    EXPECT_EQ(Rows(rack.mMixer), (std::vector<std::vector<int>>{{12, 13, 14, 17, 18, 19}}));

    rack.mMixer.BuildFPGAMixConfig(Configuration(2, 0, 0, 9, 0, 0));
    EXPECT_TRUE(log.Contains("Unhandled main mix mode in FPGAMixer"));
    EXPECT_EQ(rack.mMixer.GetNumberOfMixChannels(), 2);

    EXPECT_EQ(cFPGAMixer::GetMixDelayCompensation(23, MIX_TYPE_MONO_MATRIX), 0u);
    EXPECT_TRUE(log.Contains("Unhandled SourceMixType: 23"));
}

// A configuration beyond the memory is laid up to mix 63 and its runs never outgrow what was laid.
TEST(FPGAMixer, OversizedConfigurationStopsAtMix63)
{
    cLogCapture log;
    sMixerRack rack;
    sMixerConfigurationSettings c = Configuration(200, 100, 250, 5, 40, 90);
    rack.mMixer.BuildFPGAMixConfig(c);
    EXPECT_EQ(rack.mMixer.GetNumberOfMixChannels(), 64);
    EXPECT_LE(rack.mMixer.GetNumberOfRows(), 64);
    EXPECT_TRUE(log.Contains("more than 64 mix channels"));
    UBYTE row = 0, lane = 0;
    ASSERT_TRUE(rack.mMixer.GetMixPosition(63, &row, &lane));
    EXPECT_FALSE(rack.mMixer.GetMixPosition(64, &row, &lane));
    for (UWORD i = 0; i < rack.mMixer.GetProgramWordCount(); ++i)
    {
        const sFields f = Decode(rack.mMixer.GetProgram()[i]);
        if (f.mOpcode == 1 && f.mSample >= 168)
        {
            EXPECT_LE(f.mSample + f.mRepeat, 168 + 64);
        }
    }
}

TEST(FPGAMixer, CoefficientWritesLandAtTheirLaneAndWord)
{
    sMixerRack rack;
    rack.mMixer.BuildFPGAMixConfig(Configuration(4, 2, 8, 1, 1, 2));
    rack.Drain();
    rack.mRack.mDevice.Clear();

    // Mix 7 is the right side of the second stereo group: row 1, lane 1.
    rack.mMixer.SetInputToMixCoefficient(5, 7, 0x1234, 3);
    rack.mMixer.SetFXReturnToMixCoefficient(3, 7, 0x55);
    rack.mMixer.SetMixToMixCoefficient(2, 7, 0x66, 1);
    rack.mMixer.SetListenSourceDefault(1);
    rack.Drain();
    EXPECT_EQ(rack.Coefficient(1 * 128 + 5, 1), 0x1234u * 16 + 3);
    EXPECT_EQ(rack.Coefficient(7 * 128 + 1 * 32 + 3, 1), 0x55u * 16);
    EXPECT_EQ(rack.Coefficient(7 * 160 + 1 * 24 + 2, 1), 0x66u * 16 + 1);
    EXPECT_EQ(rack.Coefficient(7 * 160 + 7 * 24 + 1 + 12, 1), 0x7FFFFFCu);
    EXPECT_EQ(rack.CoefficientWrites().size(), 4u);

    // Clearing a slot leaves its default source on.
    rack.mRack.mDevice.Clear();
    rack.mMixer.ClearListenSlot(1);
    rack.Drain();
    const std::vector<cRecordingUSBDevice::sFPGAWord> cleared = rack.CoefficientWrites();
    ASSERT_EQ(cleared.size(), 3u);
    for (int j = 0; j < 3; ++j)
    {
        EXPECT_EQ(cleared[j].mAddress, (7 * 160 + 7 * 24 + 1 + 4 * j) * 8 + 1);
        EXPECT_EQ(cleared[j].mWord, 0u);
    }

    // Mixes at or above M, and sources out of their tables, write nothing.
    rack.mRack.mDevice.Clear();
    rack.mMixer.SetInputToMixCoefficient(0, 40, 1, 0);
    rack.mMixer.SetFXReturnToMixCoefficient(0, 24, 1);
    rack.mMixer.SetMixToMixCoefficient(24, 0, 1, 0);
    rack.mMixer.SetMixToMixCoefficient(0, 30, 1, 0);
    rack.mMixer.SetInputToMixCoefficient(128, 0, 1, 0);
    rack.mMixer.SetFXReturnToMixCoefficient(32, 0, 1);
    rack.mMixer.SetListenSource(4, 0);
    rack.mMixer.SetListenSource(0, 4);
    rack.Drain();
    EXPECT_TRUE(rack.CoefficientWrites().empty());
}
