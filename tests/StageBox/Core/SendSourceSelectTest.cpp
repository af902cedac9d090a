#include "StageBox/Core/SendSourceSelect.h"
#include "StageBox/Core/SendSourceSelectDriver.h"

#include "StageBox/Core/InputMixerDriver.h"
#include "Processing/ProcessingFixture.h"

#include <string>

namespace
{
class SendSourceSelectTest : public cProcessingFixture
{
protected:
    void SetUp() override
    {
        cProcessingFixture::SetUp();
        mInputMixer = Make<cInputMixerDriver>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    cSendSourceSelectDriver* MakeSelect(UBYTE mix, bool inactive = false,
                                        const char* name = "Send Source Select, Mono Aux 03 ")
    {
        return Make<cSendSourceSelectDriver>(name, mix, mStorage.get(), mInputMixer, inactive);
    }
    static cPayload Bytes(std::initializer_list<int> values)
    {
        cPayload p;
        for (int v : values)
            p.Byte(v);
        return p;
    }

    cInputMixerDriver* mInputMixer = nullptr;
};
} // namespace

TEST_F(SendSourceSelectTest, AFreshFileTapsPostDelayWithPostPreampAsTheAlternateAndKeepsChoices)
{
    cSendSourceSelect* select = MakeSelect(12)->GetSendSourceSelect();
    EXPECT_EQ(7u, select->GetSendSource());
    EXPECT_EQ(0u, select->GetAlternateSendSource());
    EXPECT_EQ(3, mInputMixer->GetMixSendSource(12));
    EXPECT_EQ(0, mInputMixer->GetMixSendSourceAlternate(12));

    Deliver(*select, cSendSourceSelect::P_SEND_SOURCE, Bytes({4}));
    Deliver(*select, cSendSourceSelect::P_ALTERNATE_SEND_SOURCE, Bytes({3}));
    mOwned.clear();
    OpenStorage();
    mInputMixer = Make<cInputMixerDriver>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    select = MakeSelect(12)->GetSendSourceSelect();
    EXPECT_EQ(4u, select->GetSendSource());
    EXPECT_EQ(3u, select->GetAlternateSendSource());
    EXPECT_EQ(2, mInputMixer->GetMixSendSource(12));
    EXPECT_EQ(1, mInputMixer->GetMixSendSourceAlternate(12));
}

TEST_F(SendSourceSelectTest, EachPointGivesItsTapCode)
{
    struct sCase
    {
        int mPoint;
        int mCode;
        const char* mReport;
    };
    const sCase cases[] = {
        {0, 0, nullptr},
        {1, 0, "Invalid Mix Send Source - Source: 1. Setting to PostPreamp"},
        {2, 0, "Invalid Mix Send Source - Source: 2. Setting to PostPreamp"},
        {3, 1, nullptr},
        {4, 2, nullptr},
        {5, 2, "Invalid Mix Send Source - Source: 5. Setting to PostPEQ"},
        {6, 2, "Invalid Mix Send Source - Source: 6. Setting to PostPEQ"},
        {7, 3, nullptr},
        {200, 3, "Unhandled Mix Send Source - Source: 200"},
    };
    cSendSourceSelect* select = MakeSelect(20)->GetSendSourceSelect();
    cRecordingObject ui("UI", 2);
    SubscribeLocal(*select, ui, cSendSourceSelect::P_SEND_SOURCE);
    Drain();
    for (const sCase& c : cases)
    {
        ui.Clear();
        const size_t reports = mLog.Reports().size();
        Deliver(*select, cSendSourceSelect::P_SEND_SOURCE, Bytes({c.mPoint}));
        EXPECT_EQ(static_cast<ULONG>(c.mPoint), select->GetSendSource()) << c.mPoint;
        EXPECT_EQ(c.mCode, mInputMixer->GetMixSendSource(20)) << c.mPoint;
        const std::vector<cJXNetMessage> heard = ReceivedWithMethod(ui, cSendSourceSelect::P_SEND_SOURCE);
        ASSERT_EQ(1u, heard.size()) << c.mPoint;
        EXPECT_EQ(c.mPoint, heard[0].GetUBYTE(0));
        if (c.mReport != nullptr)
            EXPECT_TRUE(mLog.Contains(c.mReport)) << c.mPoint;
        else
            EXPECT_EQ(reports, mLog.Reports().size()) << c.mPoint;
    }
}

TEST_F(SendSourceSelectTest, InactiveSelectsStoreAndReportButNeverDrive)
{
    for (UBYTE mix : {40, 63})
    {
        mInputMixer->SetMixSendSource(mix, 1);
        mInputMixer->SetMixSendSourceAlternate(mix, 1);
    }
    cSendSourceSelect* unused = MakeSelect(40, true, "Send Source Select, Unused 41 ")->GetSendSourceSelect();
    // A mix past the last is stored and reported only, like an unused one.
    cSendSourceSelectDriver* outside = MakeSelect(64, false, "Send Source Select, Unused 65 ");
    EXPECT_TRUE(mLog.Contains("MixNumber out of range: 64"));
    EXPECT_TRUE(outside->IsInactive());

    cRecordingObject ui("UI", 2);
    SubscribeLocal(*unused, ui, cSendSourceSelect::P_SEND_SOURCE);
    Drain();
    Deliver(*unused, cSendSourceSelect::P_SEND_SOURCE, Bytes({4}));
    Deliver(*unused, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    Deliver(*outside->GetSendSourceSelect(), cSendSourceSelect::P_SEND_SOURCE, Bytes({0}));
    EXPECT_EQ(7u, unused->GetSendSource());
    EXPECT_EQ(0u, outside->GetSendSourceSelect()->GetSendSource());
    EXPECT_EQ(2u, ReceivedWithMethod(ui, cSendSourceSelect::P_SEND_SOURCE).size());
    for (UBYTE mix : {40, 63})
    {
        EXPECT_EQ(1, mInputMixer->GetMixSendSource(mix));
        EXPECT_EQ(1, mInputMixer->GetMixSendSourceAlternate(mix));
    }
}

TEST_F(SendSourceSelectTest, StatusesOfVersionsOneAndTwoAndTracking)
{
    cSendSourceSelect* select = MakeSelect(30)->GetSendSourceSelect();
    cRecordingObject asker("Asker");
    cRecordingObject ui("UI", 2);
    SubscribeLocal(*select, ui, cSendSourceSelect::P_SEND_SOURCE);
    SubscribeLocal(*select, ui, cSendSourceSelect::P_ALTERNATE_SEND_SOURCE);
    Drain();

    // Version 1 carries the send source only.
    Deliver(*select, M_ALL_SET_CURRENT_STORE, Bytes({1, 4}));
    EXPECT_EQ(4u, select->GetSendSource());
    EXPECT_EQ(0u, select->GetAlternateSendSource());
    EXPECT_EQ(1u, ReceivedWithMethod(ui, cSendSourceSelect::P_SEND_SOURCE).size());
    EXPECT_TRUE(ReceivedWithMethod(ui, cSendSourceSelect::P_ALTERNATE_SEND_SOURCE).empty());
    Deliver(*select, M_ALL_SET_CURRENT_STORE, Bytes({2, 4, 3}));
    EXPECT_EQ(3u, select->GetAlternateSendSource());
    EXPECT_EQ(1, mInputMixer->GetMixSendSourceAlternate(30));
    EXPECT_EQ(1u, ReceivedWithMethod(ui, cSendSourceSelect::P_SEND_SOURCE).size());

    Deliver(*select, M_ALL_SET_CURRENT_STORE, Bytes({3, 0, 0}));
    EXPECT_TRUE(mLog.Contains("Mismatched version numbers: 3"));
    Deliver(*select, M_ALL_SET_CURRENT_STORE, Bytes({2, 0}));
    EXPECT_TRUE(mLog.Contains("method 10 too short"));
    EXPECT_EQ(4u, select->GetSendSource());

    Deliver(*select, M_ALL_GET_CURRENT_STORE, asker.GetHandle());
    std::vector<cJXNetMessage> replies = ReceivedWithMethod(asker, M_REPLY_OK);
    ASSERT_EQ(1u, replies.size());
    ASSERT_EQ(3, replies[0].mLength);
    EXPECT_EQ(2, replies[0].GetUBYTE(0));
    EXPECT_EQ(4, replies[0].GetUBYTE(1));
    EXPECT_EQ(3, replies[0].GetUBYTE(2));

    asker.Clear();
    Deliver(*select, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    Deliver(*select, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, asker.GetHandle());
    const std::vector<cJXNetMessage> failed = ReceivedWithMethod(asker, M_REPLY_FAIL);
    ASSERT_EQ(1u, failed.size());
    EXPECT_EQ(0, failed[0].mLength);
    Deliver(*select, cSendSourceSelect::P_ALTERNATE_SEND_SOURCE, Bytes({0}));
    Deliver(*select, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, asker.GetHandle());
    replies = ReceivedWithMethod(asker, M_REPLY_OK);
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(3, replies[0].mLength);
}

TEST_F(SendSourceSelectTest, ASafeSourceIgnoresRecallsThatRespectSafes)
{
    cSendSourceSelectDriver* driver = MakeSelect(8);
    cSendSourceSelect* select = driver->GetSendSourceSelect();
    driver->SetSceneSafe(true);
    Deliver(*select, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Bytes({2, 0, 4}));
    EXPECT_EQ(7u, select->GetSendSource());
    EXPECT_EQ(0u, select->GetAlternateSendSource());
    Deliver(*select, M_ALL_SET_CURRENT_STORE, Bytes({2, 0, 4}));
    EXPECT_EQ(0u, select->GetSendSource());

    // A reset after a configuration change clears the safe too.
    driver->ResetToDefaults();
    EXPECT_FALSE(driver->GetSceneSafe());
    EXPECT_EQ(7u, select->GetSendSource());
    EXPECT_EQ(3, mInputMixer->GetMixSendSource(8));
    EXPECT_EQ(0, mInputMixer->GetMixSendSourceAlternate(8));
}
