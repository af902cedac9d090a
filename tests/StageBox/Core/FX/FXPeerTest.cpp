#include "Common/Qt/NonVolatileStorageManager.h"
#include "StageBox/Core/FX/FXManagerNetObject.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerDriver.h"
#include "support/ConnectionTableFixture.h"
#include "support/PeerClient.h"
#include "support/WaitFor.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace
{
class FXPeerTest : public cConnectionTableFixture
{
};
} // namespace

TEST_F(FXPeerTest, APeerReadsAUnitsStatusAndSubscribesToTheTapTime)
{
    QTemporaryDir folder;
    std::unique_ptr<cNonVolatileStorageManager> storage;
    std::unique_ptr<cFXGlobalTapTempo> tap;
    std::unique_ptr<cFXManagerDriver> driver;
    std::unique_ptr<cPeerClient> unitPeer;
    std::unique_ptr<cPeerClient> tapPeer;
    {
        cRegistryLocker lock;
        storage = std::make_unique<cNonVolatileStorageManager>(folder.filePath("FX SRAM"), 0x10000, false, true);
        tap = std::make_unique<cFXGlobalTapTempo>(nullptr, "FX Global Tap Tempo", storage.get());
        driver = std::make_unique<cFXManagerDriver>(nullptr, 0, tap.get(), storage.get(), nullptr);
        unitPeer = std::make_unique<cPeerClient>("FX Unit Peer");
        tapPeer = std::make_unique<cPeerClient>("FX Tap Peer");
    }
    StartDispatch();
    ASSERT_EQ(1, mTable->OutgoingRemoteConnection("127.0.0.1"));
    ASSERT_TRUE(WaitFor([&] { return mTable->GetHostName(2) == "127.0.0.1"; }));
    {
        cRegistryLocker lock;
        unitPeer->FindObject("127.0.0.1/FX Manager 01");
        tapPeer->FindObject("127.0.0.1/FX Global Tap Tempo");
    }
    ASSERT_TRUE(WaitFor([&] { return unitPeer->Found() && tapPeer->Found(); }, 10000));

    unitPeer->Request(M_ALL_GET_CURRENT_STORE, 0);
    ASSERT_TRUE(WaitFor([&] { return !unitPeer->Received(M_REPLY_OK).empty(); }, 10000));
    const cJXNetMessage status = unitPeer->Received(M_REPLY_OK)[0];
    ASSERT_EQ(124, status.mLength);
    EXPECT_EQ(2, status.GetUBYTE(0));
    EXPECT_EQ('E', status.GetUBYTE(3));

    {
        // The tap tempo sees the peer on its incoming connection, 2.
        cRegistryLocker lock;
        cJXNetMessage request(10);
        request.mConnectionId = tapPeer->mConnectionId;
        request.mDestination = tapPeer->mHandle;
        request.mSource = tapPeer->GetHandle();
        request.mMethod = M_OBJECT_ADD_TO_INFORM_LIST;
        request.SetUWORD(2, 0);
        request.SetUWORD(tapPeer->GetHandle(), 2);
        request.SetUWORD(cFXGlobalTapTempo::TAP_TIME, 4);
        request.SetUWORD(cFXGlobalTapTempo::TAP_TIME, 6);
        request.SetUBYTE(0, 8);
        request.SetUBYTE(1, 9);
        Send(request);
    }
    ASSERT_TRUE(WaitFor([&] { return !tapPeer->Received(cFXGlobalTapTempo::TAP_TIME).empty(); }, 10000));
    const cJXNetMessage time = tapPeer->Received(cFXGlobalTapTempo::TAP_TIME)[0];
    ASSERT_EQ(2, time.mLength);
    EXPECT_EQ(0x01F4, time.GetUWORD(0));

    mDispatch->Stop();
    cRegistryLocker lock;
    tapPeer.reset();
    unitPeer.reset();
    driver.reset();
    tap.reset();
}
