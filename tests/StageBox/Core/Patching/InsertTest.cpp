#include "StageBox/Core/InsertIntermediate.h"
#include "StageBox/Core/Patching/InsertDriver.h"
#include "StageBox/Core/Patching/InsertNetObject.h"

#include "KQXCommon/CoeffLookup.h"
#include "../Processing/ProcessingFixture.h"

#include <cstdio>
#include <string>

namespace
{
constexpr UBYTE kChannel = 6;

class InsertTest : public cProcessingFixture
{
public:
    struct sWords
    {
        int64_t mSend;
        int64_t mReturn;
        int64_t mThrough;
        bool operator==(const sWords& o) const
        {
            return mSend == o.mSend && mReturn == o.mReturn && mThrough == o.mThrough;
        }
    };

protected:
    cInsertDriver* MakeInsert(UBYTE channel = kChannel, int insert = 1, bool reset = false)
    {
        char name[48];
        std::snprintf(name, sizeof name, "Insert %d, Input Channel %02d", insert, channel + 1);
        return Make<cInsertDriver>(name, mStorage.get(), &mInputProc, cInsertDriver::InputSendAddress(channel, insert),
                                   cInsertDriver::InputReturnAddress(channel, insert),
                                   cInsertDriver::InputThroughAddress(channel, insert), reset);
    }
    sWords Words(UBYTE channel = kChannel, int insert = 1)
    {
        return {InputWord(cInsertDriver::InputSendAddress(channel, insert)),
                InputWord(cInsertDriver::InputReturnAddress(channel, insert)),
                InputWord(cInsertDriver::InputThroughAddress(channel, insert))};
    }
    static void Ticks(cInsertNetObject& insert, int count)
    {
        for (int i = 0; i < count; ++i)
            insert.ActionTick();
    }
    static int64_t Muted() { return Masked(cCoeffLookup::GetCoeffQ28(-0x4000, 0, 0)); }
};

void PrintTo(const InsertTest::sWords& w, std::ostream* out)
{
    *out << std::hex << "send " << w.mSend << " return " << w.mReturn << " through " << w.mThrough;
}
} // namespace

TEST_F(InsertTest, AFreshInsertPullsThePathsDownThenWritesTheUnassignedState)
{
    cInsertNetObject* insert = MakeInsert()->GetInsert();
    EXPECT_FALSE(insert->IsBypassed());
    EXPECT_EQ(0, insert->GetLevelMode());
    ClearDevice();

    insert->ActionTick();
    EXPECT_EQ(Muted(), InputWord(cInsertDriver::InputReturnAddress(kChannel, 1)));
    EXPECT_EQ(Muted(), InputWord(cInsertDriver::InputThroughAddress(kChannel, 1)));
    EXPECT_EQ(-1, InputWord(cInsertDriver::InputSendAddress(kChannel, 1)));
    Ticks(*insert, 2);
    EXPECT_EQ(-1, InputWord(cInsertDriver::InputSendAddress(kChannel, 1)));
    insert->ActionTick();
    const sWords unassigned{0x40000000, 0, 0x10000000};
    EXPECT_EQ(unassigned, Words());
    EXPECT_EQ(cInsertNetObject::WRITE_IDLE, insert->GetWriteState());
}

TEST_F(InsertTest, FinalGainsFollowAssignmentBypassAndLevelMode)
{
    struct sCase
    {
        UBYTE mAssigned;
        UBYTE mInternal;
        UBYTE mBypass;
        UBYTE mLevelMode;
        sWords mExpected;
    };
    const sCase cases[] = {
        {1, 0, 0, 0, {0x40000000, 0x04000000, 0}},
        {1, 0, 0, 1, {0x40000000, 0x02763B35, 0}},
        {1, 0, 0, 2, {0x107A213C, 0x09D8ECD5, 0}},
        // An internal processor's return is always at digital level.
        {1, 1, 0, 2, {0x40000000, 0x04000000, 0}},
        {1, 0, 1, 2, {0x107A213C, 0, 0x10000000}},
        {0, 0, 0, 1, {0x40000000, 0, 0x10000000}},
    };
    cInsertDriver* driver = MakeInsert();
    cInsertNetObject* insert = driver->GetInsert();
    for (const sCase& c : cases)
    {
        Deliver(*insert, cInsertNetObject::P_LEVEL_MODE, cPayload().Byte(c.mLevelMode));
        Deliver(*insert, cInsertNetObject::P_BYPASS, cPayload().Byte(c.mBypass));
        driver->SetAssignment(c.mAssigned, c.mInternal);
        ClearDevice();
        Ticks(*insert, 4);
        // Masked: the device keeps coefficients without their low four bits.
        const sWords expected{Masked(c.mExpected.mSend), Masked(c.mExpected.mReturn), Masked(c.mExpected.mThrough)};
        EXPECT_EQ(expected, Words()) << int(c.mAssigned) << int(c.mInternal) << int(c.mBypass) << int(c.mLevelMode);
    }
}

TEST_F(InsertTest, AssignedAndActiveWritesReturnThenSendThenThrough)
{
    cInsertDriver* driver = MakeInsert();
    Ticks(*driver->GetInsert(), 4);
    driver->SetAssignment(1, 0);
    Ticks(*driver->GetInsert(), 3);
    ClearDevice();
    driver->GetInsert()->ActionTick();
    const std::vector<cRecordingUSBDevice::sFPGAWord> writes = InputWrites();
    ASSERT_EQ(3u, writes.size());
    EXPECT_EQ(cInsertDriver::InputReturnAddress(kChannel, 1), writes[0].mAddress);
    EXPECT_EQ(cInsertDriver::InputSendAddress(kChannel, 1), writes[1].mAddress);
    EXPECT_EQ(cInsertDriver::InputThroughAddress(kChannel, 1), writes[2].mAddress);
}

TEST_F(InsertTest, StatusVersionsSafesAndTracking)
{
    cInsertDriver* driver = MakeInsert();
    cInsertNetObject* insert = driver->GetInsert();
    // Version 1 carried a digital flag: 0 means -10 dBV, 1 digital.
    Deliver(*insert, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Byte(1).Byte(0));
    EXPECT_TRUE(insert->IsBypassed());
    EXPECT_EQ(2, insert->GetLevelMode());
    Deliver(*insert, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Byte(0).Byte(1));
    EXPECT_EQ(0, insert->GetLevelMode());

    driver->SetSceneSafe(true);
    Deliver(*insert, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, cPayload().Byte(2).Byte(1).Byte(1));
    EXPECT_FALSE(insert->IsBypassed());
    Deliver(*insert, M_ALL_SET_CURRENT_STORE, cPayload().Byte(2).Byte(1).Byte(1));
    EXPECT_TRUE(insert->IsBypassed());
    EXPECT_EQ(1, insert->GetLevelMode());

    cRecordingObject asker("Asker", 4);
    Deliver(*insert, M_CURRENT_STORE_TRACKING_CHANGES, cPayload().Byte(1), asker.GetHandle());
    Deliver(*insert, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, asker.GetHandle());
    EXPECT_EQ(1u, ReceivedWithMethod(asker, M_REPLY_FAIL).size());
    Deliver(*insert, cInsertNetObject::P_BYPASS, cPayload().Byte(0));
    asker.Clear();
    Deliver(*insert, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, asker.GetHandle());
    const std::vector<cJXNetMessage> status = ReceivedWithMethod(asker, M_REPLY_OK);
    ASSERT_EQ(1u, status.size());
    ASSERT_EQ(3, status[0].mLength);
    EXPECT_EQ(2, status[0].GetUBYTE(0));
    EXPECT_EQ(0, status[0].GetUBYTE(1));
    EXPECT_EQ(1, status[0].GetUBYTE(2));
}

TEST_F(InsertTest, BadInputIsRefusedAndChangesNothing)
{
    cInsertNetObject* insert = MakeInsert()->GetInsert();
    Deliver(*insert, cInsertNetObject::P_LEVEL_MODE, cPayload().Byte(1));
    mLog.Clear();
    Deliver(*insert, cInsertNetObject::P_LEVEL_MODE, cPayload().Byte(3));
    Deliver(*insert, M_ALL_SET_CURRENT_STORE, cPayload().Byte(2).Byte(1).Byte(7));
    Deliver(*insert, M_ALL_SET_CURRENT_STORE, cPayload().Byte(3).Byte(1).Byte(0));
    Deliver(*insert, M_ALL_SET_CURRENT_STORE, cPayload().Byte(2).Byte(1));
    Deliver(*insert, cInsertNetObject::P_BYPASS, cPayload());
    Deliver(*insert, cInsertNetObject::P_ASSIGNED, cPayload().Byte(0)); // an echo: silent
    EXPECT_FALSE(mLog.Contains("Insert needs to be assigned via the channel mapper"));
    Deliver(*insert, cInsertNetObject::P_ASSIGNED, cPayload().Byte(1));
    EXPECT_EQ(1, insert->GetLevelMode());
    EXPECT_FALSE(insert->IsBypassed());
    EXPECT_FALSE(insert->IsAssigned());
    EXPECT_TRUE(mLog.Contains("insert version mismatch 3"));
    EXPECT_TRUE(mLog.Contains("Insert needs to be assigned via the channel mapper"));
    EXPECT_GE(mLog.Count("out of range"), 2);
    EXPECT_GE(mLog.Count("too short"), 2);
}

TEST_F(InsertTest, ThePairsIntermediateBypassesBothInserts)
{
    cInsertNetObject* left = MakeInsert(2)->GetInsert();
    cInsertNetObject* right = MakeInsert(3)->GetInsert();
    cInsertIntermediate* pair = Make<cInsertIntermediate>("Insert 1, Input Channel 03 - Intermediate",
                                                          "Insert 1, Input Channel 03", "Insert 1, Input Channel 04");
    Drain();
    cRecordingObject ui("UI", 4);
    Deliver(*pair, cInsertIntermediate::P_BYPASS, cPayload().Byte(1), ui.GetHandle());
    EXPECT_TRUE(left->IsBypassed());
    EXPECT_TRUE(right->IsBypassed());
    EXPECT_TRUE(pair->IsBypassed());

    // The left insert's changes reach the intermediate, and through it the right one.
    Deliver(*left, cInsertNetObject::P_LEVEL_MODE, cPayload().Byte(2), ui.GetHandle());
    EXPECT_EQ(2, pair->GetLevelMode());
    EXPECT_EQ(2, right->GetLevelMode());
}
