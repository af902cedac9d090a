#include "StageBox/Core/IPCtlrStageBoxManagerHolder.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "KQXCommon/SoftControls/GPIOUnitManager.h"
#include "KQXCommon/SoftControls/SoftControlAssignmentHelpers.h"
#include "StageBox/Core/IPCtlrStageBoxManager.h"
#include "StageBox/Core/QuentaIdentification.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "support/RegistryFixture.h"

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

class IPCtlrStageBoxManagerHolderTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("sram"), 0x40000, false, true);
        mIdentification = std::make_unique<cQuentaIdentification>(nullptr, mStorage.get());
        gQuentaIdentification = mIdentification.get();
        mHolder = std::make_unique<cIPCtlrStageBoxManagerHolder>(cIPCtlrStageBoxManagerHolder::OBJECT_NAME,
                                                                  mStorage.get(), &mSafes, &mFilters);
    }
    void TearDown() override
    {
        mHolder.reset();
        mIdentification.reset();
        mStorage.reset();
        cRegistryFixture::TearDown();
    }

    QTemporaryDir mFolder;
    cStageBoxSceneSafesOrRecallFilter mSafes;
    cStageBoxSceneSafesOrRecallFilter mFilters;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cQuentaIdentification> mIdentification;
    std::unique_ptr<cIPCtlrStageBoxManagerHolder> mHolder;
};

TEST_F(IPCtlrStageBoxManagerHolderTest, BuildsTheFiftySixManagersInOrder)
{
    std::vector<const cNetObject*> managers;
    for (int i = 0; i < 16; ++i)
        managers.push_back(mHolder->GetRC6Manager(i));
    for (int i = 0; i < 16; ++i)
        managers.push_back(mHolder->GetRC8Manager(i));
    for (int i = 0; i < 16; ++i)
        managers.push_back(mHolder->GetRC1Manager(i));
    for (int i = 0; i < 8; ++i)
        managers.push_back(mHolder->GetGPIOUnitManager(i));
    ASSERT_EQ(56u, managers.size());
    for (size_t i = 0; i < managers.size(); ++i)
    {
        ASSERT_NE(nullptr, managers[i]) << i;
        ASSERT_TRUE(managers[i]->IsRegistered()) << i;
        if (i > 0)
        {
            EXPECT_LT(managers[i - 1]->GetHandle(), managers[i]->GetHandle()) << "built out of order at " << i;
        }
    }
    EXPECT_STREQ("StageBox RC6 Manager 01", managers.front()->GetObjectName());
    EXPECT_STREQ("StageBox RC8 Manager 16", managers[31]->GetObjectName());
    EXPECT_STREQ("StageBox RC GPIO Manager 08", managers.back()->GetObjectName());

    const struct
    {
        const cIPCtlrManager* mManager;
        UWORD mParameters;
        const char* mDisplayName;
    } cases[] = {
        {mHolder->GetRC6Manager(0), 397, "Stagebox RC6 - 1"},
        {mHolder->GetRC8Manager(4), 405, "Stagebox RC8 - 5"},
        {mHolder->GetRC1Manager(15), 21, "Stagebox RC1 - 16"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.mParameters, c.mManager->GetNumberOfParameters());
        EXPECT_STREQ(c.mDisplayName, c.mManager->GetDisplayName());
    }
    EXPECT_EQ(37, mHolder->GetGPIOUnitManager(7)->GetNumberOfParameters());
    EXPECT_STREQ("StageBox Metering Repeater",
                 static_cast<const cIPCtlrStageBoxManager*>(mHolder->GetRC6Manager(3))->GetMeteringSourceName());
    EXPECT_EQ(48u, mHolder->GetSoftControlAssignmentHelpers()->GetNumberOfShortFXListeners());
}

TEST_F(IPCtlrStageBoxManagerHolderTest, GPIOUnitsReadTheirOwnSixteenBytesOfTheGlobalRecord)
{
    // GPIO unit manager 03 reads global-record bytes 691 to 706.
    const cGPIOUnitManager* gpio = mHolder->GetGPIOUnitManager(2);
    EXPECT_EQ(mSafes.GetGlobalRecord() + 691, gpio->GetSceneSafes());
    EXPECT_EQ(mFilters.GetGlobalRecord() + 691, gpio->GetUpdateFilters());
    // The last unit's bytes end the record.
    EXPECT_EQ(mSafes.GetData() + cStageBoxSceneSafesOrRecallFilter::SIZE - 16,
              mHolder->GetGPIOUnitManager(7)->GetSceneSafes());
}

TEST_F(IPCtlrStageBoxManagerHolderTest, ConfigurationChangesReachTheSoftAssignmentHelper)
{
    sMixerConfigurationSettings changed = mIdentification->GetMixerConfiguration();
    changed.mStereoAuxes = 3;
    ASSERT_TRUE(mIdentification->SetMixerConfiguration(changed));
    mHolder->MixerConfigurationChanged();
    EXPECT_EQ(changed, mHolder->GetSoftControlAssignmentHelpers()->GetCurrentMixerConfiguration());

    UBYTE safes[48] = {};
    safes[16] = 1;
    mHolder->SetSceneSafes(safes);
    EXPECT_TRUE(mHolder->GetRC8Manager(0)->GetSceneSafe());
    EXPECT_FALSE(mHolder->GetRC6Manager(0)->GetSceneSafe());
}
