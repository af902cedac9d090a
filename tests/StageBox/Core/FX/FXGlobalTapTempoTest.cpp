#include "StageBox/Core/FXGlobalTapTempo.h"

#include "JXNet/Core/Syscall.h"

#include "FXFixture.h"

#include <gtest/gtest.h>

namespace
{
using cTap = cFXGlobalTapTempo;

class FXGlobalTapTempoTest : public cFXFixture
{
protected:
    cTap* MakeTap() { return Make<cTap>(&mFXDSP, "FX Global Tap Tempo", mStorage.get()); }
    // The tap times that reached a subscriber.
    static std::vector<int> Times(cRecordingObject& subscriber)
    {
        std::vector<int> times;
        for (const cJXNetMessage& m : subscriber.Received())
            if (m.mMethod == cTap::TAP_TIME && m.mLength == 2)
                times.push_back(m.GetUWORD(0));
        return times;
    }
    void SetUp() override
    {
        cFXFixture::SetUp();
        mScreen = Make<cRecordingObject>("Tap Screen", 2);
        mKeys = Make<cRecordingObject>("Tap Keys", 2);
        mScreen->mEchoSets = false;
        mKeys->mEchoSets = false;
    }
    cRecordingObject* mScreen = nullptr;
    cRecordingObject* mKeys = nullptr;
};
} // namespace

TEST_F(FXGlobalTapTempoTest, AFreshBlockGivesHalfASecondInMonitorSamples)
{
    cTap* tap = MakeTap();
    EXPECT_EQ(500, tap->GetGlobalTapTime());
    EXPECT_FALSE(tap->GetGlobalTapFlag());
    EXPECT_EQ(48000, LastFX(WRITE_Y | 4608));
    EXPECT_EQ(48000, LastFX(WRITE_Y | 4609));

    // Kept across a restart.
    Deliver(*tap, cTap::TAP_TIME, cPayload().Word(1234));
    Deliver(*tap, cTap::TAP_FLAG, cPayload().Byte(1));
    Destroy(tap);
    OpenStorage();
    ClearDevice();
    tap = MakeTap();
    EXPECT_EQ(1234, tap->GetGlobalTapTime());
    EXPECT_TRUE(tap->GetGlobalTapFlag());
    EXPECT_EQ(2 * 1234 * 48, LastFX(WRITE_Y | 4608));
}

TEST_F(FXGlobalTapTempoTest, AClampedTimeReachesEverySubscriberAndAnUnchangedOneNobody)
{
    cTap* tap = MakeTap();
    SubscribeLocally(tap, cTap::TAP_TIME, mScreen);
    SubscribeLocally(tap, cTap::TAP_TIME, mKeys);
    Drain();

    // Clamped: the sender is told too.
    Deliver(*tap, cTap::TAP_TIME, cPayload().Word(3), mScreen->GetHandle());
    EXPECT_EQ(5, tap->GetGlobalTapTime());
    EXPECT_EQ(std::vector<int>{5}, Times(*mScreen));
    EXPECT_EQ(std::vector<int>{5}, Times(*mKeys));
    EXPECT_EQ(2 * 5 * 48, LastFX(WRITE_Y | 4609));

    // Taken as sent: passed on to the others only.
    Deliver(*tap, cTap::TAP_TIME, cPayload().Word(2700), mScreen->GetHandle());
    EXPECT_EQ(std::vector<int>{5}, Times(*mScreen));
    EXPECT_EQ((std::vector<int>{5, 2700}), Times(*mKeys));

    // The time already stored, even after clamping, sends nothing and writes nothing.
    ClearDevice();
    Deliver(*tap, cTap::TAP_TIME, cPayload().Word(2700), mScreen->GetHandle());
    Deliver(*tap, cTap::TAP_TIME, cPayload().Word(9000), mScreen->GetHandle());
    tap->SetGlobalTapTempoBPM(22); // 23 BPM at the least: 2608 ms, told to everyone
    Drain();
    EXPECT_EQ((std::vector<int>{5, 2608}), Times(*mScreen));
    EXPECT_EQ(2608, tap->GetGlobalTapTime());
    EXPECT_EQ((std::vector<int>{5, 2700, 2608}), Times(*mKeys));

    mKeys->Clear();
    tap->SetGlobalTapTempoBPM(23);
    tap->SetTempoFromMIDIClock(120);
    Drain();
    EXPECT_TRUE(Times(*mKeys).empty());
    EXPECT_EQ(2608, tap->GetGlobalTapTime());

    Deliver(*tap, cTap::TAP_TIME, cPayload().Byte(1));
    EXPECT_EQ(2608, tap->GetGlobalTapTime());
}

TEST_F(FXGlobalTapTempoTest, StatusIsClampedHonoursTheSafeAndIsTracked)
{
    cTap* tap = MakeTap();
    SubscribeLocally(tap, cTap::TAP_TIME, mKeys);
    SubscribeLocally(tap, cTap::TAP_FLAG, mKeys);
    cRecordingObject asker("Tap Asker");
    Drain();
    mKeys->Clear();

    Deliver(*tap, M_ALL_SET_CURRENT_STORE, cPayload().Word(4000).Byte(7));
    EXPECT_EQ(2700, tap->GetGlobalTapTime());
    EXPECT_TRUE(tap->GetGlobalTapFlag());
    EXPECT_EQ((std::vector<UWORD>{cTap::TAP_TIME, cTap::TAP_FLAG}), mKeys->ReceivedMethods());
    EXPECT_EQ(2 * 2700 * 48, LastFX(WRITE_Y | 4608));

    tap->SetSceneSafe(1);
    Deliver(*tap, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, cPayload().Word(300).Byte(0));
    EXPECT_EQ(2700, tap->GetGlobalTapTime());
    tap->SetSceneSafe(0);
    Deliver(*tap, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, cPayload().Word(300).Byte(0));
    EXPECT_EQ(300, tap->GetGlobalTapTime());
    // Held to the range a tap-time message has; a block too short changes nothing.
    Deliver(*tap, M_ALL_SET_CURRENT_STORE, cPayload().Word(1).Byte(0));
    EXPECT_EQ(5, tap->GetGlobalTapTime());
    Deliver(*tap, M_ALL_SET_CURRENT_STORE, cPayload().Word(900));
    EXPECT_EQ(5, tap->GetGlobalTapTime());

    // Tracking: answered while something changed, refused when nothing did.
    Deliver(*tap, M_CURRENT_STORE_TRACKING_CHANGES, cPayload().Byte(1));
    Deliver(*tap, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, asker.GetHandle());
    Deliver(*tap, cTap::TAP_FLAG, cPayload().Byte(0));
    Deliver(*tap, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, asker.GetHandle());
    Deliver(*tap, M_ALL_GET_CURRENT_STORE, asker.GetHandle());
    const std::vector<cJXNetMessage> replies = asker.Received();
    ASSERT_EQ(3u, replies.size());
    EXPECT_EQ(M_REPLY_FAIL, replies[0].mMethod);
    EXPECT_EQ(0, replies[0].mLength);
    for (int i : {1, 2})
    {
        EXPECT_EQ(M_REPLY_OK, replies[i].mMethod);
        ASSERT_EQ(3, replies[i].mLength);
        EXPECT_EQ(5, replies[i].GetUWORD(0));
        EXPECT_EQ(0, replies[i].GetUBYTE(2));
    }
}
