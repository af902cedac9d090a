#include "JXNet/Core/RegRoutr.h"
#include "KQXEditor/RemoteConnection/RemoteConnectionManager.h"
#include "StageBox/Core/ShowRecallActivationManager.h"
#include "StageBox/Core/SystemBusyStatusManager.h"
#include "support/RegistryFixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace
{
class cOwnedObject : public cNetObject
{
public:
    explicit cOwnedObject(const char* name) : cNetObject(name, 0) {}
    ~cOwnedObject() override { UnregisterNetworkObject(); }
};

using RemoteConnectionManagerTest = cRegistryFixture;

// Between lives only the connection's objects go; at the end of the program the timers stop too.
TEST_F(RemoteConnectionManagerTest, RestartCleanUpDeletesTheConnectionsNetObjects)
{
    for (const bool fullCleanup : {false, true})
    {
        cRemoteConnectionManager manager;
        manager.SetRemoteSurfaceDiscoveryObject(new cOwnedObject("Remote Surface Discovery"));
        manager.SetRemoteStageBoxDiscoveryObject(new cOwnedObject("Remote StageBox Discovery"));
        manager.AddRemoteLinkObject(new cOwnedObject("Remote Link"));
        StartDispatch();
        ASSERT_NE(nullptr, GetRegistryRouter()->FindObject("Remote Link"));

        if (fullCleanup)
            manager.ClearupConnectionObjects();
        else
            manager.DeleteConnectionObjects();
        EXPECT_FALSE(manager.HasConnectionObjects());
        EXPECT_EQ(nullptr, GetRegistryRouter()->FindObject("Remote Surface Discovery"));
        EXPECT_EQ(nullptr, GetRegistryRouter()->FindObject("Remote StageBox Discovery"));
        EXPECT_EQ(nullptr, GetRegistryRouter()->FindObject("Remote Link"));
        TearDown();
        SetUp();
    }
}

TEST_F(RemoteConnectionManagerTest, UnknownHostsAndNoConnectionChangeNothing)
{
    cRemoteConnectionManager manager;
    QSignalSpy lost(&manager, &cRemoteConnectionManager::SurfaceLostCommsSignal);
    QSignalSpy all(&manager, &cRemoteConnectionManager::AllDisconnected);
    manager.HostLostComms(1, std::string());
    manager.HostLostComms(1, "10.0.0.9");
    manager.HostDisconnected(1, "10.0.0.9");
    EXPECT_EQ(0, lost.count());
    EXPECT_EQ(0, all.count());
    // Offline, a closed connection never drops the system builder's whole queue.
    EXPECT_EQ(0, manager.ConnectionTerminated(1));
}

TEST_F(RemoteConnectionManagerTest, ShowRecallActivationManagerStartsClearedAndIsHandedOver)
{
    cSystemBusyStatusManager busy;
    cShowRecallActivationManager showRecall(&busy);
    EXPECT_NE(nullptr, GetRegistryRouter()->FindObject("Show Recall Activation Manager"));
    EXPECT_FALSE(showRecall.IsActive());
    EXPECT_FALSE(showRecall.IsEditorMode());
    EXPECT_EQ(cShowRecallActivationManager::NO_OWNER, showRecall.GetOwner());

    cRemoteConnectionManager manager;
    manager.SetShowRecallActivationManager(&showRecall);
    EXPECT_EQ(&showRecall, manager.GetShowRecallActivationManager());
    manager.SetShowRecallActivationManager(nullptr);
    EXPECT_EQ(nullptr, manager.GetShowRecallActivationManager());
}
} // namespace
