#include "AES-Standards/Convert.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "KQXCommon/NonVolatileWord.h"
#include "KQXEditor/EditorMeteringRepeater.h"
#include "support/RegistryFixture.h"

#include <QTemporaryDir>
#include <memory>

class EditorMeteringRepeaterTest : public cRegistryFixture
{
protected:
    std::unique_ptr<cNonVolatileStorageManager> OpenStorage(bool clear = false)
    {
        return std::make_unique<cNonVolatileStorageManager>(mDir.filePath("surface.sram"), 512 * 1024, clear, false);
    }
    std::unique_ptr<cEditorMeteringRepeater> MakeRepeater(cNonVolatileStorageManager& storage)
    {
        cRegistryLocker lock;
        return std::make_unique<cEditorMeteringRepeater>("Metering Repeater", storage);
    }
    static void SetRiseLimit(cEditorMeteringRepeater& repeater, SWORD value)
    {
        cJXNetMessage message = MakeMessage(repeater.GetHandle(), cMeteringRepeaterBase::RISE_LIMIT, 2);
        message.SetUWORD(SWORDToUWORD(value), 0);
        repeater.EntrypointMessage(message);
    }

    QTemporaryDir mDir;
};

TEST_F(EditorMeteringRepeaterTest, FreshMemoryGetsDefaultsAndMarkersAndKeepsChanges)
{
    {
        auto storage = OpenStorage(true);
        auto repeater = MakeRepeater(*storage);
        ASSERT_TRUE(repeater->SettingsPersist());
        EXPECT_EQ(10240, repeater->GetRiseLimit());
        EXPECT_EQ(-384, repeater->GetFallLimit());
        EXPECT_EQ(25, repeater->GetHold());
        const UBYTE* block = storage->GetStartAddress();
        EXPECT_EQ(0x5F5A, ReadNonVolatileUWORD(block));
        EXPECT_EQ(0xFE80, ReadNonVolatileUWORD(block + 4));
        EXPECT_EQ(0x7D3E, ReadNonVolatileUWORD(block + 8));
        SetRiseLimit(*repeater, 5000);
    }
    {
        // A later run finds the changed setting in the memory file.
        auto storage = OpenStorage();
        auto repeater = MakeRepeater(*storage);
        EXPECT_EQ(5000, repeater->GetRiseLimit());
        EXPECT_EQ(25, repeater->GetHold());
    }
    {
        // A broken end marker means the block cannot be trusted: defaults again.
        auto storage = OpenStorage();
        WriteNonVolatileUWORD(storage->GetStartAddress() + 8, 0x1234);
        auto repeater = MakeRepeater(*storage);
        EXPECT_EQ(10240, repeater->GetRiseLimit());
        EXPECT_EQ(0x7D3E, ReadNonVolatileUWORD(storage->GetStartAddress() + 8));
    }
}

TEST_F(EditorMeteringRepeaterTest, OptionChoosesTheFlagMeterPair)
{
    auto storage = OpenStorage(true);
    auto repeater = MakeRepeater(*storage);
    EXPECT_EQ(0, repeater->GetFlagMeterA());
    EXPECT_EQ(1, repeater->GetFlagMeterB());
    EXPECT_EQ(cEditorMeteringRepeater::FIRST_MISC_LEVEL_METER, repeater->GetFlagMeterArrayBase());

    // The option arrives as a message, like the screens send it.
    cJXNetMessage option = MakeMessage(repeater->GetHandle(), cMeteringRepeaterBase::OPTION, 1);
    option.SetUBYTE(1, 0);
    repeater->EntrypointMessage(option);
    EXPECT_EQ(1, repeater->GetOption());
    EXPECT_EQ(16, repeater->GetFlagMeterA());
    EXPECT_EQ(17, repeater->GetFlagMeterB());
    EXPECT_EQ(cEditorMeteringRepeater::FIRST_MISC_LEVEL_METER, repeater->GetFlagMeterArrayBase());

    sMixerConfigurationSettings configuration;
    configuration.mMonoGroups = 2;
    configuration.mStereoGroups = 1;
    configuration.mMonoFXSends = 3;
    configuration.mStereoFXSends = 1;
    configuration.mMonoAuxes = 4;
    configuration.mStereoAuxes = 2;
    configuration.mMainMixMode = MAIN_MIX_MODE_LR;
    repeater->SetMixerConfiguration(configuration);
    const unsigned m = configuration.GetNumberOfMainMixChannels();
    for (unsigned n : {2u, 5u, 100u, 119u, 127u, 200u, 255u})
    {
        repeater->SetOption(static_cast<UBYTE>(n));
        const unsigned first = (2 + 3 + 4 + 2 * (1 + 1 + 2) + 2 * n + m) % 256;
        EXPECT_EQ(first, repeater->GetFlagMeterA()) << n;
        EXPECT_EQ((first + 1) % 256, repeater->GetFlagMeterB()) << n;
        EXPECT_EQ(cEditorMeteringRepeater::FIRST_MIX_LEVEL_METER, repeater->GetFlagMeterArrayBase());
        // A pair beyond the 64 mix meters reads nothing: the flags stay off.
        EXPECT_FALSE(repeater->GetFlag(7577));
        EXPECT_FALSE(repeater->GetFlag(7578));
    }
}
