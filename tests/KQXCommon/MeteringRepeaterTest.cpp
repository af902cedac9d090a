#include "JXNet/Core/SysBuild.h"
#include "KQXCommon/MeteringRepeaterBase.h"
#include "KQXCommon/MeteringUtility.h"
#include "SubscribeHelpers.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
typedef cMeteringRepeaterBase::sMeterState sState;

std::vector<SWORD> RunBallistics(sState state, const std::vector<SWORD>& samples, std::vector<SWORD>* peaks = nullptr,
                       SWORD rise = cMeteringRepeaterBase::DEFAULT_RISE_LIMIT,
                       SWORD fall = cMeteringRepeaterBase::DEFAULT_FALL_LIMIT)
{
    std::vector<SWORD> levels;
    for (SWORD s : samples)
    {
        cMeteringRepeaterBase::ApplyBallistics(state, s, rise, fall, cMeteringRepeaterBase::DEFAULT_HOLD);
        levels.push_back(state.mLevel);
        if (peaks != nullptr)
            peaks->push_back(state.mPeak);
    }
    return levels;
}

// A repeater whose selection a test can set, as derived repeaters do.
class cTestRepeater : public cMeteringRepeaterBase
{
public:
    explicit cTestRepeater(const char* name) : cMeteringRepeaterBase(name, true) {}
    void Select(eSelection selection, UBYTE number, bool stereo)
    {
        mSelection = selection;
        mSelectedNumber = number;
        mSelectedStereo = stereo;
    }
    using cMeteringRepeaterBase::SELECTED_INPUT;
};

cJXNetMessage Block(const cNetObject& repeater, UWORD method, UWORD length, SWORD fill = -32767)
{
    cJXNetMessage m = MakeMessage(repeater.GetHandle(), method, length, 0, 0);
    for (UWORD i = 0; i + 1 < length; i += 2)
        m.SetSWORD(fill, i);
    return m;
}

std::vector<std::pair<SWORD, SWORD>> Levels(cRecordingObject& recorder, UWORD method)
{
    std::vector<std::pair<SWORD, SWORD>> result;
    for (const cJXNetMessage& m : ReceivedWithMethod(recorder, method))
        result.push_back({m.GetSWORD(0), m.GetSWORD(2)});
    return result;
}
} // namespace

TEST(MeteringBallistics, RiseFallAndPeakHold)
{
    const sState off{-32767, -32767, 0};
    EXPECT_EQ((std::vector<SWORD>{-22527, -12287, -2047, 0, 0}), RunBallistics(off, {0, 0, 0, 0, 0}));
    EXPECT_EQ((std::vector<SWORD>{-384, -768, -1152}), RunBallistics({0, 0, 0}, {-3000, -3000, -3000}));
    // Back from 0 to off falls 1.5 dB per update and never wraps round to full scale.
    std::vector<SWORD> down = RunBallistics({0, 0, 0}, std::vector<SWORD>(100, -32767));
    for (size_t i = 1; i < down.size(); ++i)
        ASSERT_LE(down[i], down[i - 1]) << i;
    EXPECT_EQ(-32767, down.back());
    EXPECT_EQ((std::vector<SWORD>{-32767}), RunBallistics({-32500, 0, 0}, {-32767}, nullptr, 10240, -1000));
    // Near full scale the rise limit must not wrap negative.
    EXPECT_EQ((std::vector<SWORD>{32767}), RunBallistics({30000, 0, 0}, {32767}));
    // No limits: the level follows the sample.
    EXPECT_EQ((std::vector<SWORD>{5, -30000}),
              RunBallistics({0, 0, 0}, {5, -30000}, nullptr, cMeteringRepeaterBase::NO_RISE_LIMIT,
                  cMeteringRepeaterBase::NO_FALL_LIMIT));

    std::vector<SWORD> peaks;
    std::vector<SWORD> samples{100};
    samples.resize(26, 50);
    RunBallistics(off, samples, &peaks);
    for (int i = 1; i <= 24; ++i)
        EXPECT_EQ(100, peaks[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(50, peaks[25]);
}

TEST(MeteringUtility, ParamPoints)
{
    cLogCapture log;
    struct sCase
    {
        int mType;
        int mNumber;
        UWORD mPoint;
    };
    const sCase cases[] = {
        {26, 3, 5945}, {31, 3, 6076}, {44, 30, 5893}, {2, 0, 4102},   {1, 127, 4357}, {9, 5, 5131},
        {10, 0, 5254}, {18, 63, 5829}, {19, 1, 5846}, {21, 0, 5832},  {22, 0, 5849},  {24, 1, 5851},
        {27, 0, 5927}, {28, 1, 5931},  {29, 1, 5934}, {34, 2, 5953},  {35, 1, 5941},  {36, 1, 6066},
        {43, 0, 6065}, {45, 0, 5894},  {46, 0, 5853}, {47, 0, 6215},  {54, 2, 6665},  {64, 63, 7366},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(c.mPoint, cMeteringUtility::GetParamPoint(static_cast<eMeterType>(c.mType),
                                                            static_cast<UBYTE>(c.mNumber)))
            << c.mType << "/" << c.mNumber;
    EXPECT_TRUE(log.Reports().empty());

    EXPECT_EQ(4102, cMeteringUtility::GetParamPoint(static_cast<eMeterType>(2), 200));
    EXPECT_TRUE(log.Contains("TypeNumber out of range, eMeterType:2,  TypeNumber:200,  Max:128"));
    EXPECT_EQ(0, cMeteringUtility::GetParamPoint(static_cast<eMeterType>(65), 0));
    EXPECT_TRUE(log.Contains("Max:0"));
    EXPECT_TRUE(log.Contains("Unhandled eMeterType:65, TypeNumber:0"));
    EXPECT_EQ(0, cMeteringUtility::GetMixParamPoint(static_cast<eMeterType>(3), 0));
    EXPECT_TRUE(log.Contains("Unhandled eMeterType:3, MixNumber:0"));
    EXPECT_EQ(0, sMeterPoint().GetParamPoint());
    EXPECT_EQ(5945, sMeterPoint(static_cast<eMeterType>(26), 3).GetParamPoint());
    EXPECT_EQ(31, cMeteringUtility::GetMaximumTypeNumber(static_cast<eMeterType>(44)));
}

class MeteringRepeater : public cRegistryFixture
{
protected:
    // Levels then follow the samples at once, so block contents show through unchanged.
    static void LiftRiseLimit(const cNetObject& repeater)
    {
        cJXNetMessage rise = MakeMessage(repeater.GetHandle(), 7614, 2);
        rise.SetUWORD(0xFFFF, 0);
        Send(rise);
    }
};

TEST_F(MeteringRepeater, InputMetersAndFlags)
{
    cTestRepeater repeater("Test Metering Repeater");
    cRecordingObject display("Display");
    SubscribeLocal(repeater, display, 4102);         // type 2, input 0
    SubscribeLocal(repeater, display, 4230 + 5);     // type 1, input 5
    SubscribeLocal(repeater, display, 7382 + 5);     // signal flag of input 5
    SubscribeLocal(repeater, display, 4096);         // the block itself
    Drain();
    display.Clear();

    cJXNetMessage block = Block(repeater, 4096, 1280);
    block.SetSWORD(0, 5 * 10 + 2); // input 5, type 1
    for (int i = 0; i < 4; ++i)
        Send(block);
    Send(Block(repeater, 4097, 1024));
    Drain();
    EXPECT_EQ((std::vector<std::pair<SWORD, SWORD>>{{-22527, 0}, {-12287, 0}, {-2047, 0}, {0, 0}}),
              Levels(display, 4235));
    EXPECT_EQ(4u, Levels(display, 4102).size());
    EXPECT_EQ(-32767, Levels(display, 4102).back().first);
    EXPECT_EQ(4u, ReceivedWithMethod(display, 4096).size());
    ASSERT_EQ(1u, ReceivedWithMethod(display, 7387).size());
    EXPECT_EQ(1, ReceivedWithMethod(display, 7387)[0].GetUBYTE(0));

    // The flag goes out only on a change; a late subscriber gets its current value.
    display.Clear();
    Send(Block(repeater, 4097, 1024));
    cRecordingObject late("Late");
    SubscribeLocal(repeater, late, 7387, true);
    Drain();
    EXPECT_TRUE(ReceivedWithMethod(display, 7387).empty());
    ASSERT_EQ(1u, ReceivedWithMethod(late, 7387).size());
    EXPECT_EQ(1, ReceivedWithMethod(late, 7387)[0].GetUBYTE(0));

    // A short block is refused whole.
    cLogCapture log;
    display.Clear();
    Send(Block(repeater, 4096, 100));
    Drain();
    EXPECT_TRUE(log.Contains("Meter block 4096 too short: 100 bytes"));
    EXPECT_TRUE(display.Received().empty());
}

TEST_F(MeteringRepeater, ShedsBlocksWhileTheQueueIsLong)
{
    cTestRepeater repeater("Test Metering Repeater");
    cRecordingObject sink("Sink");
    sink.mEchoSets = false;
    auto fill = [&](ULONG count) {
        for (ULONG i = 0; i < count; ++i)
            Send(MakeMessage(sink.GetHandle(), 200, 0));
    };
    cJXNetMessage input = Block(repeater, 4096, 1280, 0);
    cJXNetMessage extra = Block(repeater, 4097, 1024, 0);
    cJXNetMessage mix = Block(repeater, 4098, 1152, 0);

    fill(15001);
    repeater.EntrypointMessage(input);
    EXPECT_EQ(1u, repeater.GetDroppedBlockCount());
    EXPECT_EQ(-32767, repeater.GetMeterState(4102).mLevel);
    Drain();
    ASSERT_EQ(0u, GetNumberOfQueuedMessages());
    // Still shedding until an input block finds the queue short again.
    repeater.EntrypointMessage(mix);
    EXPECT_EQ(2u, repeater.GetDroppedBlockCount());
    fill(15000);
    repeater.EntrypointMessage(input);
    EXPECT_EQ(2u, repeater.GetDroppedBlockCount());
    EXPECT_EQ(-22527, repeater.GetMeterState(4102).mLevel);
    repeater.EntrypointMessage(extra);
    EXPECT_EQ(2u, repeater.GetDroppedBlockCount());
    fill(10001);
    repeater.EntrypointMessage(extra);
    EXPECT_EQ(3u, repeater.GetDroppedBlockCount());
    Drain();
    repeater.EntrypointMessage(extra);
    EXPECT_EQ(3u, repeater.GetDroppedBlockCount());
}

TEST_F(MeteringRepeater, MiscBlockBandsAndFX)
{
    cTestRepeater repeater("Test Metering Repeater");
    LiftRiseLimit(repeater);
    cRecordingObject display("Display");
    for (UWORD m : {5862, 5925, 5853, 5940, 5926, 6054, 7580, 7596})
        SubscribeLocal(repeater, display, m);
    Drain();
    display.Clear();

    cJXNetMessage block = Block(repeater, 4099, 764);
    block.SetSWORD(-5000, 2 * 23);             // the unfiltered meter takes the sample as it is
    block.SetSWORD(-100, 64 + 2 * 7);          // band 7 of the first set
    block.SetSWORD(-50, 64 + 62 + 2 * 20);     // band 20 of the second set: the loudest
    block.SetSWORD(-100, 188);                 // FX group 0, entry 0: unit 0's first flag
    block.SetSWORD(0x1234, 444);               // first raw FX value
    Send(block);
    Drain();

    ASSERT_EQ(1u, ReceivedWithMethod(display, 5925).size());
    EXPECT_EQ(20, ReceivedWithMethod(display, 5925)[0].GetUBYTE(0));
    const std::vector<cJXNetMessage> bands = ReceivedWithMethod(display, 5862);
    ASSERT_EQ(1u, bands.size());
    ASSERT_EQ(63, bands[0].mLength);
    EXPECT_EQ(-100, bands[0].GetSWORD(14));
    EXPECT_EQ(-50, bands[0].GetSWORD(40));
    EXPECT_EQ(20, bands[0].GetUBYTE(62));
    EXPECT_EQ((std::vector<std::pair<SWORD, SWORD>>{{-5000, -32767}}), Levels(display, 5853));
    EXPECT_EQ((std::vector<std::pair<SWORD, SWORD>>{{0, 0}}), Levels(display, 5940));
    ASSERT_EQ(1u, ReceivedWithMethod(display, 6054).size());
    EXPECT_EQ(3, ReceivedWithMethod(display, 6054)[0].mLength);
    EXPECT_EQ(0x1234, ReceivedWithMethod(display, 6054)[0].GetUWORD(0));
    ASSERT_EQ(1u, ReceivedWithMethod(display, 7580).size());
    EXPECT_TRUE(ReceivedWithMethod(display, 7596).empty());
    EXPECT_TRUE(repeater.GetFlag(7580));
}

TEST_F(MeteringRepeater, SelectedStereoInput)
{
    cTestRepeater repeater("Test Metering Repeater");
    repeater.Select(cTestRepeater::SELECTED_INPUT, 3, true);
    LiftRiseLimit(repeater);
    cRecordingObject display("Display");
    for (UWORD m : {7377, 7378, 7368, 7367, 7574, 7575})
        SubscribeLocal(repeater, display, m);
    Drain();
    display.Clear();

    cJXNetMessage input = Block(repeater, 4096, 1280);
    input.SetSWORD(-200, 4 * 10 + 2); // input 4 (right), type 1
    cJXNetMessage extra = Block(repeater, 4097, 1024);
    extra.SetSWORD(-900, 3 * 8);      // input 3, type 6
    extra.SetSWORD(-800, 4 * 8);      // input 4, type 6
    extra.SetUWORD(0x4242, 3 * 8 + 4);
    Send(input);
    Send(extra);
    Send(Block(repeater, 4101, 1024));
    Drain();

    EXPECT_EQ((std::vector<std::pair<SWORD, SWORD>>{{-32767, -32767}}), Levels(display, 7377));
    EXPECT_EQ((std::vector<std::pair<SWORD, SWORD>>{{-200, -200}}), Levels(display, 7378));
    EXPECT_EQ((std::vector<std::pair<SWORD, SWORD>>{{-800, -800}}), Levels(display, 7368));
    ASSERT_EQ(1u, ReceivedWithMethod(display, 7367).size());
    EXPECT_EQ(0x4242, ReceivedWithMethod(display, 7367)[0].GetUWORD(0));
    ASSERT_EQ(1u, ReceivedWithMethod(display, 7574).size());
    EXPECT_EQ(1, ReceivedWithMethod(display, 7574)[0].GetUBYTE(0));
    EXPECT_TRUE(ReceivedWithMethod(display, 7575).empty());
}

TEST_F(MeteringRepeater, SettingsAndCurrentStore)
{
    cLogCapture log;
    cTestRepeater repeater("Test Metering Repeater");
    cRecordingObject asker("Asker");
    SubscribeLocal(repeater, asker, 7614);
    SubscribeLocal(repeater, asker, 7616, true);
    Drain();
    ASSERT_EQ(1u, ReceivedWithMethod(asker, 7616).size());
    EXPECT_EQ(25, ReceivedWithMethod(asker, 7616)[0].GetUWORD(0));
    asker.Clear();

    cJXNetMessage store = MakeMessage(repeater.GetHandle(), M_ALL_SET_CURRENT_STORE, 7, asker.GetHandle());
    store.SetUBYTE(2, 0);
    store.SetUWORD(0xFFFF, 1); // no rise limit
    store.SetUWORD(0, 3);      // no fall limit
    store.SetUWORD(10, 5);
    Send(store);
    Drain();
    EXPECT_TRUE(log.Contains("Surface Metering Repeater - Mismatch version numbers"));
    EXPECT_EQ(cMeteringRepeaterBase::DEFAULT_RISE_LIMIT, repeater.GetRiseLimit());

    store.SetUBYTE(1, 0);
    Send(store);
    Send(MakeMessage(repeater.GetHandle(), M_ALL_GET_CURRENT_STORE, 0, asker.GetHandle()));
    Drain();
    EXPECT_EQ(cMeteringRepeaterBase::NO_RISE_LIMIT, repeater.GetRiseLimit());
    EXPECT_EQ(cMeteringRepeaterBase::NO_FALL_LIMIT, repeater.GetFallLimit());
    EXPECT_EQ(10, repeater.GetHold());
    EXPECT_EQ(1u, ReceivedWithMethod(asker, 7614).size());
    const std::vector<cJXNetMessage> replies = ReceivedWithMethod(asker, M_REPLY_OK);
    ASSERT_EQ(1u, replies.size());
    ASSERT_EQ(7, replies[0].mLength);
    EXPECT_EQ(1, replies[0].GetUBYTE(0));
    EXPECT_EQ(0xFFFF, replies[0].GetUWORD(1));
    EXPECT_EQ(0, replies[0].GetUWORD(3));
    EXPECT_EQ(10, replies[0].GetUWORD(5));

    Send(MakeMessage(repeater.GetHandle(), M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, 0));
    cJXNetMessage shortSetting = MakeMessage(repeater.GetHandle(), 7615, 1);
    Send(shortSetting);
    Drain();
    EXPECT_EQ(cMeteringRepeaterBase::DEFAULT_FALL_LIMIT, repeater.GetFallLimit());
    EXPECT_TRUE(log.Contains("Setting 7615 too short"));
}

TEST_F(MeteringRepeater, LinksTheSixSourceBlocks)
{
    cSystemBuilder* builder = new cSystemBuilder("Test System Builder", 0, 40, 0);
    SetSystemBuilder(builder);
    cRecordingObject source("Metering Sources", 7);
    cTestRepeater repeater("Test Metering Repeater");
    repeater.LinkSource("Metering Sources", false, true);
    Drain();
    std::vector<cJXNetMessage> adds = ReceivedWithMethod(source, M_OBJECT_ADD_TO_INFORM_LIST);
    ASSERT_EQ(6u, adds.size());
    for (UWORD i = 0; i < 6; ++i)
    {
        EXPECT_EQ(repeater.GetHandle(), adds[i].GetUWORD(2));
        EXPECT_EQ(4096 + i, adds[i].GetUWORD(4));
        EXPECT_EQ(4097 + i, adds[i].GetUWORD(6));
        EXPECT_NE(0, adds[i].GetUBYTE(8)); // datagram
    }
}
