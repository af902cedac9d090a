#include "JXNet/Core/JXNetMessage.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "support/LogCapture.h"
#include "SceneSafesFixtures.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
using cFilter = cStageBoxSceneSafesOrRecallFilter;

// Blocks are 108 KB: tests keep them on the heap.
std::unique_ptr<cFilter> NewBlock()
{
    return std::unique_ptr<cFilter>(new cFilter());
}

long OffsetIn(const void* base, const void* field)
{
    return static_cast<const UBYTE*>(field) - static_cast<const UBYTE*>(base);
}

sMixerConfigurationSettings OneMoreMonoGroup()
{
    sMixerConfigurationSettings s = Typical();
    s.mMonoGroups = 3;
    return s;
}
} // namespace

TEST(StageBoxSceneSafesOrRecallFilterTest, LayoutMatchesTheBlockFormat)
{
    auto block = NewBlock();
    const cFilter& b = *block;
    struct sField
    {
        const void* mField;
        long mOffset;
    };
    const sField fields[] = {
        {&b.mMixerConfiguration, 63488},
        {&b.mMixes[0], 63499},
        {&b.mFXUnits[0], 90955},
        {&b.mFXSends[0], 90987},
        {&b.mFXReturns[0], 91579},
        {&b.mDCAs[0], 107131},
        {&b.mGlobal, 107227},
        {&b.mLocalInputPreamps, 107262},
        {&b.mVarlinPreamps, 107326},
        {&b.mIOPortPreamps, 107390},
        {&b.mRemoteControllers, 107774},
        {&b.mVexorUnits, 107822},
        {&b.mGPIOUnits[0], 107886},
        // Inside the records.
        {&b.mInputs[0].mMainOn, 451},
        {&b.mInputs[0].mNameColour, 485},
        {&b.mInputs[0].mTrim, 486},
        {&b.mInputs[0].mDirectOut, 495},
        {&b.mInputs[1].mLevel, 496},
        {&b.mMixes[0].mSendLevel, 63499 + 8},
        {&b.mMixes[0].mMainOn, 63499 + 392},
        {&b.mMixes[0].mSourcePoint, 63499 + 428},
        {&b.mFXSends[0].mSourcePoint, 90987 + 36},
        {&b.mGlobal.mVirtualSoundCheck, 107227 + 3},
        {&b.mGlobal.mIOPortSetup, 107227 + 4},
        {&b.mGlobal.mVQOutputSampleRate, 107227 + 15},
    };
    for (const sField& f : fields)
        EXPECT_EQ(f.mOffset, OffsetIn(&b, f.mField));
    EXPECT_EQ(107227 + 547, OffsetIn(&b, &b.mRemoteControllers)) << "the engine's remote-controller offset";
}

TEST(StageBoxSceneSafesOrRecallFilterTest, PartSizes)
{
    EXPECT_EQ(63488, cFilter::GetInputMessageSize());
    EXPECT_EQ(27456, cFilter::GetMixMessageSize());
    EXPECT_EQ(32, cFilter::GetFXUnitMessageSize());
    EXPECT_EQ(592, cFilter::GetFXSendMessageSize());
    EXPECT_EQ(15552, cFilter::GetFXReturnMessageSize());
    EXPECT_EQ(96, cFilter::GetDCAMessageSize());
    EXPECT_EQ(787, cFilter::GetGlobalMessageSize());
    EXPECT_EQ(11, cFilter::GetMixerConfigurationMessageSize());
}

TEST(StageBoxSceneSafesOrRecallFilterTest, ConstructorClearAndEquality)
{
    auto block = NewBlock();
    EXPECT_FALSE(sMixerConfigurationSettings() != block->mMixerConfiguration);

    FillAtRandom(*block, Typical(), 1);
    auto copy = NewBlock();
    *copy = *block;
    EXPECT_TRUE(*copy == *block);
    copy->mMixerConfiguration.mPAFLs = 1;
    EXPECT_FALSE(*copy == *block) << "equal flags, different configuration";

    block->Clear();
    EXPECT_FALSE(Typical() != block->mMixerConfiguration) << "Clear keeps the configuration";
    for (size_t i = 0; i < cFilter::SIZE; ++i)
    {
        const bool flag = i < cFilter::MIXER_CONFIGURATION_OFFSET || i >= cFilter::MIXES_OFFSET;
        ASSERT_TRUE(!flag || block->GetData()[i] == 0) << i;
    }
}

TEST(StageBoxSceneSafesOrRecallFilterTest, OrMergesFlagsAndLeavesTheConfiguration)
{
    auto block = NewBlock();
    FillAtRandom(*block, Typical(), 2);
    auto before = NewBlock();
    *before = *block;

    *block |= *before;
    EXPECT_TRUE(*block == *before) << "with itself";
    auto clear = NewBlock();
    *block |= *clear;
    EXPECT_TRUE(*block == *before) << "with an all-clear block";

    auto other = NewBlock();
    other->mMixerConfiguration = OneMoreMonoGroup();
    other->mDCAs[5].mMute = 1;
    other->mInputs[127].mDirectOut = 1;
    clear->mMixerConfiguration = Typical();
    *clear |= *other;
    EXPECT_EQ(1, clear->mDCAs[5].mMute);
    EXPECT_EQ(1, clear->mInputs[127].mDirectOut);
    EXPECT_FALSE(Typical() != clear->mMixerConfiguration);
}

TEST(StageBoxSceneSafesOrRecallFilterTest, RecordOperations)
{
    sSendingChannelSafes sending{};
    EXPECT_FALSE(sending.IsAnySet());
    sending.mNameColour = 1;
    EXPECT_TRUE(sending.IsAnySet());

    // An input's own operations cover its processing flags too.
    sInputChannelSafes input{};
    input.mDirectOut = 1;
    EXPECT_TRUE(input.IsAnySet());
    sInputChannelSafes other{};
    other.mTrim = 1;
    input |= other;
    EXPECT_EQ(1, input.mTrim);
    EXPECT_FALSE(input == other);
    input.Clear();
    EXPECT_FALSE(input.IsAnySet());

    sPatchBaySafes patchBay{};
    patchBay.mInputPatchbay = patchBay.mInsertPatchbay = patchBay.mOutputPatchbay = 1;
    EXPECT_FALSE(patchBay.IsAllSet());
    patchBay.mVirtualSoundCheck = 1;
    EXPECT_TRUE(patchBay.IsAllSet());

    sStageBoxGlobalSafes global{};
    global.mVQOutputSampleRate[19] = 1;
    EXPECT_TRUE(global.IsAnySet());
    global.Clear();
    EXPECT_FALSE(global.IsAnySet());
}

// --- Part messages ------------------------------------------------------------------------------

namespace
{
// Sends every part through its message into a fresh block.
void Transfer(const cFilter& from, cFilter& to)
{
    cJXNetMessage message;
    from.AddInputSceneSafesOrRecallFilterToJXNetMessage(message);
    EXPECT_TRUE(to.GetInputSceneSafesOrRecallFilterFromJXNetMessage(message, 0));
    from.AddMixSceneSafesOrRecallFilterToJXNetMessage(message);
    EXPECT_TRUE(to.GetMixSceneSafesOrRecallFilterFromJXNetMessage(message, 0));
    from.AddFXUnitSceneSafesOrRecallFilterToJXNetMessage(message);
    EXPECT_TRUE(to.GetFXUnitSceneSafesOrRecallFilterFromJXNetMessage(message, 0));
    from.AddFXSendSceneSafesOrRecallFilterToJXNetMessage(message);
    EXPECT_TRUE(to.GetFXSendSceneSafesOrRecallFilterFromJXNetMessage(message, 0));
    from.AddFXReturnSceneSafesOrRecallFilterToJXNetMessage(message);
    EXPECT_TRUE(to.GetFXReturnSceneSafesOrRecallFilterFromJXNetMessage(message, 0));
    from.AddDCASceneSafesOrRecallFilterToJXNetMessage(message);
    EXPECT_TRUE(to.GetDCASceneSafesOrRecallFilterFromJXNetMessage(message, 0));
    from.AddGlobalSceneSafesOrRecallFilterToJXNetMessage(message);
    EXPECT_TRUE(to.GetGlobalSceneSafesOrRecallFilterFromJXNetMessage(message, 0));
    from.AddMixerConfigurationToJXNetMessage(message);
    EXPECT_TRUE(to.GetMixerConfigurationFromJXNetMessage(message, 0));
}
} // namespace

TEST(StageBoxSceneSafesOrRecallFilterTest, EveryPartTravelsAndComesBackEqual)
{
    auto from = NewBlock();
    FillAtRandom(*from, Typical(), 3);
    // Both sides of a stereo return share their DCAs.
    for (int r = 1; r < cFilter::FX_RETURNS; r += 2)
        for (int d = 0; d < 32; ++d)
            from->mFXReturns[r].DCAFlag(d) = from->mFXReturns[r - 1].DCAFlag(d);
    auto to = NewBlock();
    cLogCapture log;
    Transfer(*from, *to);
    EXPECT_TRUE(*from == *to);
    EXPECT_TRUE(log.Reports().empty());
}

TEST(StageBoxSceneSafesOrRecallFilterTest, PartsReorderTheirFlags)
{
    // Where one set flag lands in its part.
    struct sCase
    {
        const char* mName;
        void (*mSet)(cFilter&);
        void (cFilter::*mAdd)(cJXNetMessage&) const;
        int mPosition;
    };
    const sCase cases[] = {
        {"input 1 trim first", [](cFilter& b) { b.mInputs[1].mTrim = 1; }, &cFilter::AddInputSceneSafesOrRecallFilterToJXNetMessage, 496},
        {"input level after processing", [](cFilter& b) { b.mInputs[0].mLevel = 1; }, &cFilter::AddInputSceneSafesOrRecallFilterToJXNetMessage, 10},
        {"send on before level", [](cFilter& b) { b.mInputs[0].mSendOn[5] = 1; }, &cFilter::AddInputSceneSafesOrRecallFilterToJXNetMessage, 92},
        {"send level", [](cFilter& b) { b.mInputs[0].mSendLevel[5] = 1; }, &cFilter::AddInputSceneSafesOrRecallFilterToJXNetMessage, 93},
        {"send pan", [](cFilter& b) { b.mInputs[0].mSendPan[5] = 1; }, &cFilter::AddInputSceneSafesOrRecallFilterToJXNetMessage, 94},
        {"matrix on", [](cFilter& b) { b.mInputs[0].mMatrixSendOn[0] = 1; }, &cFilter::AddInputSceneSafesOrRecallFilterToJXNetMessage, 269},
        {"input name last", [](cFilter& b) { b.mInputs[0].mNameColour = 1; }, &cFilter::AddInputSceneSafesOrRecallFilterToJXNetMessage, 495},
        {"mix pan", [](cFilter& b) { b.mMixes[0].mPan = 1; }, &cFilter::AddMixSceneSafesOrRecallFilterToJXNetMessage, 7},
        {"mix send on", [](cFilter& b) { b.mMixes[0].mSendOn[1] = 1; }, &cFilter::AddMixSceneSafesOrRecallFilterToJXNetMessage, 11},
        {"mix matrix level", [](cFilter& b) { b.mMixes[0].mMatrixSendLevel[0] = 1; }, &cFilter::AddMixSceneSafesOrRecallFilterToJXNetMessage, 201},
        {"mix delay", [](cFilter& b) { b.mMixes[1].mDelay = 1; }, &cFilter::AddMixSceneSafesOrRecallFilterToJXNetMessage, 429 + 426},
        {"mix source point", [](cFilter& b) { b.mMixes[0].mSourcePoint = 1; }, &cFilter::AddMixSceneSafesOrRecallFilterToJXNetMessage, 428},
        {"FX return name", [](cFilter& b) { b.mFXReturns[1].mNameColour = 1; }, &cFilter::AddFXReturnSceneSafesOrRecallFilterToJXNetMessage, 486 + 485},
        {"FX send source", [](cFilter& b) { b.mFXSends[2].mSourcePoint = 1; }, &cFilter::AddFXSendSceneSafesOrRecallFilterToJXNetMessage, 2 * 37 + 36},
        {"RC1 flag", [](cFilter& b) { b.mRemoteControllers.mRC1[0] = 1; }, &cFilter::AddGlobalSceneSafesOrRecallFilterToJXNetMessage, 579},
        {"last GPIO output", [](cFilter& b) { b.mGPIOUnits[7].mOutputs[7] = 1; }, &cFilter::AddGlobalSceneSafesOrRecallFilterToJXNetMessage, 786},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        auto block = NewBlock();
        c.mSet(*block);
        cJXNetMessage message;
        ((*block).*c.mAdd)(message);
        int set = 0;
        for (int i = 0; i < message.mLength; ++i)
            set += message.GetUBYTE(static_cast<UWORD>(i));
        EXPECT_EQ(1, set);
        EXPECT_EQ(1, message.GetUBYTE(static_cast<UWORD>(c.mPosition)));
    }
}

TEST(StageBoxSceneSafesOrRecallFilterTest, AFlagByteOtherThanOneReadsAsSetAndIsReported)
{
    auto block = NewBlock();
    cJXNetMessage message;
    block->AddDCASceneSafesOrRecallFilterToJXNetMessage(message);
    message.SetUBYTE(2, 4);
    cLogCapture log;
    EXPECT_TRUE(block->GetDCASceneSafesOrRecallFilterFromJXNetMessage(message, 0));
    EXPECT_EQ(1, block->mDCAs[1].mMute);
    EXPECT_EQ(1, log.Count("Bad conversion to boolean for UBYTE with value 0x2"));
}

TEST(StageBoxSceneSafesOrRecallFilterTest, StereoReturnSidesWithDifferentDCAsAreReportedAndKept)
{
    auto block = NewBlock();
    block->mFXReturns[2].mDCAAssign[3] = 1;
    cJXNetMessage message;
    block->AddFXReturnSceneSafesOrRecallFilterToJXNetMessage(message);
    auto to = NewBlock();
    cLogCapture log;
    EXPECT_TRUE(to->GetFXReturnSceneSafesOrRecallFilterFromJXNetMessage(message, 0));
    EXPECT_EQ(1, log.Count("L/R Off"));
    EXPECT_EQ(1, to->mFXReturns[2].mDCAAssign[3]);
    EXPECT_EQ(0, to->mFXReturns[3].mDCAAssign[3]);
}

TEST(StageBoxSceneSafesOrRecallFilterTest, ShortPartsAndUnusableConfigurationsAreRefused)
{
    auto block = NewBlock();
    FillAtRandom(*block, Typical(), 4);
    auto before = NewBlock();
    *before = *block;
    cLogCapture log;

    cJXNetMessage message;
    before->AddInputSceneSafesOrRecallFilterToJXNetMessage(message);
    message.mLength = static_cast<UWORD>(message.mLength - 1);
    EXPECT_FALSE(block->GetInputSceneSafesOrRecallFilterFromJXNetMessage(message, 0));
    before->AddGlobalSceneSafesOrRecallFilterToJXNetMessage(message);
    EXPECT_FALSE(block->GetGlobalSceneSafesOrRecallFilterFromJXNetMessage(message, 1)) << "offset past the part";
    EXPECT_FALSE(block->GetDCASceneSafesOrRecallFilterFromJXNetMessage(message, -1));

    // More than 64 mix channels, more than 16 FX sends, an unknown main-mix mode.
    sMixerConfigurationSettings tooMany = Typical();
    tooMany.mMonoGroups = 50;
    sMixerConfigurationSettings tooManyFX = Typical();
    tooManyFX.mMonoFXSends = 13;
    sMixerConfigurationSettings unknownMode = Typical();
    unknownMode.mMainMixMode = 9;
    for (const sMixerConfigurationSettings& bad : {tooMany, tooManyFX, unknownMode})
    {
        message.SetLength(11);
        bad.PackJXNetMessage(message, 0);
        EXPECT_FALSE(block->GetMixerConfigurationFromJXNetMessage(message, 0));
        block->UpdateMixerConfiguration(bad);
    }
    message.SetLength(10);
    EXPECT_FALSE(block->GetMixerConfigurationFromJXNetMessage(message, 0));

    EXPECT_TRUE(*block == *before);
    EXPECT_EQ(4, log.Count("Short scene safes message"));
    EXPECT_EQ(6, log.Count("Invalid mixer configuration for scene safes"));
    EXPECT_EQ(0, log.Count("Unknown Main Mix Mode"));
}

// --- Re-mapping to a new mixer configuration ---------------------------------------------------

TEST(StageBoxSceneSafesOrRecallFilterTest, AnEqualConfigurationChangesNothing)
{
    auto block = NewBlock();
    FillAtRandom(*block, Typical(), 5);
    auto before = NewBlock();
    *before = *block;
    block->UpdateMixerConfiguration(Typical());
    EXPECT_TRUE(*block == *before);
}

TEST(StageBoxSceneSafesOrRecallFilterTest, AnAddedMonoGroupShiftsTheLaterMixes)
{
    auto block = NewBlock();
    block->mMixerConfiguration = Typical();
    for (sSendingChannelSafes* r : {static_cast<sSendingChannelSafes*>(&block->mInputs[7]), &block->mFXReturns[4]})
    {
        r->mGroupAssign[1] = 1;     // mono group 1 keeps its number
        r->mGroupAssign[2] = 1;     // stereo group 0: 2 -> 3
        r->mSendLevel[8] = 1;       // mono aux 0: 8 -> 9
        r->mSendPan[18] = 1;        // stereo aux 0: 18 -> 19
        r->mMatrixSendOn[23] = 1;   // stereo matrix 0: 23 -> 24
        r->mMainOn = 1;
    }
    block->mMixes[8].mLevel = 1;     // aux 0's own record moves too
    block->mMixes[22].mDCAAssign[4] = 1;
    block->mInputs[7].mTrim = 1;

    block->UpdateMixerConfiguration(OneMoreMonoGroup());

    for (const sSendingChannelSafes* r :
         {static_cast<const sSendingChannelSafes*>(&block->mInputs[7]),
          static_cast<const sSendingChannelSafes*>(&block->mFXReturns[4])})
    {
        sSendingChannelSafes expected{};
        expected.mGroupAssign[1] = 1;
        expected.mGroupAssign[3] = 1;
        expected.mSendLevel[9] = 1;
        expected.mSendPan[19] = 1;
        expected.mMatrixSendOn[24] = 1;
        expected.mMainOn = 1;
        EXPECT_TRUE(expected == *r);
    }
    EXPECT_EQ(1, block->mInputs[7].mTrim);
    EXPECT_FALSE(block->mMixes[2].IsAnySet()) << "the new group starts clear";
    EXPECT_EQ(1, block->mMixes[9].mLevel);
    EXPECT_EQ(1, block->mMixes[23].mDCAAssign[4]);
    EXPECT_EQ(0, block->mMixes[8].mLevel);
    EXPECT_FALSE(OneMoreMonoGroup() != block->mMixerConfiguration);
}

TEST(StageBoxSceneSafesOrRecallFilterTest, AStereoGroupReplacedByTwoMonoGroupsLosesItsFlags)
{
    auto block = NewBlock();
    block->mMixerConfiguration = Typical();
    block->mInputs[0].mGroupAssign[2] = 1;
    block->mMixes[2].mLevel = 1;
    block->mInputs[0].mSendLevel[8] = 1;

    sMixerConfigurationSettings monoOnly = Typical();
    monoOnly.mMonoGroups = 4;
    monoOnly.mStereoGroups = 0;
    block->UpdateMixerConfiguration(monoOnly);

    EXPECT_EQ(0, block->mInputs[0].mGroupAssign[2]);
    EXPECT_EQ(0, block->mInputs[0].mGroupAssign[3]);
    EXPECT_FALSE(block->mMixes[2].IsAnySet());
    EXPECT_FALSE(block->mMixes[3].IsAnySet());
    EXPECT_EQ(1, block->mInputs[0].mSendLevel[8]) << "the aux kept its number";
}

TEST(StageBoxSceneSafesOrRecallFilterTest, FXSendRecordsFollowTheMonoCount)
{
    auto block = NewBlock();
    block->mMixerConfiguration = Typical(); // 4 mono + 4 stereo
    for (int f = 0; f < 8; ++f)
        block->mFXSends[f].mDCAAssign[f] = 1;

    sMixerConfigurationSettings sixAndTwo = Typical();
    sixAndTwo.mMonoFXSends = 6;
    sixAndTwo.mStereoFXSends = 2;
    block->UpdateMixerConfiguration(sixAndTwo);

    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(1, block->mFXSends[f].mDCAAssign[f]) << f;
    EXPECT_FALSE(block->mFXSends[4].IsAnySet());
    EXPECT_FALSE(block->mFXSends[5].IsAnySet());
    EXPECT_EQ(1, block->mFXSends[6].mDCAAssign[4]);
    EXPECT_EQ(1, block->mFXSends[7].mDCAAssign[5]);
    for (int f = 0; f < 16; ++f)
    {
        EXPECT_EQ(0, block->mFXSends[f].mDCAAssign[6]);
        EXPECT_EQ(0, block->mFXSends[f].mDCAAssign[7]);
    }
}

TEST(StageBoxSceneSafesOrRecallFilterTest, MixSendsToAuxesSurviveOnlyForGroupsMatrixSendsForEveryKind)
{
    auto block = NewBlock();
    block->mMixerConfiguration = Typical();
    for (int mix : {0, 8, 20}) // mono group 0, mono aux 0, main
    {
        block->mMixes[mix].mSendLevel[9] = 1;
        block->mMixes[mix].mMatrixSendOn[22] = 1;
    }
    block->UpdateMixerConfiguration(OneMoreMonoGroup());

    EXPECT_EQ(1, block->mMixes[0].mSendLevel[10]);
    EXPECT_EQ(1, block->mMixes[0].mMatrixSendOn[23]);
    EXPECT_FALSE(block->mMixes[9].mSendLevel[10]) << "aux to aux";
    EXPECT_EQ(1, block->mMixes[9].mMatrixSendOn[23]);
    EXPECT_FALSE(block->mMixes[21].mSendLevel[10]) << "main to aux";
    EXPECT_EQ(1, block->mMixes[21].mMatrixSendOn[23]);
}

// --- Configuration-aware checks -----------------------------------------------------------------

TEST(StageBoxSceneSafesOrRecallFilterTest, IsAnyFlagSetIgnoresFlagsThatNameNothing)
{
    sInputConfigurationSettings pairs;
    pairs.mStereo[0] = 1; // inputs 0 and 1
    sMixerConfigurationSettings noStereoGroup = Typical();
    noStereoGroup.mStereoGroups = 0;
    noStereoGroup.mMonoGroups = 4; // the later mixes keep their numbers

    struct sCase
    {
        const char* mName;
        void (*mSet)(cFilter&);
        bool mWithPair;     // inputs 0 and 1 form a stereo pair
        bool mWithoutPair;  // they do not
        bool mOtherCurrent; // the current configuration has no stereo group
    };
    const sCase cases[] = {
        {"nothing", [](cFilter&) {}, false, false, false},
        {"right input of a pair", [](cFilter& b) { b.mInputs[1].mLevel = 1; }, false, true, false},
        {"stereo image of a mono input", [](cFilter& b) { b.mInputs[2].mStereoImage = 1; }, false, false, false},
        {"stereo image of a left input", [](cFilter& b) { b.mInputs[0].mStereoImage = 1; }, true, false, false},
        {"toward a missing group", [](cFilter& b) { b.mInputs[4].mGroupAssign[2] = 1; }, false, false, true},
        {"toward an existing group", [](cFilter& b) { b.mInputs[4].mGroupAssign[2] = 1; }, true, true, false},
        {"mono pan toward a mono aux", [](cFilter& b) { b.mInputs[4].mSendPan[8] = 1; }, false, false, false},
        {"FX send beyond the count", [](cFilter& b) { b.mFXSends[8].mLevel = 1; }, false, false, false},
        {"last counted FX send", [](cFilter& b) { b.mFXSends[7].mLevel = 1; }, true, true, false},
        {"an FX send's mix record", [](cFilter& b) { b.mMixes[4].mLevel = 1; }, false, false, false},
        {"a group's mix record", [](cFilter& b) { b.mMixes[0].mLevel = 1; }, true, true, false},
        {"a group's missing-group record", [](cFilter& b) { b.mMixes[2].mLevel = 1; }, false, false, true},
        {"a Vexor unit", [](cFilter& b) { b.mVexorUnits[63] = 1; }, true, true, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        auto block = NewBlock();
        block->mMixerConfiguration = Typical();
        c.mSet(*block);
        const sMixerConfigurationSettings current = c.mOtherCurrent ? noStereoGroup : Typical();
        EXPECT_EQ(c.mWithPair, block->IsAnyFlagSet(current, pairs));
        EXPECT_EQ(c.mWithoutPair, block->IsAnyFlagSet(current, sInputConfigurationSettings()));
    }
}

TEST(StageBoxSceneSafesOrRecallFilterTest, FullySetAggregates)
{
    const sMixerConfigurationSettings current = Typical();
    sInputConfigurationSettings pairs;
    pairs.mStereo[0] = 1;
    auto full = NewBlock();
    SetEveryFlag(*full, current);
    for (int i = 0; i < 128; ++i)
        EXPECT_TRUE(full->IsInputFullySet(static_cast<UBYTE>(i), current, pairs)) << i;
    for (int m : {0, 2, 4, 8, 10, 18, 20, 22, 23})
        EXPECT_TRUE(full->IsMixFullySet(static_cast<UBYTE>(m), current, pairs)) << m;
    for (int f = 0; f < 8; ++f)
        EXPECT_TRUE(full->IsFXSendFullySet(static_cast<UBYTE>(f), current, pairs)) << f;
    EXPECT_FALSE(full->IsFXSendFullySet(8, current, pairs)) << "no such FX send";
    EXPECT_FALSE(full->IsMixFullySet(30, current, pairs)) << "no such mix";
    EXPECT_TRUE(full->IsFXReturnFullySet(31, current));
    EXPECT_TRUE(full->IsDCAFullySet(31, current, pairs));

    struct sCase
    {
        const char* mName;
        void (*mClear)(cFilter&);
        bool mInput0, mInput4, mAux0, mFXSend1, mFXReturn1, mDCA3;
    };
    const sCase cases[] = {
        {"input 0 send to aux 0", [](cFilter& b) { b.mInputs[0].mSendOn[8] = 0; }, false, true, false, true, true, true},
        {"right input's routing", [](cFilter& b) { b.mInputs[1].mSendOn[8] = 0; b.mInputs[1].mDCAAssign[3] = 0; }, true, true, true, true, true, true},
        {"mono input's stereo image", [](cFilter& b) { b.mInputs[4].mStereoImage = 0; }, true, true, true, true, true, true},
        {"left input's stereo image", [](cFilter& b) { b.mInputs[0].mStereoImage = 0; }, false, true, true, true, true, true},
        {"pan toward a mono aux", [](cFilter& b) { b.mInputs[4].mSendPan[8] = 0; }, true, true, true, true, true, true},
        {"aux 0's source point", [](cFilter& b) { b.mMixes[8].mSourcePoint = 0; }, true, true, false, true, true, true},
        {"group 0's send to aux 0", [](cFilter& b) { b.mMixes[0].mSendLevel[8] = 0; }, true, true, false, true, true, true},
        {"aux 1's send to aux 0", [](cFilter& b) { b.mMixes[9].mSendLevel[8] = 0; }, true, true, true, true, true, true},
        {"FX send 1's record", [](cFilter& b) { b.mFXSends[1].mNameColour = 0; }, true, true, true, false, true, true},
        {"odd FX return's send", [](cFilter& b) { b.mFXReturns[1].mSendOn[5] = 0; }, true, true, true, true, false, true},
        {"even FX return's send", [](cFilter& b) { b.mFXReturns[0].mSendOn[5] = 0; }, true, true, true, false, true, true},
        {"DCA 3 level", [](cFilter& b) { b.mDCAs[3].mLevel = 0; }, true, true, true, true, true, false},
        {"uncounted FX send's DCA", [](cFilter& b) { b.mFXSends[9].mDCAAssign[3] = 0; }, true, true, true, true, true, true},
        {"counted FX send's DCA", [](cFilter& b) { b.mFXSends[1].mDCAAssign[3] = 0; }, true, true, true, false, true, false},
        {"FX send mix record's DCA", [](cFilter& b) { b.mMixes[5].mDCAAssign[3] = 0; }, true, true, true, true, true, true},
        {"group record's DCA", [](cFilter& b) { b.mMixes[1].mDCAAssign[3] = 0; }, true, true, true, true, true, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        auto block = NewBlock();
        *block = *full;
        c.mClear(*block);
        EXPECT_EQ(c.mInput0, block->IsInputFullySet(0, current, pairs));
        EXPECT_EQ(c.mInput4, block->IsInputFullySet(4, current, pairs));
        EXPECT_EQ(c.mAux0, block->IsMixFullySet(8, current, pairs));
        EXPECT_EQ(c.mFXSend1, block->IsFXSendFullySet(1, current, pairs));
        EXPECT_EQ(c.mFXReturn1, block->IsFXReturnFullySet(1, current));
        EXPECT_EQ(c.mDCA3, block->IsDCAFullySet(3, current, pairs));
    }

    // A mix the flags were not recorded for is never fully set, and no channel is while
    // the current configuration has mixes the flags do not know.
    sMixerConfigurationSettings more = OneMoreMonoGroup();
    EXPECT_FALSE(full->IsMixFullySet(2, more, pairs));
    EXPECT_FALSE(full->IsInputFullySet(0, more, pairs));
    // Without a main mix the main routing is not needed.
    sMixerConfigurationSettings noMain = Typical();
    noMain.mMainMixMode = MAIN_MIX_MODE_NONE;
    noMain.mMainLRStereo = 0;
    auto block = NewBlock();
    SetEveryFlag(*block, noMain);
    block->mInputs[4].mMainOn = 0;
    EXPECT_TRUE(block->IsInputFullySet(4, noMain, pairs));
}
