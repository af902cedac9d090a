#include "Common/Qt/ProgramSettings.h"
#include "KQXCommon/USBHotPlugFileManager.h"
#include "KQXEditor/USBDriveSelector.h"
#include "support/LogCapture.h"
#include "support/RegistryFixture.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

class USBDriveSelector : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        cProgramSettings().remove("Setup/USBDrive");
        ASSERT_TRUE(mFolder.isValid());
    }

    QTemporaryDir mFolder;
    cLogCapture mLog;
};

TEST_F(USBDriveSelector, UnpluggedCases)
{
    cUSBDriveSelector selector;
    EXPECT_EQ(QUrl::fromLocalFile(QDir::homePath()), selector.currentDrive());
    EXPECT_EQ(" (Unplugged)", selector.currentDrivePath());

    const QString gone = mFolder.filePath("Gone");
    cProgramSettings().setValue("Setup/USBDrive", QUrl::fromLocalFile(gone));
    EXPECT_EQ(gone + " (Unplugged)", selector.currentDrivePath());
    EXPECT_EQ(QUrl::fromLocalFile(gone), selector.currentDrive());

    QSignalSpy changed(&selector, &cUSBDriveSelector::currentDriveChanged);
    selector.setUSBLocation(QUrl::fromLocalFile(mFolder.path()));
    EXPECT_EQ(mFolder.path(), selector.currentDrivePath());
    EXPECT_EQ(1, changed.count());
}

TEST_F(USBDriveSelector, ChoiceGoesToTheHotPlugManagerAndItsReportsReachThePage)
{
    cUSBHotPlugFileManager manager(nullptr, 10);
    cUSBDriveSelector selector(nullptr, &manager);
    QSignalSpy changed(&selector, &cUSBDriveSelector::currentDriveChanged);
    const QString drive = mFolder.filePath("Stick");
    selector.setUSBLocation(QUrl::fromLocalFile(drive));
    EXPECT_EQ(drive, manager.GetWatchedPath());
    EXPECT_EQ(drive + QDir::separator(), manager.GetUSBFolder());
    EXPECT_EQ(1, changed.count());
    EXPECT_EQ(drive + " (Unplugged)", selector.currentDrivePath());

    ASSERT_TRUE(QDir().mkpath(drive));
    ASSERT_TRUE(WaitFor([&] { return changed.count() == 2; }));
    EXPECT_TRUE(manager.IsUSBPresent());
    EXPECT_EQ(drive, selector.currentDrivePath());

    ASSERT_TRUE(QDir(drive).removeRecursively());
    ASSERT_TRUE(WaitFor([&] { return changed.count() == 3; }));
    EXPECT_FALSE(manager.IsUSBPresent());
}

TEST_F(USBDriveSelector, HotPlugManagerTellsSubscribersAndStopsOnEmptyLocation)
{
    cProgramSettings().setValue("Setup/USBDrive", QUrl::fromLocalFile(mFolder.path()));
    cUSBHotPlugFileManager manager(nullptr, 10);
    EXPECT_EQ(mFolder.path(), manager.GetWatchedPath());
    EXPECT_FALSE(manager.IsUSBPresent()); // learnt at the first poll, not at construction
    cRecordingObject subscriber("Show File Manager");
    cJXNetMessage request = MakeMessage(manager.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, 10);
    request.SetUWORD(0, 0);
    request.SetUWORD(subscriber.GetHandle(), 2);
    request.SetUWORD(4102, 4);
    request.SetUWORD(PARAMETER_BASE, 6);
    request.SetUBYTE(0, 8);
    request.SetUBYTE(1, 9);
    Send(request);
    Drain();
    auto bytes = [&] {
        std::vector<int> values;
        for (const cJXNetMessage& m : subscriber.Received())
            if (m.mMethod == 4102 && m.mLength == 1)
                values.push_back(m.GetUBYTE(0));
        return values;
    };
    EXPECT_EQ(std::vector<int>{0}, bytes()); // the current value at once
    ASSERT_TRUE(WaitFor([&] {
        Drain();
        return bytes().size() == 2;
    }));
    EXPECT_EQ(1, bytes().back());

    QSignalSpy changed(&manager, &cUSBHotPlugFileManager::USBHotplugChanged);
    manager.SetUSBLocation(QString(), QString());
    Drain();
    EXPECT_FALSE(manager.IsPolling());
    ASSERT_EQ(1, changed.count());
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_EQ(0, bytes().back());
}
