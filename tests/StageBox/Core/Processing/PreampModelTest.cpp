#include "StageBox/Core/Processing/PreampModel.h"
#include "StageBox/Core/Processing/PreampModelDriver.h"
#include "StageBox/Core/Processing/PreampModelIntermediate.h"

#include "KQXCommon/CoeffLookup.h"
#include "ProcessingFixture.h"

#include <cmath>

namespace
{
// Offsets of the sixteen words inside an input channel's block.
constexpr UWORD kOffsets[16] = {4, 8, 5, 6, 7, 9, 10, 11, 17, 12, 13, 14, 16, 15, 18, 19};
constexpr int kChannel = 5;
constexpr SLONG kFlatC1 = 0x7FFFF79;

SLONG Limit(double value)
{
    return static_cast<SLONG>(std::trunc(value * 268435456.0));
}

class PreampModelTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        mModel = MakeModel(kChannel);
        mUI = Make<cRecordingObject>("UI", 11);
        SubscribeLocal(*mModel, *mUI, cPreampModel::P_STAGE_2_BIAS);
        Drain();
    }
    cPreampModel* MakeModel(int c)
    {
        char name[48];
        std::snprintf(name, sizeof name, "Preamp Model Input Channel %02d", c + 1);
        return Make<cPreampModelDriver>(name, &mInputProc, mInputProc.GetPreampModelMap(static_cast<UBYTE>(c)),
                                        mStorage.get())
            ->GetPreampModel();
    }
    int64_t Word(int word, int c = kChannel) { return InputWord(static_cast<UWORD>(128 * c + kOffsets[word])); }
    std::vector<int64_t> AllWords()
    {
        std::vector<int64_t> words;
        for (int i = 0; i < cPreampModel::WORDS; ++i)
            words.push_back(Word(i));
        return words;
    }
    void Set(UWORD method, int value)
    {
        const bool word = cPreampModel::IsWordParameter(method - PARAMETER_BASE);
        Deliver(*mModel, method, word ? cPayload().Word(value) : cPayload().Byte(value), mUI->GetHandle());
    }
    static int64_t Q28(SWORD gain) { return Masked(cCoeffLookup::GetCoeffQ28(gain, 0, 0)); }

    cPreampModel* mModel = nullptr;
    cRecordingObject* mUI = nullptr;
};
} // namespace

TEST_F(PreampModelTest, AFreshModelIsOff)
{
    EXPECT_EQ(0, mModel->GetValue(cPreampModel::P_TYPE));
    EXPECT_EQ(0x7A00, mModel->GetValue(cPreampModel::P_OUT_TRIM));
    EXPECT_EQ(0x10000000, Word(cPreampModel::WORD_DRY_GAIN));
    EXPECT_EQ(0, Word(cPreampModel::WORD_OUTPUT_GAIN));
    EXPECT_EQ(Masked(kFlatC1), Word(cPreampModel::WORD_STAGE_1));
    EXPECT_EQ(Masked(kFlatC1), Word(cPreampModel::WORD_STAGE_2));
    for (int i = 1; i < 4; ++i)
    {
        EXPECT_EQ(0, Word(cPreampModel::WORD_STAGE_1 + i));
        EXPECT_EQ(0, Word(cPreampModel::WORD_STAGE_2 + i));
    }
    EXPECT_EQ(Masked(Limit(0.9)), Word(cPreampModel::WORD_POSITIVE_CLIP));
    EXPECT_EQ(Masked(Limit(-0.9)), Word(cPreampModel::WORD_NEGATIVE_CLIP));
}

TEST_F(PreampModelTest, TheDualStageModelTakesEveryStageSetting)
{
    Set(cPreampModel::P_TYPE, cPreampModel::MODEL_DUAL_STAGE);
    Set(cPreampModel::P_STAGE_1_VALVE_TYPE, 1);
    Set(cPreampModel::P_STAGE_2_VALVE_TYPE, 2);
    // Not in yet: the dry signal only.
    EXPECT_EQ(0x10000000, Word(cPreampModel::WORD_DRY_GAIN));
    Set(cPreampModel::P_IN, 1);
    EXPECT_EQ(0, Word(cPreampModel::WORD_DRY_GAIN));
    EXPECT_EQ(Q28(-1536), Word(cPreampModel::WORD_OUTPUT_GAIN));
    EXPECT_EQ(Q28(2304), Word(cPreampModel::WORD_STAGE_1_GAIN));
    EXPECT_EQ(Masked(Limit(0.25)), Word(cPreampModel::WORD_POSITIVE_CLIP));
    EXPECT_EQ(Masked(Limit(-0.25)), Word(cPreampModel::WORD_NEGATIVE_CLIP));

    // A stage 2 valve type without a recipe leaves stage 2 flat with wide limits.
    Set(cPreampModel::P_STAGE_2_VALVE_TYPE, 3);
    EXPECT_EQ(Masked(kFlatC1), Word(cPreampModel::WORD_STAGE_2));
    EXPECT_EQ(0, Word(cPreampModel::WORD_STAGE_2 + 1));
    EXPECT_EQ(Masked(Limit(0.9)), Word(cPreampModel::WORD_POSITIVE_CLIP));
    EXPECT_EQ(Masked(Limit(-0.9)), Word(cPreampModel::WORD_NEGATIVE_CLIP));

    // Method 12 loads the model's own defaults and keeps the model.
    Deliver(*mModel, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(cPreampModel::MODEL_DUAL_STAGE, mModel->GetValue(cPreampModel::P_TYPE));
    EXPECT_EQ(0x7AE8, mModel->GetValue(cPreampModel::P_HARMONIC));
    EXPECT_EQ(0, mModel->GetValue(cPreampModel::P_IN));
}

TEST_F(PreampModelTest, TheSingleStageDriveRecipe)
{
    Set(cPreampModel::P_TYPE, cPreampModel::MODEL_SINGLE_STAGE);
    Set(cPreampModel::P_IN, 1);
    Set(cPreampModel::P_SINGLE_STAGE_TYPE, 0x8050);
    Set(cPreampModel::P_SINGLE_STAGE_DRIVE, 128);
    // Drive 0.5 is step 11 of the drive table.
    EXPECT_EQ(Masked(Limit(0.031)), Word(cPreampModel::WORD_POSITIVE_CLIP));
    EXPECT_EQ(Masked(Limit(-0.02)), Word(cPreampModel::WORD_NEGATIVE_CLIP));
    EXPECT_EQ(Q28(1280), Word(cPreampModel::WORD_INPUT_GAIN));
    EXPECT_EQ(Q28(512), Word(cPreampModel::WORD_GRID_GAIN));

    // A type word below the first type behaves as the first type.
    Set(cPreampModel::P_SINGLE_STAGE_TYPE, 0x8000);
    const std::vector<int64_t> first = AllWords();
    Set(cPreampModel::P_SINGLE_STAGE_TYPE, 0x8010);
    EXPECT_NE(first, AllWords());
    Set(cPreampModel::P_SINGLE_STAGE_TYPE, 0x7FF0);
    EXPECT_EQ(first, AllWords());
}

TEST_F(PreampModelTest, ABiasBeyondTheClipTablesIsRefusedAndTheStoredOneSentAgain)
{
    Set(cPreampModel::P_STAGE_2_BIAS, 5);
    mUI->Clear();
    Set(cPreampModel::P_STAGE_2_BIAS, 23);
    EXPECT_TRUE(mLog.Contains("stage 2 bias 23"));
    EXPECT_EQ(5, mModel->GetValue(cPreampModel::P_STAGE_2_BIAS));
    const std::vector<cJXNetMessage> told = ReceivedWithMethod(*mUI, cPreampModel::P_STAGE_2_BIAS);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(5, told[0].GetUWORD(0));

    // The same bias in a status is kept out; the rest is taken.
    cPayload status;
    status.Byte(2).Byte(1).Byte(1).Byte(0).Word(0x8000).Byte(0).Byte(0).Word(40).Word(0x8000).Word(0x7A00)
        .Word(0x8000).Word(0);
    Deliver(*mModel, M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(1, mModel->GetValue(cPreampModel::P_TYPE));
    EXPECT_EQ(5, mModel->GetValue(cPreampModel::P_STAGE_2_BIAS));
}

TEST_F(PreampModelTest, TheIntermediateRelaysToBothChannelsOfAPair)
{
    cPreampModel* right = MakeModel(kChannel + 1);
    cPreampModelIntermediate* relay = Make<cPreampModelIntermediate>(
        "Preamp Model Input Channel 06 - Intermediate", "Preamp Model Input Channel 06", "Preamp Model Input Channel 07");
    Set(cPreampModel::P_OUT_TRIM, 0x7C00);
    Drain();
    EXPECT_EQ(0x7C00, relay->GetValue(cPreampModel::P_OUT_TRIM));

    cRecordingObject screen("Screen", 11);
    Deliver(*relay, cPreampModel::P_TYPE, cPayload().Byte(2), screen.GetHandle());
    Deliver(*relay, cPreampModel::P_HARMONIC, cPayload().Word(0x8300), screen.GetHandle());
    EXPECT_EQ(2, mModel->GetValue(cPreampModel::P_TYPE));
    EXPECT_EQ(2, right->GetValue(cPreampModel::P_TYPE));
    EXPECT_EQ(0x8300, right->GetValue(cPreampModel::P_HARMONIC));
}
