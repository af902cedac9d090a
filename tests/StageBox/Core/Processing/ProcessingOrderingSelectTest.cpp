#include "StageBox/Core/Processing/ProcessingOrderingSelect.h"
#include "StageBox/Core/Processing/ProcessingOrderingSelectDriver.h"

#include "ProcessingFixture.h"

namespace
{
constexpr UWORD kSwitchWord = 0xE080 + 9;

class ProcessingOrderingSelectTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        mDriver = Make<cProcessingOrderingSelectDriver>("Processing Ordering Select, Input Channel 10", mStorage.get(),
                                                        &mInputProc, UBYTE{9});
        mSelect = mDriver->GetProcessingOrderingSelect();
        mUI = Make<cRecordingObject>("UI", 1);
        mScreen = Make<cRecordingObject>("Screen", 1);
        SubscribeLocal(*mSelect, *mScreen, cProcessingOrderingSelect::P_ORDER);
        Drain();
    }
    std::vector<cJXNetMessage> Heard() { return ReceivedWithMethod(*mScreen, cProcessingOrderingSelect::P_ORDER); }

    cProcessingOrderingSelectDriver* mDriver = nullptr;
    cProcessingOrderingSelect* mSelect = nullptr;
    cRecordingObject* mUI = nullptr;
    cRecordingObject* mScreen = nullptr;
};
} // namespace

TEST_F(ProcessingOrderingSelectTest, AFreshSelectPutsTheEQFirst)
{
    EXPECT_TRUE(mSelect->GetOrder());
    EXPECT_EQ(1 << 5, InputWord(kSwitchWord));
}

TEST_F(ProcessingOrderingSelectTest, AnEqualOrderWritesNoSwitchButIsPassedOn)
{
    ClearDevice();
    Deliver(*mSelect, cProcessingOrderingSelect::P_ORDER, cPayload().Byte(1), mUI->GetHandle());
    EXPECT_EQ(-1, InputWord(kSwitchWord));
    EXPECT_EQ(1u, Heard().size());
    Deliver(*mSelect, cProcessingOrderingSelect::P_ORDER, cPayload().Byte(0), mUI->GetHandle());
    EXPECT_EQ(0, InputWord(kSwitchWord));
    EXPECT_FALSE(mSelect->GetOrder());
}

TEST_F(ProcessingOrderingSelectTest, AChangeDuringAHoldIsTakenBack)
{
    mDriver->SetHold(true);
    Deliver(*mSelect, cProcessingOrderingSelect::P_ORDER, cPayload().Byte(0), mUI->GetHandle());
    EXPECT_FALSE(mSelect->GetOrder());
    mScreen->Clear();
    ClearDevice();
    mDriver->SetHold(false);
    Drain();
    EXPECT_TRUE(mSelect->GetOrder());
    ASSERT_EQ(1u, Heard().size());
    EXPECT_EQ(1, Heard()[0].GetUBYTE(0));
    // The hardware kept its order through the hold.
    EXPECT_EQ(-1, InputWord(kSwitchWord));
}

TEST_F(ProcessingOrderingSelectTest, ASceneSafeSelectKeepsItsOrder)
{
    mDriver->SetSceneSafe(1);
    Deliver(*mSelect, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, cPayload().Byte(1).Byte(0));
    EXPECT_TRUE(mSelect->GetOrder());
    Deliver(*mSelect, M_ALL_SET_CURRENT_STORE, cPayload().Byte(2).Byte(0));
    EXPECT_TRUE(mLog.Contains("Processing Order Select Version Mismatch"));
    Deliver(*mSelect, M_ALL_SET_CURRENT_STORE, cPayload().Byte(1).Byte(0));
    EXPECT_FALSE(mSelect->GetOrder());
    EXPECT_EQ(0, Heard().back().GetUBYTE(0));
}
