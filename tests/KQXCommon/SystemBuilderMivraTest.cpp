#include "KQXCommon/SystemBuilderMivra.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <utility>
#include <vector>

namespace
{
class SystemBuilderMivra : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mBuilder = new cSystemBuilderMivra(6, nullptr);
        SetSystemBuilder(mBuilder);
        cRegistryLocker lock;
        mManager = std::make_unique<cRecordingObject>("System Busy Status Manager", 1);
        mManager->mEchoSets = false;
        mRemote = std::make_unique<cRecordingObject>("Rack 1 System Busy Status Manager", 1);
        mRemote->mEchoSets = false;
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mManager.reset();
            mRemote.reset();
        }
        cRegistryFixture::TearDown();
    }
    static std::vector<std::pair<int, int>> BusyValues(cRecordingObject* object)
    {
        std::vector<std::pair<int, int>> values;
        for (const cJXNetMessage& m : object->Received())
            if (m.mMethod == PARAMETER_BASE && m.mLength == 2)
                values.emplace_back(m.GetUBYTE(0), m.GetUBYTE(1));
        return values;
    }

    cLogCapture mLog;
    cSystemBuilderMivra* mBuilder = nullptr;
    std::unique_ptr<cRecordingObject> mManager;
    std::unique_ptr<cRecordingObject> mRemote;
};

TEST_F(SystemBuilderMivra, PublishesItsBusyStateToLinkedManagers)
{
    EXPECT_STREQ(mBuilder->GetObjectName(), "Mivra System Builder");
    // An empty prefix addresses the local manager; the link's sync answers at once.
    mBuilder->LinkToSystemBusyStatusManager("", 0);
    Drain();
    EXPECT_EQ(BusyValues(mManager.get()), (std::vector<std::pair<int, int>>{{0, 6}}));
    EXPECT_EQ(mBuilder->GetNumberOfInformListItems(PARAMETER_BASE), 1);

    // Each batch informs busy, then idle.
    mManager->Clear();
    mBuilder->LinkToSystemBusyStatusManager("Rack 1 ", 0);
    Drain();
    EXPECT_EQ(BusyValues(mManager.get()), (std::vector<std::pair<int, int>>{{1, 6}, {0, 6}}));
    EXPECT_EQ(BusyValues(mRemote.get()), (std::vector<std::pair<int, int>>{{0, 6}}));

    // Removing the link stops the updates to that manager.
    mBuilder->LinkToSystemBusyStatusManager("Rack 1 ", 255);
    Drain();
    EXPECT_EQ(mBuilder->GetNumberOfInformListItems(PARAMETER_BASE), 1);
    EXPECT_FALSE(mLog.Contains("UpdateNewObject needs overloading"));
}

TEST_F(SystemBuilderMivra, ClosedConnectionForgetsItsSubscribersToo)
{
    // A subscriber on connection 4, as a remote rack's manager would be.
    cJXNetMessage add = MakeMessage(mBuilder->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10);
    add.SetUWORD(4, 0);
    add.SetUWORD(9, 2);
    add.SetUWORD(PARAMETER_BASE, 4);
    add.SetUWORD(PARAMETER_BASE, 6);
    add.SetUBYTE(0, 8);
    add.SetUBYTE(0, 9);
    Send(add);
    Drain();
    EXPECT_EQ(mBuilder->GetNumberOfInformListItems(PARAMETER_BASE), 1);
    {
        cRegistryLocker lock;
        GetRegistryRouter()->RemoveConnectionFromObjects(4, true);
    }
    EXPECT_EQ(mBuilder->GetNumberOfInformListItems(PARAMETER_BASE), 0);
}
} // namespace
