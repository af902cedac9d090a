#include "KQXCommon/StageBox/VarlinStatusManager.h"

#include "KQXCommon/AudioSource.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <string>
#include <vector>

namespace
{
// Records the parent's calls and the field hooks in one list, in order.
class cRecordingParent : public cVarlinStatusManagerParent
{
public:
    bool VarlinStatusNotify(eVarlinLocation location, eVarlinDevice device, eVarlinUnitType unitType) override
    {
        mCalls.push_back("about " + std::to_string(location) + "/" + std::to_string(device) + "/" +
                         std::to_string(unitType));
        return true;
    }
    void VarlinDeviceStatusChanged(eVarlinLocation location, eVarlinDevice device, eVarlinUnitType unitType) override
    {
        mCalls.push_back("changed " + std::to_string(location) + "/" + std::to_string(device) + "/" +
                         std::to_string(unitType));
    }
    std::vector<std::string> mCalls;
};

class cHookedStatusManager : public cVarlinStatusManager
{
public:
    cHookedStatusManager(cRecordingParent* parent, UBYTE location)
        : cVarlinStatusManager(parent, location, "Test Varlin Status Manager", 10)
        , mParent(parent)
    {
    }

protected:
    void DevicePresentChanged(UBYTE id) override { Note("present", id); }
    void DeviceBoardIdChanged(UBYTE id) override { Note("board", id); }
    void DeviceIOCardsChanged(UBYTE id) override { Note("cards", id); }
    void DeviceLockedChanged(UBYTE id) override { Note("locked", id); }

private:
    void Note(const char* what, UBYTE id) { mParent->mCalls.push_back(std::string(what) + " " + std::to_string(id)); }
    cRecordingParent* mParent;
};

cJXNetMessage Status(bool present, UBYTE board, std::vector<UBYTE> cards, UBYTE locked = 0)
{
    cJXNetMessage m(cVarlinStatusManager::STATUS_LENGTH);
    for (UWORD i = 0; i < m.mLength; ++i)
        m.SetUBYTE(0, i);
    m.SetUBYTE(present ? 1 : 0, 9);
    m.SetUBYTE(board, 10);
    m.SetUBYTE(locked, 15);
    for (size_t s = 0; s < cards.size(); ++s)
        m.SetUBYTE(cards[s], static_cast<UWORD>(22 + s));
    return m;
}

sAudioSource Source(ULONG type, UWORD number)
{
    sAudioSource source;
    source.mSourceType = type;
    source.mSourceNumber = number;
    return source;
}

class VarlinStatusManagerTest : public cRegistryFixture
{
protected:
    void TearDown() override
    {
        cVarlinStatusManager::SetCurrentVexalinkConnection(0);
        cRegistryFixture::TearDown();
    }
};
} // namespace

TEST_F(VarlinStatusManagerTest, OnlyTopologyChangesReachTheParentAroundTheFieldHooks)
{
    cRecordingParent parent;
    cHookedStatusManager manager(&parent, 0);
    manager.SetDeviceStatus(2, Status(true, 0, {1, 0, 3, 0}));
    // About-to-change still names the empty position's unit type.
    EXPECT_EQ((std::vector<std::string>{"about 0/2/3", "present 2", "board 2", "cards 2", "changed 0/2/0"}),
              parent.mCalls);

    parent.mCalls.clear();
    manager.SetDeviceStatus(2, Status(true, 0, {1, 0, 3, 0}));
    EXPECT_TRUE(parent.mCalls.empty());

    manager.SetDeviceStatus(2, Status(true, 0, {1, 0, 3, 0}, 1));
    EXPECT_EQ((std::vector<std::string>{"locked 2"}), parent.mCalls);

    parent.mCalls.clear();
    manager.SetDeviceStatus(2, Status(true, 0, {5, 0, 3, 0}, 1));
    EXPECT_EQ((std::vector<std::string>{"about 0/2/0", "cards 2", "changed 0/2/0"}), parent.mCalls);

    EXPECT_TRUE(manager.IsAnalogueInputCard(2, 0));
    EXPECT_TRUE(manager.IsDigitalInputCard(2, 2));
    EXPECT_FALSE(manager.IsAnalogueInputCard(2, 2));
    EXPECT_TRUE(manager.IsIOCardFitted(2, 2));
    EXPECT_FALSE(manager.IsIOCardFitted(2, 1));
}

TEST_F(VarlinStatusManagerTest, StatusArrivesAsParametersAndShortOnesAreRefused)
{
    cLogCapture log;
    cRecordingParent parent;
    cHookedStatusManager manager(&parent, 1);
    cJXNetMessage m = Status(true, 4, {9, 9});
    m.mDestination = manager.GetHandle();
    m.mMethod = PARAMETER_BASE + 3;
    manager.EntrypointMessage(m);
    EXPECT_TRUE(manager.GetDevicePresent(3));
    EXPECT_EQ(VARLIN_UNIT_VQ168, manager.GetVarlinUnitType(3));

    cJXNetMessage shortMessage(10);
    shortMessage.mMethod = PARAMETER_BASE + 4;
    manager.EntrypointMessage(shortMessage);
    EXPECT_FALSE(manager.GetDevicePresent(4));
    EXPECT_TRUE(log.Contains("too short"));
}

TEST_F(VarlinStatusManagerTest, BoardIdsCardChecksAndDeviceIdsReportWhatTheyCannotName)
{
    cLogCapture log;
    struct sCase
    {
        int mBoard;
        eVarlinUnitType mType;
        bool mReported;
    };
    const sCase cases[] = {{0, VARLIN_UNIT_VQ32, false}, {16, VARLIN_UNIT_VQ168, false}, {36, VARLIN_UNIT_VQ164W, false},
                           {29, VARLIN_UNIT_UNKNOWN, false}, {255, VARLIN_UNIT_UNKNOWN, false},
                           {7, VARLIN_UNIT_UNKNOWN, true}};
    for (const sCase& c : cases)
    {
        log.Clear();
        EXPECT_EQ(c.mType, cVarlinStatusManager::GetUnitTypeForBoardId(static_cast<UBYTE>(c.mBoard))) << c.mBoard;
        EXPECT_EQ(c.mReported, log.Contains("Unhandled BoardId " + std::to_string(c.mBoard))) << c.mBoard;
    }
    EXPECT_EQ(4, cVarlinStatusManager::GetNumberOfIOCardsForUnitType(VARLIN_UNIT_VQ32));
    EXPECT_EQ(2, cVarlinStatusManager::GetNumberOfIOCardsForUnitType(VARLIN_UNIT_VQ164W));
    EXPECT_EQ(0, cVarlinStatusManager::GetNumberOfIOCardsForUnitType(static_cast<eVarlinUnitType>(9)));
    EXPECT_TRUE(log.Contains("Unhandled VarlinDevice 9"));
    EXPECT_EQ(VARLIN_DEVICE_INVALID, cVarlinStatusManager::GetVarlinDeviceFromDeviceID(12));
    EXPECT_TRUE(log.Contains("Unknown Device ID 12"));
    EXPECT_EQ(0, cVarlinStatusManager::GetVarlinDeviceIDFromDevice(static_cast<eVarlinDevice>(11)));
    EXPECT_TRUE(log.Contains("Unknown Device 11"));

    cVarlinStatusManager manager(nullptr, 0, "Bare Varlin Status Manager", 10);
    EXPECT_FALSE(manager.IsAnalogueInputCard(10, 0));
    EXPECT_TRUE(log.Contains("DeviceID out of range: 10 >= 10"));
    EXPECT_FALSE(manager.IsDigitalInputCard(0, 4));
    EXPECT_TRUE(log.Contains("SlotNumber out of range: 4 >= 4"));
    // No parent: the status is still taken.
    manager.SetDeviceStatus(0, Status(true, 0, {1}));
    EXPECT_TRUE(manager.GetDevicePresent(0));
}

TEST_F(VarlinStatusManagerTest, ASourceBelongsToTheSecondaryOnlyWhileItIsThere)
{
    cRecordingParent parent;
    cVarlinStatusManager surface(&parent, VARLIN_LOCATION_SURFACE, "Surface Test Status", 10);
    surface.SetDeviceStatus(0, Status(true, 12, {10, 1, 3, 0})); // a two-slot unit with cards in slots 0..2
    // Surface source 30 is socket 18 of the first block: slot 2 of the primary.
    EXPECT_FALSE(surface.IsAudioSourcePresent(Source(1, 30))); // the unit has two slots only
    EXPECT_FALSE(surface.IsAnalogueInputSource(Source(1, 30)));
    EXPECT_TRUE(surface.IsDigitalInputSource(Source(1, 30)));
    EXPECT_TRUE(surface.IsAudioSourcePresent(Source(1, 12)));
    EXPECT_TRUE(surface.IsAnalogueInputSource(Source(1, 12)));

    surface.SetDeviceStatus(1, Status(true, 0, {5, 0, 0, 0}));
    EXPECT_TRUE(surface.IsAudioSourcePresent(Source(1, 30)));
    EXPECT_TRUE(surface.IsAnalogueInputSource(Source(1, 30)));
    EXPECT_FALSE(surface.IsAudioSourcePresent(Source(1, 5))); // a local surface socket, no expander

    // Where a source lies, with the surface link on a port or not.
    EXPECT_TRUE(cVarlinStatusManager::IsAudioSourceAtVarlinLocation(VARLIN_LOCATION_COREBOX_PORT_1, Source(2, 3)));
    cVarlinStatusManager::SetCurrentVexalinkConnection(2);
    EXPECT_FALSE(cVarlinStatusManager::IsAudioSourceAtVarlinLocation(VARLIN_LOCATION_COREBOX_PORT_1, Source(2, 3)));
    EXPECT_TRUE(cVarlinStatusManager::IsAudioSourceAtVarlinLocation(VARLIN_LOCATION_SURFACE, Source(2, 3)));
    EXPECT_FALSE(cVarlinStatusManager::IsAudioSourceAtVarlinLocation(VARLIN_LOCATION_COREBOX_PORT_2, Source(3, 3)));
    EXPECT_TRUE(cVarlinStatusManager::IsAudioSourceAtVarlinLocation(VARLIN_LOCATION_COREBOX, Source(6, 31)));
    EXPECT_TRUE(cVarlinStatusManager::IsAudioSourceAtVarlinLocation(VARLIN_LOCATION_SURFACE_PORT_5, Source(1, 299)));
    EXPECT_FALSE(cVarlinStatusManager::IsAudioSourceAtVarlinLocation(VARLIN_LOCATION_SURFACE, Source(0, 3)));
    // On the port that carries the surface link, the port's sockets 12..43 are the surface's expander block.
    EXPECT_TRUE(surface.IsAnalogueInputSource(Source(2, 12)));
    EXPECT_FALSE(surface.IsAudioSourcePresent(Source(2, 50)));
}
