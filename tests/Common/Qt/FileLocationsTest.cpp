#include "Common/Qt/FileLocations.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using tPairs = std::vector<std::pair<QString, QString>>;

void ExpectAll(const tPairs& pairs)
{
    for (const auto& p : pairs)
        EXPECT_EQ(p.first, p.second) << p.second.toStdString();
}
} // namespace

TEST(FileLocations, EveryAccessorUnderTheTemporaryHome)
{
    const QString home = QString::fromLocal8Bit(std::getenv("HOME"));
    ASSERT_FALSE(home.isEmpty());
    const bool existedBefore = QDir(home + "/Corvane").exists();
    const QString data = home + "/Corvane/KQXV1.72/KQXData/Maestrel/";
    const QString shared = home + "/Corvane/KQX/KQXData/Maestrel/";
    const QString persistent = home + "/Corvane/KQXV1.72/KQXPersistentData/Maestrel/";
    const QString tmp = data + "Tmp/";

    ExpectAll({
        {cFileLocations::RootPath(), data},
        {cFileLocations::DataFilesPath(), data},
        {cFileLocations::EventLogDownloadPath(), data},
        {cFileLocations::NetworkSettingsFolderPath(), data},
        {cFileLocations::ScenesFolderPath(), data + "Scenes/"},
        {cFileLocations::SurfaceScenesFolderPath(), data + "Scenes/Surface/"},
        {cFileLocations::StageBoxScenesFolderPath(), data + "Scenes/StageBox/"},
        {cFileLocations::LastLoadedCuelistFilePath(), data + "Scenes/LastLoadedCuelist.dat"},
        {cFileLocations::SceneUpdateFiltersFilePath(), data + "Scenes/SceneUpdateFilters.dat"},
        {cFileLocations::SurfaceSRAMFilePath(), data + "SRAM/Surface SRAM"},
        {cFileLocations::AudioCoreSRAMFilePath(), data + "SRAM/Audio Core SRAM"},
        {cFileLocations::InternalShowsFolderPath(), data + "Shows/Internal/"},
        {cFileLocations::TempShowFolderPath(), tmp + "TempShow/"},
        {cFileLocations::SceneImportFolderPath(), tmp + "SceneImport/"},
        {cFileLocations::SceneImportShowFolderPath(), tmp + "SceneImport/Show/"},
        {cFileLocations::ShowScenesFolderPath(), tmp + "SceneImport/Show/Scenes/"},
        {cFileLocations::StageBoxLastShowRecalledFilePath(), data + "StageBoxLastShowRecalled.dat"},
        {cFileLocations::FirmwareLanguageFilePath(), data + "FirmwareLanguage.dat"},
        {cFileLocations::UpdateRequestedFlagFilePath(), data + "update_requested"},
        {cFileLocations::ShutdownSuccessfulFlagFilePath(), data + "shutdown_successful"},
        {cFileLocations::NetworkInterfacesFilePath(), data + "interfaces"},
        {cFileLocations::TempNetworkInterfacesFilePath(), data + "tmpinterfaces"},
        {cFileLocations::USBPresentFlagFilePath(), data + "usbpresent"},
        {cFileLocations::USBMountFolderPath(), data + "USB/"},
        {cFileLocations::SquishFolderPath(), data + "Squish/"},
        {cFileLocations::ObjectMapFilePath(), data + "Squish/objects.map"},
        {cFileLocations::ObjectListFilePath(), data + "Squish/objects.js"},
        {cFileLocations::ExportedEventLogsFolderPath(), data + "ExportedEventLogs"},
        {cFileLocations::ExportedStageBoxEventLogsFolderPath(), data + "ExportedEventLogs/StageBox/"},
        {cFileLocations::ExportedEditorEventLogsFolderPath(), data + "ExportedEventLogs/Maestrel/"},
        {cFileLocations::EventLogsArchiveFilePath(), data + "EventLogs.tar.gz"},
        {cFileLocations::CustomMeteringFolderPath(), data + "CustomMetering/"},
        {cFileLocations::QuickNameFolderPath(), data + "QuickName/"},
        {cFileLocations::PreferencesFolderPath(), data + "Preferences/"},
        {cFileLocations::PreferencesFilePath(), data + "Preferences/Preferences.dat"},
        {cFileLocations::ExternalAppSettingFilePath(), data + "ExternalAppSetting.dat"},
        {cFileLocations::VGAPositionFilePath(), data + "VGAPosition"},
        {cFileLocations::USBAudioPlaybackModeFilePath(), data + "USBAudioPlaybackMode.dat"},
        {cFileLocations::ClearHistoryTimeStampFilePath(), data + "ClearHistoryTimeStamp.dat"},
        {cFileLocations::PartialRecallEnabledFilePath(), data + "PartialRecallEnabled.dat"},
        {cFileLocations::IPControllerStageBoxUpperKeyFunctionFilePath(), data + "IPControllerStageBoxUpperKeyFunction.dat"},
        {cFileLocations::IPControllerStageBoxLowerKeyFunctionFilePath(), data + "IPControllerStageBoxLowerKeyFunction.dat"},
        {cFileLocations::IPControllerSurfaceUpperKeyFunctionFilePath(), data + "IPControllerSurfaceUpperKeyFunction.dat"},
        {cFileLocations::IPControllerSurfaceLowerKeyFunctionFilePath(), data + "IPControllerSurfaceLowerKeyFunction.dat"},
        {cFileLocations::IPControllerDefaultCCShiftFunctionFilePath(), data + "IPControllerDefaultCCShiftFunction.dat"},
        {cFileLocations::UserShowsFolderPath(), shared + "Shows/User/"},
        {cFileLocations::LastShowRecalledFilePath(), shared + "Shows/User/LastShowRecalled.dat"},
        {cFileLocations::UserLibraryFilePath(), shared + "Libraries/User/Library.dat"},
        {cFileLocations::PersistentDataPath(), persistent},
        {cFileLocations::UnitNameFilePath(), persistent + "MaestrelUnitName.dat"},
        {cFileLocations::StageBoxHostNameFilePath(), persistent + "MaestrelStageBoxHostName.dat"},
        {cFileLocations::StageBoxOfflineModeFilePath(), persistent + "MaestrelStageBoxOfflineMode.dat"},
        {cFileLocations::UserProfilesFolderPath(), persistent + "UserProfiles/"},
        {cFileLocations::EventLogsFolderPath(), persistent + "EventLogs/"},
        {cFileLocations::EthernetUpFlagFilePath(), persistent + "eth_up"},
        {cFileLocations::SurfaceEventLogsFolderPath(), home + "/Corvane/KQXV1.72/KQXPersistentData/Surface/EventLogs/"},
        {cFileLocations::SurfaceHostNameFilePath(0), persistent + "DualScreenSurfaceHostName.dat"},
        {cFileLocations::SurfaceHostNameFilePath(1), persistent + "UnifiedSurfaceHostName.dat"},
        {cFileLocations::SurfaceHostNameFilePath(2), persistent + "MaestrelSurfaceHostName.dat"},
        {cFileLocations::FirmwareHistoryFilePath(0), persistent + "DualScreenFirmwareHistory.dat"},
        {cFileLocations::FirmwareHistoryFilePath(1), persistent + "UnifiedFirmwareHistory.dat"},
        {cFileLocations::FirmwareHistoryFilePath(2), persistent + "MaestrelFirmwareHistory.dat"},
        {cFileLocations::USBRootFolderPath(), "Corvane-Mivra/"},
        {cFileLocations::USBShowsFolderPath(), "Corvane-Mivra/Shows/"},
        {cFileLocations::USBLibraryFilePath(), "Corvane-Mivra/Libraries/Library.dat"},
        {cFileLocations::USBEventLogsArchiveFilePattern(), "Corvane-Mivra/EventLogs/All Logs %1.tar.gz"},
        {cFileLocations::EnableHelpEditFilePath(), "Corvane-Mivra/EnableHelpEdit.dat"},
        {cFileLocations::USBPlaybackFolderPath(), "Corvane-Mivra/USBPlayback/"},
        {cFileLocations::USBRecordFolderPath(), "Corvane-Mivra/USBRecord/"},
        {cFileLocations::EventLogFileName(), "MaestrelEventLog.log"},
        {cFileLocations::BootFlagFolderPath(), ""},
        {cFileLocations::BinFolderPath(), home + "/bin"},
    });
    EXPECT_TRUE(cFileLocations::BootFlagFolderPath().isEmpty());
    EXPECT_EQ(QDir(home + "/Corvane").exists(), existedBefore); // nothing created
}

TEST(FileLocations, UnknownApplicationTypeGivesPlainNamesAfterOneErrorEach)
{
    cLogCapture log;
    const QString persistent = cFileLocations::PersistentDataPath();
    EXPECT_EQ(cFileLocations::SurfaceHostNameFilePath(3), persistent + "SurfaceHostName.dat");
    EXPECT_EQ(cFileLocations::FirmwareHistoryFilePath(3), persistent + "FirmwareHistory.dat");
    EXPECT_EQ(log.Count("SurfaceHostNameFilePath called with unknown eTouchScreenAppType: 3"), 1);
    EXPECT_EQ(log.Count("FirmwareHistoryFilePath called with unknown eTouchScreenAppType: 3"), 1);
}

TEST(FileLocations, FactoryContentBesideTheProgram)
{
    std::unique_ptr<QCoreApplication> app;
    int argc = 1;
    char name[] = "FileLocationsTest";
    char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
        app = std::make_unique<QCoreApplication>(argc, argv);
    const QString program = QCoreApplication::applicationDirPath() + "/";
    ASSERT_NE(program, "/");
    const QString firmware = program + "Device Firmware/";
    ExpectAll({
        {cFileLocations::ApplicationFolderPath(), program},
        {cFileLocations::FactoryShowsFolderPath(), program + "Factory Shows/"},
        {cFileLocations::FactoryShowsVersionFilePath(), program + "Factory Shows/Version.txt"},
        {cFileLocations::FactoryLibraryFilePath(), program + "Factory Libraries/Library.dat"},
        {cFileLocations::FactoryLibrariesVersionFilePath(), program + "Factory Libraries/Version.txt"},
        {cFileLocations::HelpFolderPath(), program + "Help/"},
        {cFileLocations::HelpManualFilePath(), program + "Help/MivraMaestrelHelp.pdf"},
        {cFileLocations::DeviceFirmwareFolderPath(), firmware},
        {cFileLocations::RC6FirmwareFilePath(), firmware + "RC6Firmware.bin"},
        {cFileLocations::RC8FirmwareFilePath(), firmware + "RC8Firmware.bin"},
        {cFileLocations::RC1FirmwareFilePath(), firmware + "RC1Firmware.bin"},
        {cFileLocations::RCG8FirmwareFilePath(), firmware + "RCG8Firmware.bin"},
        {cFileLocations::RC6FirmwareVersionFilePath(), firmware + "RC6FirmwareVersion.txt"},
        {cFileLocations::RC8FirmwareVersionFilePath(), firmware + "RC8FirmwareVersion.txt"},
        {cFileLocations::RC1FirmwareVersionFilePath(), firmware + "RC1FirmwareVersion.txt"},
        {cFileLocations::RCG8FirmwareVersionFilePath(), firmware + "RCG8FirmwareVersion.txt"},
    });
}
