#include "Surface/Core/TalkbackSettings.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "KQXCommon/Surface/SurfaceHardwareDiscoveryBase.h"
#include "KQXCommon/Surface/UnitTypes.h"
#include "Surface/Core/SwitchLEDUSBDriver.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
class TalkbackSettingsTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mDiscovery.SetUnitType(UNIT_TYPE_Q2400);
        mPanel = std::make_unique<cSwitchLEDUSBDriver>(mDiscovery, nullptr, false);
    }
    void TearDown() override
    {
        mSettings.reset();
        mStorage.reset();
        mPanel.reset();
        cRegistryFixture::TearDown();
    }
    // As a restart does: the memory file is opened again and the object built anew.
    cTalkbackSettings& Start()
    {
        mSettings.reset();
        mStorage.reset();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x1000, false, true);
        mSettings = std::make_unique<cTalkbackSettings>("Talkback Settings", mPanel.get(), mStorage.get());
        return *mSettings;
    }
    void SetLatching(UBYTE value, UWORD length = 1)
    {
        cJXNetMessage message = MakeMessage(mSettings->GetHandle(), PARAMETER_BASE, length);
        if (length > 0)
            message.SetUBYTE(value, 0);
        Send(message);
        Drain();
    }

    // The flag values that reached a subscriber's parameter.
    static std::vector<UBYTE> Values(cRecordingObject& watcher)
    {
        std::vector<UBYTE> values;
        for (const cJXNetMessage& m : watcher.Received())
            if (m.mMethod == PARAMETER_BASE && m.mLength == 1)
                values.push_back(m.GetUBYTE(0));
        return values;
    }

    cLogCapture mLog;
    QTemporaryDir mFolder;
    cSurfaceHardwareDiscoveryBase mDiscovery;
    std::unique_ptr<cSwitchLEDUSBDriver> mPanel;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cTalkbackSettings> mSettings;
};

TEST_F(TalkbackSettingsTest, FreshMemoryLatchesAndAChangeSurvivesARestart)
{
    EXPECT_TRUE(Start().IsLatching());
    SetLatching(0);
    EXPECT_FALSE(mSettings->IsLatching());
    EXPECT_FALSE(Start().IsLatching());
    SetLatching(5);
    EXPECT_TRUE(Start().IsLatching());
    EXPECT_FALSE(mLog.Contains("mSwitchLEDUSBDriver is NULL"));
}

TEST_F(TalkbackSettingsTest, SubscribersHearChangesAndANewOneGetsTheFlag)
{
    Start();
    SetLatching(0);
    cRecordingObject watcher("Watcher", 1);
    SubscribeLocally(mSettings.get(), PARAMETER_BASE, &watcher, true);
    Drain();
    ASSERT_EQ(1u, Values(watcher).size());
    EXPECT_EQ(0, Values(watcher)[0]);
    SetLatching(1);
    ASSERT_EQ(2u, Values(watcher).size());
    EXPECT_EQ(1, Values(watcher)[1]);
}

TEST_F(TalkbackSettingsTest, AnEmptyMessageChangesNothing)
{
    Start();
    SetLatching(0, 0);
    EXPECT_TRUE(mSettings->IsLatching());
    EXPECT_TRUE(mLog.Contains("Length is wrong 0 1"));
}

TEST_F(TalkbackSettingsTest, WithoutAPanelDriverTheFlagIsStillKept)
{
    mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x1000, false, true);
    mSettings = std::make_unique<cTalkbackSettings>("Talkback Settings", nullptr, mStorage.get());
    EXPECT_TRUE(mLog.Contains("mSwitchLEDUSBDriver is NULL"));
    SetLatching(0);
    EXPECT_FALSE(mSettings->IsLatching());
}
} // namespace
