#include "Common/MIDI/MIDIMatch/MIDIMatchManager.h"
#include "Common/MIDI/MIDIMatch/MIDIMatchTriggerListener.h"
#include "Common/MIDI/MIDIMatch/MIDIRunningStatusFixer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace
{
typedef std::vector<unsigned char> tBytes;

class cRecordingListener : public cMIDIMatchTriggerListener
{
public:
    void MIDIMatchTriggered(int identifier, const std::vector<unsigned char>& bytes) override
    {
        mTriggers.emplace_back(identifier, bytes);
        if (mOnTrigger)
            mOnTrigger(identifier);
    }
    std::vector<std::pair<int, tBytes>> mTriggers;
    std::function<void(int)> mOnTrigger;
};

class MIDIMatchManagerTest : public ::testing::Test
{
protected:
    void Add(int identifier, const std::vector<UBYTE>& bytes)
    {
        mManager.AddMIDIMatchNibbleListIdentifierToTree(sMIDIMatchByteListIdentifier::FromBytes(identifier, bytes));
    }
    void Feed(const std::vector<UBYTE>& bytes)
    {
        for (UBYTE byte : bytes)
            mManager.ProcessByte(byte);
    }
    // Through the running-status fixer first, as the owner does.
    void FeedFixed(const std::vector<UBYTE>& bytes)
    {
        std::vector<UBYTE> fixed;
        mFixer.Fix(bytes, fixed);
        Feed(fixed);
    }

    cRecordingListener mListener;
    cMIDIMatchManager mManager{&mListener};
    cMIDIRunningStatusFixer mFixer;
};
} // namespace

TEST_F(MIDIMatchManagerTest, WildcardAndLiteralPatternsBothFireOnceWhateverTheOrder)
{
    for (bool wildcardFirst : {true, false})
    {
        cRecordingListener listener;
        cMIDIMatchManager manager(&listener);
        auto add = [&manager](int id, const std::vector<UBYTE>& bytes) {
            manager.AddMIDIMatchNibbleListIdentifierToTree(sMIDIMatchByteListIdentifier::FromBytes(id, bytes));
        };
        if (wildcardFirst)
        {
            add(1, {0xB0, 0x07, 0xFF});
            add(2, {0xB0, 0x07, 0x00});
        }
        else
        {
            add(2, {0xB0, 0x07, 0x00});
            add(1, {0xB0, 0x07, 0xFF});
        }
        for (UBYTE b : {0xB0, 0x07, 0x00})
            manager.ProcessByte(b);
        ASSERT_EQ(2u, listener.mTriggers.size()) << wildcardFirst;
        std::vector<int> fired = {listener.mTriggers[0].first, listener.mTriggers[1].first};
        std::sort(fired.begin(), fired.end());
        EXPECT_EQ((std::vector<int>{1, 2}), fired);
        for (const auto& trigger : listener.mTriggers)
            EXPECT_EQ((tBytes{0xB0, 0x07, 0x00}), trigger.second);

        listener.mTriggers.clear();
        for (UBYTE b : {0xB0, 0x07, 0x45})
            manager.ProcessByte(b);
        ASSERT_EQ(1u, listener.mTriggers.size());
        EXPECT_EQ(1, listener.mTriggers[0].first);
        EXPECT_EQ((tBytes{0xB0, 0x07, 0x45}), listener.mTriggers[0].second);
        EXPECT_EQ(0, manager.GetNumberOfActiveMatches());
    }
}

TEST_F(MIDIMatchManagerTest, MatchesStartOnlyAtByteBoundariesAndSurviveSplitInput)
{
    Add(1, {0x07, 0xFF});
    // 0x70 0x7x holds the nibbles 0 7 inside, but not on a byte boundary.
    Feed({0x70, 0x71});
    EXPECT_TRUE(mListener.mTriggers.empty());
    Feed({0x07});
    Feed({0x33});
    ASSERT_EQ(1u, mListener.mTriggers.size());
    EXPECT_EQ((tBytes{0x07, 0x33}), mListener.mTriggers[0].second);
}

TEST_F(MIDIMatchManagerTest, APatternFiresOnceThoughTwoMatchesReachIt)
{
    Add(1, {0xB0, 0xFF, 0xFF});
    // The match from the first byte fires; the one from the second is suppressed.
    Feed({0xB0, 0xB0, 0x07, 0x45});
    ASSERT_EQ(1u, mListener.mTriggers.size());
    EXPECT_EQ((tBytes{0xB0, 0xB0, 0x07}), mListener.mTriggers[0].second);
}

TEST_F(MIDIMatchManagerTest, RunningStatusIsRestoredBeforeMatching)
{
    Add(1, {0xB0, 0x07, 0xFF});
    std::vector<UBYTE> fixed;
    mFixer.Fix({0xB0, 0x07, 0x10, 0x07, 0x20}, fixed);
    EXPECT_EQ((std::vector<UBYTE>{0xB0, 0x07, 0x10, 0xB0, 0x07, 0x20}), fixed);
    Feed(fixed);
    ASSERT_EQ(2u, mListener.mTriggers.size());
    EXPECT_EQ((tBytes{0xB0, 0x07, 0x10}), mListener.mTriggers[0].second);
    EXPECT_EQ((tBytes{0xB0, 0x07, 0x20}), mListener.mTriggers[1].second);
}

TEST(MIDIRunningStatusFixer, StatusBytesAreInsertedOnlyWhereLeftOut)
{
    struct sCase
    {
        std::vector<UBYTE> mIn;
        std::vector<UBYTE> mOut;
    } cases[] = {
        {{0xC0, 0x05, 0x05}, {0xC0, 0x05, 0xC0, 0x05}},
        {{0xD3, 0x01, 0x02, 0x03}, {0xD3, 0x01, 0xD3, 0x02, 0xD3, 0x03}},
        {{0x90, 0x40, 0x7F, 0x41, 0x7F}, {0x90, 0x40, 0x7F, 0x90, 0x41, 0x7F}},
        // A real-time byte passes through and leaves the running status alone.
        {{0xB0, 0xF8, 0x07, 0x10, 0x07, 0x20}, {0xB0, 0xF8, 0x07, 0x10, 0xB0, 0x07, 0x20}},
        // System exclusive data and data after a system common byte are copied unchanged.
        {{0x90, 0x40, 0x7F, 0xF0, 0x01, 0x02, 0xF7, 0x03, 0x04}, {0x90, 0x40, 0x7F, 0xF0, 0x01, 0x02, 0xF7, 0x03, 0x04}},
        {{0x10, 0x20}, {0x10, 0x20}},
    };
    for (const sCase& c : cases)
    {
        cMIDIRunningStatusFixer fixer;
        std::vector<UBYTE> out = {0x99};
        fixer.Fix(c.mIn, out);
        EXPECT_EQ(c.mOut, out);
    }

    // The state carries across calls, so a message split between reads is still completed.
    cMIDIRunningStatusFixer fixer;
    std::vector<UBYTE> out;
    fixer.Fix({0xB0, 0x07}, out);
    fixer.Fix({0x10, 0x07}, out);
    EXPECT_EQ((std::vector<UBYTE>{0x10, 0xB0, 0x07}), out);
    fixer.Reset();
    fixer.Fix({0x07}, out);
    EXPECT_EQ((std::vector<UBYTE>{0x07}), out);
    EXPECT_TRUE(cMIDIRunningStatusFixer::IsRealTime(0xF8));
    EXPECT_FALSE(cMIDIRunningStatusFixer::IsRealTime(0xF7));
}

TEST_F(MIDIMatchManagerTest, RealTimeByteInsideAMessageEndsTheMatch)
{
    Add(1, {0xB0, 0x07, 0xFF});
    FeedFixed({0xB0, 0xF8, 0x07, 0x10, 0x07, 0x20});
    // Only the message whose status the fixer put back arrives whole.
    ASSERT_EQ(1u, mListener.mTriggers.size());
    EXPECT_EQ((tBytes{0xB0, 0x07, 0x20}), mListener.mTriggers[0].second);
}

TEST_F(MIDIMatchManagerTest, RegisteringAnIdentifierAgainReplacesItsPattern)
{
    cLogCapture log;
    Add(5, {0xB0, 0x07, 0xFF});
    Add(5, {0x90, 0x40, 0xFF});
    EXPECT_TRUE(log.Contains("Identifier 5 is alread in use"));
    EXPECT_TRUE(mManager.IsIdentifierInUse(5));
    Feed({0xB0, 0x07, 0x10, 0x90, 0x40, 0x7F});
    ASSERT_EQ(1u, mListener.mTriggers.size());
    EXPECT_EQ((tBytes{0x90, 0x40, 0x7F}), mListener.mTriggers[0].second);
    // The old branch is gone: six nibble nodes of the new pattern only.
    EXPECT_EQ(6, mManager.GetNumberOfNodes());
}

TEST_F(MIDIMatchManagerTest, RemovingAnIdentifierPrunesItsBranchAndDropsMatchesInIt)
{
    Add(1, {0xB0, 0x07, 0xFF});
    Add(2, {0xB0, 0x0A, 0xFF});
    const int nodesWithBoth = mManager.GetNumberOfNodes();
    Feed({0xB0, 0x07});
    EXPECT_EQ(1, mManager.GetNumberOfActiveMatches());
    mManager.RemoveIdentifier(1);
    EXPECT_FALSE(mManager.IsIdentifierInUse(1));
    EXPECT_EQ(0, mManager.GetNumberOfActiveMatches());
    EXPECT_EQ(nodesWithBoth - 3, mManager.GetNumberOfNodes());
    Feed({0x10, 0xB0, 0x0A, 0x01});
    ASSERT_EQ(1u, mListener.mTriggers.size());
    EXPECT_EQ(2, mListener.mTriggers[0].first);

    mManager.RemoveIdentifier(42);
    mManager.RemoveIdentifier(2);
    EXPECT_EQ(0, mManager.GetNumberOfNodes());
}

TEST_F(MIDIMatchManagerTest, AListenerMayRemoveItsPatternWhileBeingCalled)
{
    Add(1, {0xB0, 0xFF});
    Add(2, {0xB0, 0x07, 0xFF});
    mListener.mOnTrigger = [this](int identifier) { mManager.RemoveIdentifier(identifier); };
    Feed({0xB0, 0x07, 0x01, 0xB0, 0x07, 0x01});
    ASSERT_EQ(2u, mListener.mTriggers.size());
    EXPECT_EQ(1, mListener.mTriggers[0].first);
    EXPECT_EQ(2, mListener.mTriggers[1].first);
    EXPECT_EQ(0, mManager.GetNumberOfNodes());
}

TEST_F(MIDIMatchManagerTest, EmptyPatternIsRefused)
{
    cLogCapture log;
    mManager.AddMIDIMatchNibbleListIdentifierToTree(sMIDIMatchByteListIdentifier{7, {}});
    EXPECT_FALSE(mManager.IsIdentifierInUse(7));
    EXPECT_EQ(1, log.Count(""));
}

TEST(MIDIMatchManager, NibbleListText)
{
    sMIDIMatchByteListIdentifier pattern = sMIDIMatchByteListIdentifier::FromBytes(1, {0xB0, 0xFF, 0x7E});
    EXPECT_EQ("B0**7E", cMIDIMatchManager::GetNibbleListText(pattern.mNibbles));
    EXPECT_EQ("", cMIDIMatchManager::GetNibbleListText({}));
}
