#include "Common/Qt/FileLocations.h"
#include "Common/Qt/ProgramSettings.h"
#include "KQXCommon/Surface/Discovery.h"
#include "KQXCommon/Surface/StageBoxDiscoveryObject.h"
#include "KQXCommon/TouchScreen/SurfaceDiscovery.h"
#include "KQXCommon/TouchScreen/SurfaceDiscoveryObject.h"
#include "KQXEditor/ApplicationLauncher.h"
#include "KQXEditor/IOPortCardType.h"
#include "KQXEditor/OfflineSystemManager.h"
#include "KQXEditor/UnitType.h"
#include "KQXEditor/VQ32Card.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

class OfflineSystemManager : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        cProgramSettings().clear();
        QFile::remove(AllowFile());
        cApplicationLauncher::ClearRestartRequest();
    }
    void TearDown() override
    {
        cDiscovery::DeleteInstance();
        cSurfaceDiscovery::DeleteInstance();
        QFile::remove(AllowFile());
        cRegistryFixture::TearDown();
    }
    static QString AllowFile() { return cFileLocations::DataFilesPath() + "AllowNewOptionCards"; }
    static cIOPortCardType* Card(cOfflineSystemManager& manager, const QString& name)
    {
        auto* model = static_cast<QQmlObjectListModel<cIOPortCardType>*>(manager.ioPortCardTypes());
        for (int i = 0; i < model->rowCount(); ++i)
            if (model->itemAt(i)->name() == name)
                return model->itemAt(i);
        return nullptr;
    }
    static QStringList Stored(const char* key) { return cProgramSettings().value(key).toStringList(); }

    cLogCapture mLog;
};

TEST_F(OfflineSystemManager, DefaultsWithNothingStored)
{
    cOfflineSystemManager manager;
    EXPECT_EQ(3, manager.currentCoreBoxType());
    EXPECT_EQ("VN64", static_cast<QQmlObjectListModelBase*>(manager.coreBoxTypes())->get(3)->property("name"));
    EXPECT_EQ(0, manager.currentSurfaceType());
    EXPECT_EQ(7, static_cast<QQmlObjectListModelBase*>(manager.coreBoxTypes())->property("count").toInt());
    EXPECT_EQ(17, static_cast<QQmlObjectListModelBase*>(manager.ioPortCardTypes())->count());
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(-1, manager.currentOptionCardIndex(slot)) << slot;
    for (int port = 0; port < 3; ++port)
    {
        EXPECT_FALSE(manager.currentVQ32Connected(port));
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(0, manager.currentVQ32CardIndex(port, slot));
    }
    EXPECT_TRUE(manager.showInitialSetup());
    EXPECT_EQ((QList<UBYTE>{0, 0, 0, 0, 0}), manager.GetOfflineOptionCards());
}

TEST_F(OfflineSystemManager, CompactUnitsForceNoCardOnTheirMissingPortsAndRestart)
{
    struct sCase
    {
        int mCorebox;
        int mSurface;
        QStringList mCoreboxCards;
        QStringList mSurfaceCards;
    };
    for (const sCase& c : {sCase{4, 9, {"b", "3f", "3f"}, {"b", "b"}}, sCase{3, 13, {"b", "b", "b"}, {"b", "3f"}},
                           sCase{1, 10, {"b", "b", "b"}, {"b", "b"}}})
    {
        cApplicationLauncher::ClearRestartRequest();
        cOfflineSystemManager manager;
        cIOPortCardType* dante = Card(manager, "Dante");
        ASSERT_NE(nullptr, dante);
        manager.setOfflineSetup(c.mCorebox, c.mSurface, dante, dante, dante, dante, dante);
        EXPECT_EQ(c.mCoreboxCards, Stored("Setup/CoreboxOptionCards")) << c.mCorebox;
        EXPECT_EQ(c.mSurfaceCards, Stored("Setup/SurfaceOptionCards")) << c.mSurface;
        EXPECT_EQ(c.mCorebox, cProgramSettings().value("Setup/CoreboxID").toInt());
        EXPECT_EQ(c.mSurface, cProgramSettings().value("Setup/ConsoleID").toInt());
        EXPECT_TRUE(cApplicationLauncher::IsRestartRequested());
    }

    // A combo box with no current entry stores no card.
    cOfflineSystemManager manager;
    cIOPortCardType* madi = Card(manager, "MADI");
    manager.setOfflineSetup(3, 9, madi, nullptr, madi, nullptr, madi);
    EXPECT_EQ((QStringList{"4", "3f", "4"}), Stored("Setup/CoreboxOptionCards"));
    EXPECT_EQ((QStringList{"3f", "4"}), Stored("Setup/SurfaceOptionCards"));
    cOfflineSystemManager reread;
    EXPECT_EQ((QList<UBYTE>{4, 63, 4, 63, 4}), reread.GetOfflineOptionCards());
    EXPECT_EQ(Card(reread, "None"),
              static_cast<QQmlObjectListModelBase*>(reread.ioPortCardTypes())->get(reread.currentOptionCardIndex(2)));
}

TEST_F(OfflineSystemManager, StoredCardListsThatAreShortOrUnknownReadAsNoCard)
{
    struct sCase
    {
        QStringList mCorebox;
        QStringList mSurface;
        QList<int> mIndices;
    };
    for (const sCase& c : {sCase{{"b"}, {}, {5, -1, -1, -1, -1}},
                           sCase{{"zz", "7f", "1b"}, {"3f", "3"}, {-1, -1, 16, 0, 1}},
                           sCase{{"b", "b", "b", "b"}, {"4", "4", "4"}, {5, 5, 5, 2, 2}}})
    {
        cProgramSettings().setValue("Setup/CoreboxOptionCards", c.mCorebox);
        cProgramSettings().setValue("Setup/SurfaceOptionCards", c.mSurface);
        cOfflineSystemManager manager;
        QList<int> indices;
        for (int slot = 1; slot <= 5; ++slot)
            indices << manager.currentOptionCardIndex(slot);
        EXPECT_EQ(c.mIndices, indices) << c.mCorebox.join(",").toStdString();
    }
}

TEST_F(OfflineSystemManager, NewerVQLinkEntryWinsOnlyWhenAllowed)
{
    cProgramSettings().setValue("Setup/CoreboxOptionCards", QStringList{"1b", "0", "0"});
    {
        cOfflineSystemManager manager;
        EXPECT_EQ(16, manager.currentOptionCardIndex(1));
    }
    QDir().mkpath(cFileLocations::DataFilesPath());
    QFile allow(AllowFile());
    ASSERT_TRUE(allow.open(QIODevice::WriteOnly));
    allow.close();
    cOfflineSystemManager manager;
    EXPECT_EQ(17, manager.currentOptionCardIndex(1));
    EXPECT_EQ("VQLink", static_cast<QQmlObjectListModelBase*>(manager.ioPortCardTypes())->get(17)->property("name"));
}

TEST_F(OfflineSystemManager, BasicSetupAndInitialDialogFlag)
{
    cOfflineSystemManager manager;
    QSignalSpy flag(&manager, &cOfflineSystemManager::showInitialSetupChanged);
    manager.setShowInitialSetup(true);
    ASSERT_EQ(1, flag.count());
    EXPECT_TRUE(flag.at(0).at(0).toBool());

    QSignalSpy selected(&manager, &cOfflineSystemManager::setupSelected);
    QSignalSpy rack(&manager, &cOfflineSystemManager::currentCoreBoxTypeChanged);
    manager.setBasicOfflineSetup(7, 14, false);
    EXPECT_EQ(1, selected.count());
    ASSERT_EQ(1, rack.count());
    EXPECT_EQ(0, rack.at(0).at(0).toInt());
    EXPECT_EQ(5, manager.currentSurfaceType());
    EXPECT_FALSE(manager.showInitialSetup());
    EXPECT_FALSE(cApplicationLauncher::IsRestartRequested());
}

TEST_F(OfflineSystemManager, VQ32SetupIsStoredAndToldToTheDiscoveryObjects)
{
    cRecordingObject rackPeer("Rack Peer");
    cRecordingObject surfacePeer("Surface Peer");
    cDiscovery::Instance()->CreateStageBoxDiscoveryObject("");
    cSurfaceDiscovery::Instance()->CreateSurfaceDiscoveryObject("");
    cDiscovery::Instance()->GetStageBoxDiscoveryObject()->SetLinkedObject(0, rackPeer.GetHandle());
    cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject()->SetLinkedObject(0, surfacePeer.GetHandle());

    cOfflineSystemManager manager;
    auto* cards = static_cast<QQmlObjectListModel<cVQ32Card>*>(manager.vq32CardTypes());
    manager.setVQ32Setup(2, true, cards->itemAt(1), cards->itemAt(2), nullptr, cards->itemAt(4));
    manager.setVQ32Setup(1, true, cards->itemAt(3), cards->itemAt(3), cards->itemAt(3), cards->itemAt(3));
    manager.setVQ32Setup(3, true, cards->itemAt(3), cards->itemAt(3), cards->itemAt(3), cards->itemAt(3));
    EXPECT_TRUE(mLog.Contains("VQ32 port 3 out of range"));
    Drain();

    EXPECT_TRUE(manager.currentVQ32Connected(2));
    EXPECT_FALSE(manager.currentVQ32Connected(0));
    EXPECT_EQ(1, manager.currentVQ32CardIndex(2, 0));
    EXPECT_EQ(0, manager.currentVQ32CardIndex(2, 2));
    EXPECT_EQ(4, manager.currentVQ32CardIndex(2, 3));
    EXPECT_EQ(2u, cProgramSettings().value("VQ32 2/Slot 3 CardId").toUInt());

    const auto surfaceMessages = surfacePeer.Received();
    ASSERT_EQ(1u, surfaceMessages.size());
    EXPECT_EQ(4102, surfaceMessages[0].mMethod);
    EXPECT_EQ(0, surfaceMessages[0].GetUBYTE(0));
    const auto rackMessages = rackPeer.Received();
    ASSERT_EQ(1u, rackMessages.size());
    EXPECT_EQ(273, rackMessages[0].mMethod);
    EXPECT_EQ(1, rackMessages[0].GetUBYTE(0));
}
