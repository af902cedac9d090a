#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/MixChannel.h"

#include "AES-Standards/Convert.h"
#include "KQXCommon/CoeffLookup.h"
#include "KQXCommon/NameColourManager.h"
#include "Processing/GraphicEQFixture.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/FPGADelayUnit.h"
#include "StageBox/Core/Patching/DirectOutput.h"
#include "StageBox/Core/Patching/DirectOutputDriver.h"
#include "StageBox/Core/Patching/InsertDriver.h"
#include "StageBox/Core/Patching/InsertNetObject.h"
#include "StageBox/Core/Processing/Compressor.h"
#include "StageBox/Core/Processing/CompressorDriver.h"
#include "StageBox/Core/Processing/Delay.h"
#include "StageBox/Core/Processing/DigitalAttenuator.h"
#include "StageBox/Core/Processing/DigitalAttenuatorDriver.h"
#include "StageBox/Core/Processing/Gate.h"
#include "StageBox/Core/Processing/GateDriver.h"
#include "StageBox/Core/Processing/GraphicEQDriver.h"
#include "StageBox/Core/Processing/GraphicEQUnit.h"
#include "StageBox/Core/Processing/HighPassFilter.h"
#include "StageBox/Core/Processing/HighPassFilterDriver.h"
#include "StageBox/Core/Processing/InputDelayDriver.h"
#include "StageBox/Core/Processing/MixDelayDriver.h"
#include "StageBox/Core/Processing/ParametricEQ.h"
#include "StageBox/Core/Processing/ParametricEQDriver.h"
#include "StageBox/Core/Processing/PreampModel.h"
#include "StageBox/Core/Processing/PreampModelDriver.h"
#include "StageBox/Core/Processing/ProcessingOrderingSelect.h"
#include "StageBox/Core/Processing/ProcessingOrderingSelectDriver.h"
#include "StageBox/Core/Processing/SideChainSelect.h"
#include "StageBox/Core/Processing/SideChainSelectDriver.h"
#include "StageBox/Core/Processing/StereoImage.h"
#include "StageBox/Core/Processing/StereoImageDriver.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
// Strips on the recording rack's input and mix processors and delay unit.
class ChannelStripTest : public cGraphicEQFixture
{
protected:
    // The names of the blocks allocated from entry first on, each run once.
    std::vector<std::string> BlocksFrom(size_t first) const
    {
        std::vector<std::string> names;
        const auto& trace = mStorage->GetAllocationTrace();
        for (size_t i = first; i < trace.size(); ++i)
            if (names.empty() || names.back() != trace[i].mName)
                names.push_back(trace[i].mName);
        return names;
    }
    cInputChannel* MakeInput(int index)
    {
        return Make<cInputChannel>(static_cast<UBYTE>(index), mStorage.get(), &mInputProc, &mDelayUnit, &mMapper);
    }
    cMixChannel* MakeMix(int mix, cNameColourManager* manager, int numberInType, const char* type, const char* side,
                         int threshold = 64)
    {
        return Make<cMixChannel>(static_cast<UBYTE>(mix), manager, mStorage.get(), static_cast<UBYTE>(numberInType),
                                 type, &mMixProc, &mDelayUnit, &mMapper, static_cast<UBYTE>(threshold), side);
    }
    static UWORD MixTrim(int mix) { return static_cast<UWORD>(256 * mix + cFPGAMixProc::TAP_DIGITAL_ATTENUATOR); }

    cFPGADelayUnit mDelayUnit{&mFDSP};
    cChannelMapper mMapper;
};
} // namespace

TEST_F(ChannelStripTest, AnInputStripTakesItsBlocksInOrderAfterThePreviousObjectAndSendsAtOnce)
{
    const qint64 start = mStorage->GetAllocationPosition();
    const size_t first = mStorage->GetAllocationTrace().size();
    mRack.mDevice.Clear();
    MakeInput(0);

    const std::vector<std::string> expected = {
        "Preamp Model Input Channel 01", "Stereo Image Input Channel 01", "Digital Attenuator Input Channel 01",
        "Highpass Filter Input Channel 01", "Lowpass Filter Input Channel 01", "SCF Gate, Input Channel 01",
        "Gate, Input Channel 01", "Parametric EQ, Input Channel 01", "Compressor, Input Channel 01",
        "Direct Output, Input Channel 01", "Insert 1, Input Channel 01", "Insert 2, Input Channel 01",
        "Gate side chain source, Input Channel 01", "Compressor side chain source, Input Channel 01",
        "Processing Ordering Select, Input Channel 01", "Delay, Input Channel 01"};
    EXPECT_EQ(expected, BlocksFrom(first));
    ASSERT_GT(mStorage->GetAllocationTrace().size(), first);
    EXPECT_EQ(start, mStorage->GetAllocationTrace()[first].mOffset);
    // The constructors' writes left without waiting for the next service round.
    EXPECT_FALSE(mRack.mDevice.FPGAWrites(INPUT_BUS).empty());
}

TEST_F(ChannelStripTest, AMixStripNamesItsBlocksByTypeNumberAndSide)
{
    const size_t first = mStorage->GetAllocationTrace().size();
    mRack.mDevice.Clear();
    MakeMix(12, nullptr, 0, "Stereo Aux", "Right");
    const std::vector<std::string> expected = {
        "Digital Attenuator, Stereo Aux Channel 01 Right", "Parametric EQ, Stereo Aux Channel 01 Right",
        "Graphic EQ, Stereo Aux Channel 01 Right", "Compressor, Stereo Aux Channel 01 Right",
        "Compressor side chain source, Stereo Aux Channel 01 Right", "Insert, Stereo Aux Channel 01 Right",
        "Mix Delay, Stereo Aux Channel 01 Right"};
    EXPECT_EQ(expected, BlocksFrom(first));
    EXPECT_FALSE(mRack.mDevice.FPGAWrites(MIX_BUS).empty());
}

// Each byte of the input's record reaches its blocks and no other; the processing order has
// none.
TEST_F(ChannelStripTest, EachInputSafeByteReachesItsBlocks)
{
    cInputChannel* input = MakeInput(3);
    const std::map<std::string, const cProcessingStore<cNetObject>*> netObjects = {
        {"preamp", input->GetPreampModelDriver()->GetPreampModel()},
        {"image", input->GetStereoImageDriver()->GetStereoImage()},
        {"direct", input->GetDirectOutputDriver()->GetDirectOutput()},
        {"insert1", input->GetInsert1Driver()->GetInsert()},
        {"insert2", input->GetInsert2Driver()->GetInsert()},
        {"gatesc", input->GetGateSideChainSelectDriver()->GetSideChainSelect()},
        {"compsc", input->GetCompressorSideChainSelectDriver()->GetSideChainSelect()},
        {"order", input->GetProcessingOrderingSelectDriver()->GetProcessingOrderingSelect()}};
    const std::map<std::string, const cProcessingStore<cAudioObject>*> audioObjects = {
        {"trim", input->GetDigitalAttenuatorDriver()->GetDigitalAttenuator()},
        {"hpf", input->GetHighPassFilterDriver()->GetHighPassFilter()},
        {"lpf", input->GetLowPassFilterDriver()->GetParametricEQ()},
        {"scf", input->GetGateSideChainFilterDriver()->GetParametricEQ()},
        {"gate", input->GetGateDriver()->GetGate()},
        {"peq", input->GetParametricEQDriver()->GetParametricEQ()},
        {"comp", input->GetCompressorDriver()->GetCompressor()},
        {"delay", input->GetDelayDriver()->GetDelay()}};
    const std::map<int, std::vector<std::string>> cases = {
        {486, {"trim"}},
        {487, {"image"}},
        {488, {"preamp"}},
        {489, {"hpf", "lpf"}},
        {490, {"insert1", "insert2"}},
        {491, {"peq"}},
        {492, {"scf", "gate", "gatesc"}},
        {493, {"comp", "compsc"}},
        {494, {"delay"}},
        {495, {"direct"}}};
    for (const auto& c : cases)
    {
        std::vector<UBYTE> record(496, 0);
        record[static_cast<size_t>(c.first)] = 1;
        input->SetSceneSafes(record.data());
        std::vector<std::string> safe;
        for (const auto& o : netObjects)
            if (o.second->GetSceneSafe() != 0)
                safe.push_back(o.first);
        for (const auto& o : audioObjects)
            if (o.second->GetSceneSafe() != 0)
                safe.push_back(o.first);
        std::vector<std::string> wanted = c.second;
        std::sort(wanted.begin(), wanted.end());
        std::sort(safe.begin(), safe.end());
        EXPECT_EQ(wanted, safe) << "byte " << c.first;
        input->SetSceneSafes(nullptr);
    }
}

// A reset brings every block back to its defaults and clears the scene-safe flags of those
// whose reset does.
TEST_F(ChannelStripTest, ResettingAnInputStripLoadsEveryBlocksDefaults)
{
    cInputChannel* input = MakeInput(2);
    cDigitalAttenuator* trim = input->GetDigitalAttenuatorDriver()->GetDigitalAttenuator();
    cProcessingOrderingSelect* order = input->GetProcessingOrderingSelectDriver()->GetProcessingOrderingSelect();
    cDelay* delay = input->GetDelayDriver()->GetDelay();
    Deliver(*trim, cDigitalAttenuator::P_ATTENUATION, cPayload().Word(SWORDToUWORD(-12 * 256)));
    Deliver(*order, cProcessingOrderingSelect::P_ORDER, cPayload().Byte(0));
    Deliver(*delay, cDelay::P_DELAY, cPayload().Word(480));
    std::vector<UBYTE> record(496, 1);
    input->SetSceneSafes(record.data());
    ASSERT_EQ(-12 * 256, trim->GetAttenuation());
    ASSERT_FALSE(order->GetOrder());

    input->ResetAllBlocks();
    EXPECT_EQ(0, trim->GetAttenuation());
    EXPECT_EQ(0, trim->GetSceneSafe());
    EXPECT_TRUE(order->GetOrder());
    EXPECT_EQ(0, order->GetSceneSafe());
    EXPECT_EQ(0, input->GetGateDriver()->GetGate()->GetSceneSafe());
    // The side chains are not the reset's: they keep their flag until their own reset.
    EXPECT_EQ(1, input->GetGateSideChainSelectDriver()->GetSideChainSelect()->GetSceneSafe());
    input->ResetSideChains(true);
    EXPECT_EQ(0, input->GetGateSideChainSelectDriver()->GetSideChainSelect()->GetSceneSafe());
    EXPECT_EQ(0, input->GetCompressorSideChainSelectDriver()->GetSideChainSelect()->GetSceneSafe());
}

// A change of order while held is taken back on release; the hardware kept the held order.
TEST_F(ChannelStripTest, AHeldProcessingOrderComesBackWithoutASwitchWrite)
{
    cInputChannel* input = MakeInput(5);
    cProcessingOrderingSelect* order = input->GetProcessingOrderingSelectDriver()->GetProcessingOrderingSelect();
    ASSERT_TRUE(order->GetOrder());
    input->HoldProcessingOrder(true);
    Deliver(*order, cProcessingOrderingSelect::P_ORDER, cPayload().Byte(0));
    EXPECT_FALSE(order->GetOrder());
    ClearDevice();
    input->HoldProcessingOrder(false);
    EXPECT_TRUE(order->GetOrder());
    EXPECT_TRUE(InputWrites().empty());
}

TEST_F(ChannelStripTest, AMixStripsTrimTakesAGainOfItsOwnAndGoesBackToTheStoredOne)
{
    cMixChannel* mix = MakeMix(7, nullptr, 7, "Mono Aux", "");
    cDigitalAttenuator* trim = mix->GetDigitalAttenuatorDriver()->GetDigitalAttenuator();
    Deliver(*trim, cDigitalAttenuator::P_ATTENUATION, cPayload().Word(SWORDToUWORD(-6 * 256)));
    const int64_t stored = MixWord(MixTrim(7));

    mix->WriteAttenuatorGain(-20 * 256);
    EXPECT_EQ(Masked(cCoeffLookup::GetCoeffQ28(-20 * 256, 0, 0) >> 2), Masked(static_cast<SLONG>(MixWord(MixTrim(7)))));
    EXPECT_EQ(-6 * 256, trim->GetAttenuation());
    mix->RewriteAttenuator();
    EXPECT_EQ(stored, MixWord(MixTrim(7)));
    mix->WriteAttenuatorUnity();
    EXPECT_EQ(Masked(cCoeffLookup::GetCoeffQ28(0, 0, 0) >> 2), Masked(static_cast<SLONG>(MixWord(MixTrim(7)))));
}

// Bytes 0 to 4 and 426 reach the blocks; 427 the name and colour manager's safe of the
// channel's number, only where the strip has a manager.
TEST_F(ChannelStripTest, MixSafesReachTheBlocksAndTheNameManager)
{
    cNameColourManager* manager = Make<cNameColourManager>("Test Name Colour Manager", 8, 0, "StAux", mStorage.get(), 1);
    cMixChannel* left = MakeMix(12, manager, 1, "Stereo Aux", "Left");
    cMixChannel* right = MakeMix(13, nullptr, 1, "Stereo Aux", "Right");
    std::vector<UBYTE> record(429, 0);
    record[cMixChannel::SAFE_GRAPHIC_EQ] = 1;
    record[cMixChannel::SAFE_DELAY] = 1;
    record[cMixChannel::SAFE_NAME_COLOUR] = 1;
    left->SetSceneSafes(record.data());
    right->SetSceneSafes(record.data());
    EXPECT_EQ(1, left->GetGraphicEQDriver()->GetUnit()->GetSceneSafe());
    EXPECT_EQ(1, right->GetDelayDriver()->GetDelay()->GetSceneSafe());
    EXPECT_EQ(0, right->GetCompressorDriver()->GetCompressor()->GetSceneSafe());
    EXPECT_TRUE(manager->GetNameSkipFlag(false, 1));
    EXPECT_FALSE(manager->GetNameSkipFlag(false, 0));

    record[cMixChannel::SAFE_NAME_COLOUR] = 0;
    left->SetSceneSafes(record.data());
    EXPECT_FALSE(manager->GetNameSkipFlag(false, 1));
}

TEST_F(ChannelStripTest, ResettingAMixStripLoadsEveryBlocksDefaults)
{
    cMixChannel* mix = MakeMix(3, nullptr, 3, "Mono Group", "");
    cDigitalAttenuator* trim = mix->GetDigitalAttenuatorDriver()->GetDigitalAttenuator();
    Deliver(*trim, cDigitalAttenuator::P_ATTENUATION, cPayload().Word(SWORDToUWORD(-12 * 256)));
    std::vector<UBYTE> record(429, 1);
    mix->SetSceneSafes(record.data());
    mix->ResetAllBlocks();
    EXPECT_EQ(0, trim->GetAttenuation());
    EXPECT_EQ(0, trim->GetSceneSafe());
    EXPECT_EQ(0, mix->GetCompressorSideChainSelectDriver()->GetSideChainSelect()->GetSceneSafe());
    EXPECT_EQ(0, mix->GetGraphicEQDriver()->GetUnit()->GetSceneSafe());
}
