// The show module interface's defaults and the seek module's search results, against a real
// registry.
#include "Surface/Core/ShowManagement/ArchiverRestorerSeekObjectBase.h"

#include "support/RegistryFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
class cPlainModule : public cArchiverRestorerBase
{
public:
    void Archive(QDir) override {}
    void Restore(QDir, UBYTE) override {}
};

class cSlowArchiveModule : public cPlainModule
{
public:
    bool IsArchiveComplete() override { return mDone; }
    bool mDone = false;
};

class cSeekModule : public cArchiverRestorerSeekObjectBase
{
public:
    cSeekModule()
        : cArchiverRestorerSeekObjectBase("Seek Module")
    {
    }
    void Archive(QDir) override {}
    void Restore(QDir, UBYTE) override {}

    bool Found() const { return mObjectFound; }
    UWORD ConnectionId() const { return mObjectConnectionId; }
    UWORD Handle() const { return mObjectHandle; }
    // As the registry reports a search result.
    void Answer(UWORD connectionId, UWORD handle) { FoundObject("Live Object", connectionId, handle); }
};
} // namespace

TEST(ArchiverRestorerBase, DefaultsMakeAModuleOfOneStepCompleteAtOnce)
{
    std::unique_ptr<cArchiverRestorerBase> asBase = std::make_unique<cPlainModule>();
    EXPECT_EQ(1, asBase->GetProgressSteps());
    EXPECT_TRUE(asBase->IsArchiveComplete());
    EXPECT_TRUE(asBase->IsRestoreComplete());
    EXPECT_EQ(1, asBase->GetArchiveProgress());
    EXPECT_EQ(1, asBase->GetRestoreProgress());
    EXPECT_FALSE(asBase->TakesPartInPartialRecall());
}

TEST(ArchiverRestorerBase, ArchiveProgressFollowsAnOverriddenCompletion)
{
    cSlowArchiveModule module;
    EXPECT_EQ(0, module.GetArchiveProgress());
    EXPECT_EQ(1, module.GetRestoreProgress());
    module.mDone = true;
    EXPECT_EQ(1, module.GetArchiveProgress());
}

class ArchiverRestorerSeekObjectBaseTest : public cRegistryFixture
{
};

TEST_F(ArchiverRestorerSeekObjectBaseTest, SearchResultsThroughTheRegistry)
{
    auto module = std::make_unique<cSeekModule>();
    EXPECT_FALSE(module->Found());

    // Never found: nothing is taken from the not-found answer.
    module->FindObject("Live Object");
    Drain();
    EXPECT_FALSE(module->Found());

    cRecordingObject live("Live Object");
    module->FindObject("Live Object");
    Drain();
    ASSERT_TRUE(module->Found());
    EXPECT_EQ(0, module->ConnectionId());
    EXPECT_EQ(live.GetHandle(), module->Handle());

    // A later not-found answer keeps what was found.
    module->Answer(0xFFFF, 0xFFFF);
    EXPECT_TRUE(module->Found());
    EXPECT_EQ(0, module->ConnectionId());
    EXPECT_EQ(live.GetHandle(), module->Handle());
    module->Answer(3, 17);
    EXPECT_EQ(3, module->ConnectionId());
    EXPECT_EQ(17, module->Handle());

    // Unregistered with the module: its name can be taken again.
    module.reset();
    cSeekModule again;
    EXPECT_NE(0xFFFF, again.GetHandle());
}
