#include "Common/Qt/NonVolatileStorageManager.h"
#include "KQXCommon/MixerConfigurationSettings.h"
#include "KQXCommon/SubscribeHelpers.h"
#include "StageBox/Core/Mixing/FollowPanSettings.h"
#include "StageBox/Core/Mixing/FollowPanSettingsListener.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
struct sEntry
{
    int mType, mNumber;
    bool mFollow, mInvert;
};

class cCountingListener : public cFollowPanSettingsListener
{
public:
    void FollowPanSettingsChanged(UWORD fadeTicks) override { mFades.push_back(fadeTicks); }
    std::vector<UWORD> mFades;
};

class FollowPanSettingsTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mConfiguration.mStereoAuxes = 2;
        mConfiguration.mStereoFXSends = 1;
        Open();
    }
    void TearDown() override
    {
        mSettings.reset();
        mStorage.reset();
        cRegistryFixture::TearDown();
    }
    // The memory file is opened again as after a restart.
    void Open()
    {
        mSettings.reset();
        mStorage.reset();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x1000, false, true);
        mSettings = std::make_unique<cFollowPanSettings>(mStorage.get(), mConfiguration);
    }
    void Expect(const std::vector<sEntry>& expected)
    {
        const auto& list = mSettings->GetSettings();
        ASSERT_EQ(expected.size(), list.size());
        for (size_t i = 0; i < list.size(); ++i)
        {
            EXPECT_EQ(expected[i].mType, list[i].mChannelStripType) << i;
            EXPECT_EQ(expected[i].mNumber, list[i].mNumber) << i;
            EXPECT_EQ(expected[i].mFollow, list[i].mFollow) << i;
            EXPECT_EQ(expected[i].mInvert, list[i].mInvert) << i;
        }
    }
    void Deliver(const std::vector<UBYTE>& bytes, UWORD method = PARAMETER_BASE, UWORD source = 0)
    {
        cJXNetMessage m =
            MakeMessage(mSettings->GetHandle(), method, static_cast<UWORD>(bytes.size()), source);
        for (size_t i = 0; i < bytes.size(); ++i)
            m.SetUBYTE(bytes[i], static_cast<UWORD>(i));
        Send(m);
        Drain();
    }
    const UBYTE* Memory() const { return static_cast<const UBYTE*>(mStorage->GetStartAddress()); }

    QTemporaryDir mFolder;
    sMixerConfigurationSettings mConfiguration;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cFollowPanSettings> mSettings;
};
} // namespace

TEST_F(FollowPanSettingsTest, OneEntryPerStereoMixByPositionThroughConfigurationChanges)
{
    Expect({{5, 0, false, false}, {5, 1, false, false}, {7, 0, false, false}});
    cRecordingObject listener("Listener", 2);
    SubscribeLocal(*mSettings, listener, PARAMETER_BASE);
    SubscribeLocal(*mSettings, listener, PARAMETER_BASE + 1);
    Drain();
    Deliver({5, 0, 1, 0, 5, 1, 1, 1, 7, 0, 0, 1});
    listener.Clear();

    mConfiguration.mStereoAuxes = 3;
    mSettings->MixerConfigurationChanged();
    Drain();
    Expect({{5, 0, true, false}, {5, 1, true, true}, {5, 2, false, false}, {7, 0, false, true}});
    // Only changes that came as messages reach the subscribers of 4097.
    ASSERT_EQ(1u, ReceivedWithMethod(listener, PARAMETER_BASE).size());
    EXPECT_EQ(16, ReceivedWithMethod(listener, PARAMETER_BASE)[0].mLength);
    EXPECT_TRUE(ReceivedWithMethod(listener, PARAMETER_BASE + 1).empty());

    mConfiguration.mStereoAuxes = 1;
    mConfiguration.mStereoMatrices = 1;
    mSettings->MixerConfigurationChanged();
    Expect({{5, 0, true, false}, {7, 0, false, true}, {11, 0, false, false}});
}

TEST_F(FollowPanSettingsTest, MalformedOrOversizedMessagesChangeNothingButTheListIsStillSent)
{
    cLogCapture log;
    cCountingListener counter;
    mSettings->RegisterListener(&counter);
    cRecordingObject listener("Listener", 2);
    SubscribeLocal(*mSettings, listener, PARAMETER_BASE);
    SubscribeLocal(*mSettings, listener, PARAMETER_BASE + 1);
    Drain();

    Deliver({5, 0, 1, 0, 5, 1});
    std::vector<UBYTE> tooMany;
    for (int i = 0; i < 33; ++i)
        tooMany.insert(tooMany.end(), {5, static_cast<UBYTE>(i), 1, 0});
    Deliver(tooMany, PARAMETER_BASE + 1);

    Expect({{5, 0, false, false}, {5, 1, false, false}, {7, 0, false, false}});
    EXPECT_TRUE(counter.mFades.empty());
    EXPECT_TRUE(log.Contains("Unexpected message length"));
    EXPECT_TRUE(log.Contains("Too many follow pan settings: 33"));
    for (UWORD method : {UWORD(PARAMETER_BASE), UWORD(PARAMETER_BASE + 1)})
    {
        const auto received = ReceivedWithMethod(listener, method);
        ASSERT_EQ(2u, received.size()) << method;
        EXPECT_EQ(12, received[1].mLength);
        EXPECT_EQ(5, received[1].GetUBYTE(0));
    }
}

TEST_F(FollowPanSettingsTest, AValidMessageTellsListenersWithoutFadeAndSurvivesARestart)
{
    cCountingListener first, second;
    mSettings->RegisterListener(&first);
    mSettings->RegisterListener(&second);
    Deliver({5, 0, 0, 0, 5, 1, 0, 0, 7, 0, 1, 0});
    EXPECT_EQ(std::vector<UWORD>{0}, first.mFades);
    EXPECT_EQ(std::vector<UWORD>{0}, second.mFades);

    Open();
    Expect({{5, 0, false, false}, {5, 1, false, false}, {7, 0, true, false}});
    // The block in the memory file: start marker, 32 entries of 12 bytes, end marker.
    const UBYTE* memory = Memory();
    EXPECT_EQ(0xFA, memory[0]);
    EXPECT_EQ(0xAB, memory[1]);
    const UBYTE* table = memory + 8;
    EXPECT_EQ(7, table[24]);
    EXPECT_EQ(1, table[24 + 8]);
    const UBYTE* end = table + 384;
    EXPECT_EQ(0xCE, end[0]);
    EXPECT_EQ(0x37, end[1]);
}

TEST_F(FollowPanSettingsTest, DamagedMemoryStartsEmptyAndNewSubscribersGetTheList)
{
    Deliver({5, 0, 1, 1, 5, 1, 1, 1, 7, 0, 1, 1});
    mSettings.reset();
    mStorage->GetStartAddress()[0] = 0;
    mSettings = std::make_unique<cFollowPanSettings>(mStorage.get(), mConfiguration);
    Expect({{5, 0, false, false}, {5, 1, false, false}, {7, 0, false, false}});

    cLogCapture log;
    mSettings->RegisterListener(nullptr);
    EXPECT_TRUE(log.Contains("Listener should not be null"));

    cRecordingObject late("Late", 2);
    SubscribeLocal(*mSettings, late, PARAMETER_BASE + 1, true);
    Drain();
    const auto received = ReceivedWithMethod(late, PARAMETER_BASE + 1);
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(12, received[0].mLength);
}
