#include "StageBox/Core/Processing/Gate.h"
#include "StageBox/Core/Processing/GateDriver.h"
#include "StageBox/Core/Processing/GateIntermediate.h"

#include "AES-Standards/Convert.h"
#include "ProcessingFixture.h"

#include <cstdio>

namespace
{
constexpr int64_t kUnity = 0x10000000;

class GateTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        mUI = Make<cRecordingObject>("UI", 7);
        mGate = MakeGate(4);
    }
    cGate* MakeGate(int input)
    {
        char name[48];
        std::snprintf(name, sizeof name, "Gate, Input Channel %02d", input + 1);
        mDriver = Make<cGateDriver>(name, mStorage.get(), &mInputProc, mInputProc.GetGateMap(static_cast<UBYTE>(input)));
        return mDriver->GetGate();
    }
    int64_t Word(cGateDriver::eSlot slot, int input = 4)
    {
        return InputWord(mInputProc.GetGateMap(static_cast<UBYTE>(input))->mEntries[slot]);
    }
    static int64_t Q28(int gain) { return Masked(cCoeffLookup::GetCoeffQ28(static_cast<GAIN>(gain), 0, 0)); }
    void Set(UWORD method, const cPayload& payload) { Deliver(*mGate, method, payload, mUI->GetHandle()); }
    // A version-2 status with the gate's current values but those given.
    cPayload Status(int type, int holdCode, ULONG holdSamples) const
    {
        return cPayload()
            .Byte(2)
            .Byte(type)
            .Word(static_cast<UWORD>(mGate->GetThreshold()))
            .Word(static_cast<UWORD>(mGate->GetDepth()))
            .Word(holdCode)
            .Long(holdSamples)
            .Word(mGate->GetReleaseCode())
            .Long(mGate->GetReleaseCoefficient())
            .Word(mGate->GetAttackCode())
            .Long(mGate->GetAttackCoefficient())
            .Byte(mGate->IsIn() ? 1 : 0);
    }

    cRecordingObject* mUI = nullptr;
    cGateDriver* mDriver = nullptr;
    cGate* mGate = nullptr;
};
} // namespace

TEST_F(GateTest, AFreshGateHoldsTheGateDefaultsAndWritesThem)
{
    EXPECT_EQ(GATE_TYPE_GATE, mGate->GetType());
    EXPECT_EQ(-9216, mGate->GetThreshold());
    EXPECT_EQ(5120, mGate->GetDepth());
    EXPECT_FALSE(mGate->IsIn());
    // The hold of 184 ms at 96 kHz.
    EXPECT_EQ(31374, mGate->GetHoldCode());
    EXPECT_EQ(17706u, mGate->GetHoldSamples());
    EXPECT_EQ(17706 << 4, Word(cGateDriver::SLOT_HOLD));
    EXPECT_EQ(0, Word(cGateDriver::SLOT_IN));
    EXPECT_EQ(Masked(static_cast<SLONG>(mGate->GetAttackCoefficient())), Word(cGateDriver::SLOT_ATTACK));
}

TEST_F(GateTest, ThresholdAndDepthWriteTheirCoefficientsByType)
{
    Set(cGate::P_THRESHOLD, cPayload().Word(SWORDToUWORD(-36 * 256)));
    EXPECT_EQ(Q28(-36 * 256 - 7690), Word(cGateDriver::SLOT_OPEN_THRESHOLD));
    EXPECT_EQ(Q28(-36 * 256 - 8458), Word(cGateDriver::SLOT_CLOSE_THRESHOLD));

    Set(cGate::P_DEPTH, cPayload().Word(SWORDToUWORD(20 * 256)));
    EXPECT_EQ(kUnity, Word(cGateDriver::SLOT_DEPTH_A));
    EXPECT_EQ(Q28(-20 * 256), Word(cGateDriver::SLOT_DEPTH_B));
    Set(cGate::P_TYPE, cPayload().Byte(GATE_TYPE_DUCKER));
    EXPECT_EQ(Q28(-20 * 256), Word(cGateDriver::SLOT_DEPTH_A));
    EXPECT_EQ(kUnity, Word(cGateDriver::SLOT_DEPTH_B));

    // A type the driver does not know is kept but writes nothing.
    ClearDevice();
    Set(cGate::P_TYPE, cPayload().Byte(5));
    EXPECT_TRUE(mLog.Contains("Unhandled Tpye: 5"));
    EXPECT_EQ(-1, Word(cGateDriver::SLOT_DEPTH_A));
    EXPECT_EQ(5, mGate->GetType());

    Set(cGate::P_ATTACK, cPayload().Word(0));
    EXPECT_EQ(kUnity, Word(cGateDriver::SLOT_ATTACK));
    Set(cGate::P_IN, cPayload().Byte(1));
    EXPECT_EQ(kUnity, Word(cGateDriver::SLOT_IN));
}

TEST_F(GateTest, StatusesApplyTheirFieldsAsGiven)
{
    // Only the hold samples differ: stored, nothing written.
    ClearDevice();
    Deliver(*mGate, M_ALL_SET_CURRENT_STORE, Status(GATE_TYPE_GATE, mGate->GetHoldCode(), 1234));
    EXPECT_EQ(1234u, mGate->GetHoldSamples());
    EXPECT_TRUE(InputWrites().empty());

    // The hold code differs: the status's samples are written, not those of the code.
    Deliver(*mGate, M_ALL_SET_CURRENT_STORE, Status(GATE_TYPE_DUCKER, 30000, 777));
    EXPECT_EQ(777 << 4, Word(cGateDriver::SLOT_HOLD));
    EXPECT_EQ(GATE_TYPE_DUCKER, mGate->GetType());

    // A first-version status has no type: the gate is a gate again.
    cPayload first = cPayload().Byte(1);
    const std::vector<UBYTE> rest = Status(GATE_TYPE_DUCKER, 30000, 777).Bytes();
    for (size_t i = 2; i < rest.size(); ++i)
        first.Byte(rest[i]);
    Deliver(*mGate, M_ALL_SET_CURRENT_STORE, first);
    EXPECT_EQ(GATE_TYPE_GATE, mGate->GetType());
    EXPECT_EQ(kUnity, Word(cGateDriver::SLOT_DEPTH_A));

    Deliver(*mGate, M_ALL_SET_CURRENT_STORE, cPayload().Byte(3));
    EXPECT_TRUE(mLog.Contains("Mismatched version numbers: 3"));
    Deliver(*mGate, M_ALL_SET_CURRENT_STORE, cPayload().Byte(2).Byte(1).Word(0));
    EXPECT_TRUE(mLog.Contains("too short"));
    EXPECT_EQ(GATE_TYPE_GATE, mGate->GetType());

    Deliver(*mGate, M_ALL_GET_CURRENT_STORE, mUI->GetHandle());
    const std::vector<cJXNetMessage> replies = ReceivedWithMethod(*mUI, M_REPLY_OK);
    ASSERT_EQ(1u, replies.size());
    ASSERT_EQ(25, replies[0].mLength);
    EXPECT_EQ(2, replies[0].GetUBYTE(0));
    EXPECT_EQ(777u, replies[0].GetULONG(8));
}

TEST_F(GateTest, LoadingDefaultsKeepsTheTypeAndItsDefaults)
{
    SubscribeLocal(*mGate, *mUI, cGate::P_THRESHOLD);
    Set(cGate::P_TYPE, cPayload().Byte(GATE_TYPE_DUCKER));
    Set(cGate::P_THRESHOLD, cPayload().Word(SWORDToUWORD(-3000)));
    mUI->Clear();
    Deliver(*mGate, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(GATE_TYPE_DUCKER, mGate->GetType());
    EXPECT_EQ(-1792, mGate->GetThreshold());
    EXPECT_EQ(25625, mGate->GetAttackCode());
    EXPECT_EQ(cGate::TimeCoefficient(25625), mGate->GetAttackCoefficient());
    EXPECT_EQ(Q28(-1792 - 7690), Word(cGateDriver::SLOT_OPEN_THRESHOLD));
    const std::vector<cJXNetMessage> heard = ReceivedWithMethod(*mUI, cGate::P_THRESHOLD);
    ASSERT_EQ(1u, heard.size());
    EXPECT_EQ(SWORDToUWORD(-1792), heard[0].GetUWORD(0));

    // An unknown type takes the full defaults.
    Set(cGate::P_TYPE, cPayload().Byte(7));
    Deliver(*mGate, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_TRUE(mLog.Contains("Unhandled Gate Type: 7"));
    EXPECT_EQ(GATE_TYPE_GATE, mGate->GetType());
    EXPECT_EQ(-9216, mGate->GetThreshold());
}

TEST_F(GateTest, TheIntermediateCarriesASettingToBothGatesOfAPair)
{
    cGate* right = MakeGate(5);
    cGateIntermediate* pair = Make<cGateIntermediate>("Gate, Input Channel 05 - Intermediate",
                                                      "Gate, Input Channel 05", "Gate, Input Channel 06");
    Drain();
    EXPECT_EQ(SWORDToUWORD(-9216), pair->GetValue(1));

    Deliver(*pair, cGate::P_THRESHOLD, cPayload().Word(SWORDToUWORD(-2000)), mUI->GetHandle());
    Deliver(*pair, cGate::P_IN, cPayload().Byte(1), mUI->GetHandle());
    EXPECT_EQ(-2000, mGate->GetThreshold());
    EXPECT_EQ(-2000, right->GetThreshold());
    EXPECT_TRUE(right->IsIn());
    EXPECT_EQ(kUnity, Word(cGateDriver::SLOT_IN, 5));

    // Set on the left gate, the screens hear it through the intermediate.
    Deliver(*mGate, cGate::P_DEPTH, cPayload().Word(SWORDToUWORD(30 * 256)), mUI->GetHandle());
    EXPECT_EQ(SWORDToUWORD(30 * 256), pair->GetValue(4));
}

TEST_F(GateTest, ValuesSurviveARestart)
{
    Set(cGate::P_TYPE, cPayload().Byte(GATE_TYPE_DUCKER));
    Set(cGate::P_RELEASE, cPayload().Word(30000));
    Destroy(mDriver);
    OpenStorage();
    ClearDevice();
    mGate = MakeGate(4);
    EXPECT_EQ(GATE_TYPE_DUCKER, mGate->GetType());
    EXPECT_EQ(30000, mGate->GetReleaseCode());
    EXPECT_EQ(Masked(static_cast<SLONG>(cGate::TimeCoefficient(30000))), Word(cGateDriver::SLOT_RELEASE));
    EXPECT_EQ(kUnity, Word(cGateDriver::SLOT_DEPTH_B));
}
