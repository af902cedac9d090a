#include "KQXCommon/NameColourManager.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <string>

class NameColourManagerTest : public cRegistryFixture
{
protected:
    static constexpr UBYTE CHANNELS = 128;
    static constexpr UBYTE COLOUR = 2;

    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mPeer = std::make_unique<cRecordingObject>("Peer", 300);
        Open();
    }
    void TearDown() override
    {
        mManager.reset();
        mStorage.reset();
        mPeer.reset();
        cRegistryFixture::TearDown();
    }
    void Open()
    {
        mManager.reset();
        mStorage.reset();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("sram"), 0x40000, false, true);
        mManager = std::make_unique<cNameColourManager>("Input Channel Name Colour Manager", CHANNELS, COLOUR, "",
                                                        mStorage.get(), 1);
    }
    cJXNetMessage ToManager(UWORD method, UWORD length)
    {
        cJXNetMessage m = MakeMessage(mManager->GetHandle(), method, length, mPeer->GetHandle(), 0);
        if (length > 0)
            std::memset(m.GetPointer(0), 0, length);
        return m;
    }
    // The manager's current status as it answers method 11.
    cJXNetMessage Status()
    {
        mPeer->Clear();
        Send(ToManager(M_ALL_GET_CURRENT_STORE, 0));
        Drain();
        const std::vector<cJXNetMessage> replies = ReceivedWithMethod(*mPeer, M_REPLY_OK);
        EXPECT_EQ(1u, replies.size());
        return replies.empty() ? cJXNetMessage() : replies.back();
    }
    static std::string NameAt(const cJXNetMessage& status, int channel)
    {
        return reinterpret_cast<const char*>(status.GetPointer(static_cast<UWORD>(1 + 9 * channel)));
    }
    static UBYTE ColourAt(const cJXNetMessage& status, int channel)
    {
        return status.GetUBYTE(static_cast<UWORD>(1 + 9 * CHANNELS + channel));
    }
    void Track(bool on)
    {
        cJXNetMessage m = ToManager(M_CURRENT_STORE_TRACKING_CHANGES, 1);
        m.SetUBYTE(on ? 1 : 0, 0);
        Send(m);
        Drain();
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cRecordingObject> mPeer;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cNameColourManager> mManager;
    cLogCapture mLog;
};

TEST_F(NameColourManagerTest, FreshMemoryNumbersTheChannelsAndARestartKeepsWhatWasSet)
{
    EXPECT_EQ(256, mManager->GetNumberOfParameters());
    EXPECT_STREQ("1", mManager->GetName(0));
    EXPECT_STREQ("128", mManager->GetName(127));
    for (int i = 0; i < CHANNELS; ++i)
        EXPECT_EQ(COLOUR, mManager->GetColour(static_cast<UBYTE>(i)));

    mManager->SetName(5, "Kick");
    mManager->SetColour(5, 9);
    Open();
    EXPECT_STREQ("Kick", mManager->GetName(5));
    EXPECT_EQ(9, mManager->GetColour(5));
    EXPECT_STREQ("7", mManager->GetName(6));
}

TEST_F(NameColourManagerTest, NamesAreCutAtEightCharactersAndAnUnchangedNameSendsNothing)
{
    SubscribeLocal(*mManager, *mPeer, 4096 + 3);
    Drain();
    mManager->SetName(3, "Lead Vocal 1");
    Drain();
    EXPECT_STREQ("Lead Voc", mManager->GetName(3));
    std::vector<cJXNetMessage> sent = ReceivedWithMethod(*mPeer, 4096 + 3);
    ASSERT_EQ(1u, sent.size());
    ASSERT_EQ(9, sent[0].mLength);
    EXPECT_EQ(std::string("Lead Voc") + '\0', std::string(reinterpret_cast<const char*>(sent[0].GetPointer(0)), 9));

    mManager->SetName(3, "Lead Vocal 2");
    Drain();
    EXPECT_EQ(1u, ReceivedWithMethod(*mPeer, 4096 + 3).size());
    EXPECT_TRUE(mManager->HasChanges());

    // A name message without a terminator is still cut inside its slot.
    cJXNetMessage raw = ToManager(4096 + 4, 20);
    std::memset(raw.GetPointer(0), 'x', 20);
    Send(raw);
    Drain();
    EXPECT_STREQ("xxxxxxxx", mManager->GetName(4));
}

TEST_F(NameColourManagerTest, StatusFormHoldsVersionNamesAndColours)
{
    mManager->SetName(0, "Bass DI");
    mManager->SetColour(127, 7);
    const cJXNetMessage status = Status();
    ASSERT_EQ(10 * CHANNELS + 1, status.mLength);
    EXPECT_EQ(1, status.GetUBYTE(0));
    EXPECT_EQ("Bass DI", NameAt(status, 0));
    EXPECT_EQ("128", NameAt(status, 127));
    EXPECT_EQ(7, ColourAt(status, 127));
    EXPECT_EQ(COLOUR, ColourAt(status, 0));
}

TEST_F(NameColourManagerTest, RecallSkipsSafedChannelsAndRefusesBadStatus)
{
    cJXNetMessage status = Status();
    status.mDestination = mManager->GetHandle();
    status.mSource = mPeer->GetHandle();
    std::strcpy(reinterpret_cast<char*>(status.GetPointer(1 + 9 * 1)), "Snare");
    std::strcpy(reinterpret_cast<char*>(status.GetPointer(1 + 9 * 2)), "HiHat");
    status.SetUBYTE(11, static_cast<UWORD>(1 + 9 * CHANNELS + 2));
    mManager->SetSafe(2, true);
    SubscribeLocal(*mManager, *mPeer, 4096 + 2);
    SubscribeLocal(*mManager, *mPeer, 4096 + 1);
    Drain();
    mPeer->Clear();

    status.mMethod = M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED;
    Send(status);
    Drain();
    EXPECT_STREQ("Snare", mManager->GetName(1));
    EXPECT_STREQ("3", mManager->GetName(2));
    EXPECT_EQ(COLOUR, mManager->GetColour(2));
    EXPECT_EQ(1u, ReceivedWithMethod(*mPeer, 4096 + 1).size());
    EXPECT_TRUE(ReceivedWithMethod(*mPeer, 4096 + 2).empty());

    // A full recall ignores the safe.
    status.mMethod = M_ALL_SET_CURRENT_STORE;
    Send(status);
    Drain();
    EXPECT_STREQ("HiHat", mManager->GetName(2));

    cJXNetMessage wrongVersion = status;
    wrongVersion.SetUBYTE(2, 0);
    std::strcpy(reinterpret_cast<char*>(wrongVersion.GetPointer(1)), "Changed");
    Send(wrongVersion);
    cJXNetMessage truncated = ToManager(M_ALL_SET_CURRENT_STORE, 50);
    truncated.SetUBYTE(1, 0);
    Send(truncated);
    Drain();
    EXPECT_TRUE(mLog.Contains("Bad version number in NameColourManager message, Version = 2"));
    EXPECT_TRUE(mLog.Contains("NameColourManager status of 50 bytes"));
    EXPECT_STREQ("1", mManager->GetName(0));
}

TEST_F(NameColourManagerTest, AbsoluteUpdateWhileTracking)
{
    Track(true);
    cJXNetMessage request = Status();
    request.mDestination = mManager->GetHandle();
    request.mSource = mPeer->GetHandle();
    request.mMethod = M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE;
    for (int i = 0; i < CHANNELS; ++i)
        request.SetUBYTE(20, static_cast<UWORD>(1 + 9 * CHANNELS + i));

    mPeer->Clear();
    Send(request);
    Drain();
    const std::vector<cJXNetMessage> fail = ReceivedWithMethod(*mPeer, M_REPLY_FAIL);
    ASSERT_EQ(1u, fail.size());
    EXPECT_EQ(0, fail[0].mLength);

    mManager->SetColour(3, 12);
    mPeer->Clear();
    Send(request);
    Drain();
    const std::vector<cJXNetMessage> ok = ReceivedWithMethod(*mPeer, M_REPLY_OK);
    ASSERT_EQ(1u, ok.size());
    EXPECT_EQ(12, ColourAt(ok[0], 3));
    EXPECT_EQ(20, ColourAt(ok[0], 2));
    EXPECT_EQ(20, ColourAt(ok[0], 4));
    // The live colours are not touched by an update.
    EXPECT_EQ(COLOUR, mManager->GetColour(2));
}

TEST_F(NameColourManagerTest, OutOfRangeChannelsAndShortMessagesAreHarmless)
{
    mManager->SetSceneUpdateFilter(200, true);
    EXPECT_TRUE(mLog.Contains("Invalid Channel Number 200"));
    mManager->SetSafe(200, true);
    mManager->SetName(200, "x");
    EXPECT_STREQ("", mManager->GetName(200));
    Send(ToManager(4096 + CHANNELS, 0));
    Send(ToManager(M_CURRENT_STORE_TRACKING_CHANGES, 0));
    Drain();
    EXPECT_TRUE(mLog.Contains("Colour message without data"));
    EXPECT_FALSE(mManager->IsTrackingChanges());
}
