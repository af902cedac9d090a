#include "Common/Qt/FileLocations.h"

#include "Common/Qt/DataFileNames.h"
#include "JXNet/Core/LogFunctions.h"

#include <QCoreApplication>
#include <QDir>

namespace
{
constexpr const char* kCompany = "Corvane";
constexpr const char* kCodeName = "KQX";
constexpr const char* kVersionText = "V1.72";
constexpr const char* kProgramWord = "Maestrel";

// The roots, fixed once for the life of the process; a later change of the home folder is
// not seen. They are built on first use rather than before main, so that whoever sets up
// the environment (a test's temporary home) does so before the first path is asked for.
struct sRoots
{
    QString mSeparator;
    QString mHomePath;
    QString mHomePrefix;
    QString mVersionFolderName;
    QString mDataRoot;
    QString mUnversionedDataRoot;
    QString mPersistentRoot;
    QString mSurfacePersistentRoot;
    QString mNetworkSettingsFolder;
    QString mUSBMountFolder;
    QString mSquishFolder;
    QString mTempFolder;
    QString mTempShowFolder;
    QString mSceneImportFolder;
    QString mUSBRoot;
    QString mEventLogFileName;

    sRoots()
    {
        const QString sep = QDir::separator();
        mSeparator = sep;
        mHomePath = QDir::homePath();
        mHomePrefix = mHomePath + sep;
        mVersionFolderName = QString(kCodeName) + kVersionText;
        mDataRoot = mHomePrefix + kCompany + sep + mVersionFolderName + sep + "KQXData" + sep + kProgramWord + sep;
        mUnversionedDataRoot = mHomePrefix + kCompany + sep + kCodeName + sep + "KQXData" + sep + kProgramWord + sep;
        mPersistentRoot =
            mHomePrefix + kCompany + sep + mVersionFolderName + sep + "KQXPersistentData" + sep + kProgramWord + sep;
        mSurfacePersistentRoot =
            mHomePrefix + kCompany + sep + mVersionFolderName + sep + "KQXPersistentData" + sep + "Surface" + sep;
        mNetworkSettingsFolder = mDataRoot;
        mUSBMountFolder = mDataRoot + "USB" + sep;
        mSquishFolder = mDataRoot + "Squish" + sep;
        mTempFolder = mDataRoot + "Tmp" + sep;
        mTempShowFolder = mTempFolder + "TempShow" + sep;
        mSceneImportFolder = mTempFolder + "SceneImport" + sep;
        mUSBRoot = QStringLiteral("Corvane-Mivra") + sep;
        mEventLogFileName = QString(kProgramWord) + "EventLog.log";
    }
};

const sRoots& Roots()
{
    static const sRoots roots;
    return roots;
}

QString Sep()
{
    return Roots().mSeparator;
}

QString Data(const QString& relative)
{
    return Roots().mDataRoot + relative;
}

QString Persistent(const QString& relative)
{
    return Roots().mPersistentRoot + relative;
}

QString Program(const QString& relative)
{
    return QCoreApplication::applicationDirPath() + Sep() + relative;
}

QString USB(const QString& relative)
{
    return Roots().mUSBRoot + relative;
}
} // namespace

// --- versioned data root ---------------------------------------------------------------------
QString cFileLocations::RootPath() { return Roots().mDataRoot; }
QString cFileLocations::DataFilesPath() { return Roots().mDataRoot; }
QString cFileLocations::EventLogDownloadPath() { return Roots().mDataRoot; }
QString cFileLocations::ScenesFolderPath() { return Data("Scenes" + Sep()); }
QString cFileLocations::SurfaceScenesFolderPath() { return ScenesFolderPath() + "Surface" + Sep(); }
QString cFileLocations::StageBoxScenesFolderPath() { return ScenesFolderPath() + "StageBox" + Sep(); }
QString cFileLocations::LastLoadedCuelistFilePath() { return ScenesFolderPath() + FILENAME_LAST_LOADED_CUELIST; }
QString cFileLocations::SceneUpdateFiltersFilePath() { return ScenesFolderPath() + FILENAME_SCENE_UPDATE_FILTERS; }
QString cFileLocations::SurfaceSRAMFilePath() { return Data("SRAM" + Sep() + "Surface SRAM"); }
QString cFileLocations::AudioCoreSRAMFilePath() { return Data("SRAM" + Sep() + "Audio Core SRAM"); }
QString cFileLocations::InternalShowsFolderPath() { return Data("Shows" + Sep() + "Internal" + Sep()); }
QString cFileLocations::TempShowFolderPath() { return Roots().mTempShowFolder; }
QString cFileLocations::SceneImportFolderPath() { return Roots().mSceneImportFolder; }
QString cFileLocations::SceneImportShowFolderPath() { return SceneImportFolderPath() + "Show" + Sep(); }
QString cFileLocations::ShowScenesFolderPath() { return SceneImportShowFolderPath() + "Scenes" + Sep(); }
QString cFileLocations::StageBoxLastShowRecalledFilePath() { return Data("StageBoxLastShowRecalled.dat"); }
QString cFileLocations::FirmwareLanguageFilePath() { return Data("FirmwareLanguage.dat"); }
QString cFileLocations::UpdateRequestedFlagFilePath() { return Data("update_requested"); }
QString cFileLocations::ShutdownSuccessfulFlagFilePath() { return Data("shutdown_successful"); }
QString cFileLocations::NetworkSettingsFolderPath() { return Roots().mNetworkSettingsFolder; }
QString cFileLocations::NetworkInterfacesFilePath() { return Data("interfaces"); }
QString cFileLocations::TempNetworkInterfacesFilePath() { return Data("tmpinterfaces"); }
QString cFileLocations::USBPresentFlagFilePath() { return Data("usbpresent"); }
QString cFileLocations::USBMountFolderPath() { return Roots().mUSBMountFolder; }
QString cFileLocations::SquishFolderPath() { return Roots().mSquishFolder; }
QString cFileLocations::ObjectMapFilePath() { return SquishFolderPath() + "objects.map"; }
QString cFileLocations::ObjectListFilePath() { return SquishFolderPath() + "objects.js"; }
QString cFileLocations::ExportedEventLogsFolderPath() { return Data("ExportedEventLogs"); }
QString cFileLocations::ExportedStageBoxEventLogsFolderPath() { return ExportedEventLogsFolderPath() + Sep() + "StageBox" + Sep(); }
QString cFileLocations::ExportedEditorEventLogsFolderPath() { return ExportedEventLogsFolderPath() + Sep() + kProgramWord + Sep(); }
QString cFileLocations::EventLogsArchiveFilePath() { return Data("EventLogs.tar.gz"); }
QString cFileLocations::CustomMeteringFolderPath() { return Data("CustomMetering" + Sep()); }
QString cFileLocations::QuickNameFolderPath() { return Data("QuickName" + Sep()); }
QString cFileLocations::PreferencesFolderPath() { return Data("Preferences" + Sep()); }
QString cFileLocations::PreferencesFilePath() { return PreferencesFolderPath() + FILENAME_PREFERENCES; }
QString cFileLocations::ExternalAppSettingFilePath() { return Data("ExternalAppSetting.dat"); }
QString cFileLocations::VGAPositionFilePath() { return Data("VGAPosition"); }
QString cFileLocations::USBAudioPlaybackModeFilePath() { return Data("USBAudioPlaybackMode.dat"); }
QString cFileLocations::ClearHistoryTimeStampFilePath() { return Data("ClearHistoryTimeStamp.dat"); }
QString cFileLocations::PartialRecallEnabledFilePath() { return Data("PartialRecallEnabled.dat"); }
QString cFileLocations::IPControllerStageBoxUpperKeyFunctionFilePath() { return Data("IPControllerStageBoxUpperKeyFunction.dat"); }
QString cFileLocations::IPControllerStageBoxLowerKeyFunctionFilePath() { return Data("IPControllerStageBoxLowerKeyFunction.dat"); }
QString cFileLocations::IPControllerSurfaceUpperKeyFunctionFilePath() { return Data("IPControllerSurfaceUpperKeyFunction.dat"); }
QString cFileLocations::IPControllerSurfaceLowerKeyFunctionFilePath() { return Data("IPControllerSurfaceLowerKeyFunction.dat"); }
QString cFileLocations::IPControllerDefaultCCShiftFunctionFilePath() { return Data("IPControllerDefaultCCShiftFunction.dat"); }

// --- unversioned data root -------------------------------------------------------------------
QString cFileLocations::UserShowsFolderPath() { return Roots().mUnversionedDataRoot + "Shows" + Sep() + "User" + Sep(); }
QString cFileLocations::LastShowRecalledFilePath() { return UserShowsFolderPath() + "LastShowRecalled.dat"; }
QString cFileLocations::UserLibraryFilePath()
{
    return Roots().mUnversionedDataRoot + "Libraries" + Sep() + "User" + Sep() + FILENAME_LIBRARY;
}

// --- persistent roots ------------------------------------------------------------------------
QString cFileLocations::PersistentDataPath() { return Roots().mPersistentRoot; }

QString cFileLocations::SurfaceHostNameFilePath(int appType)
{
    switch (appType)
    {
    case APP_TYPE_DUAL_SCREEN: return Persistent("DualScreenSurfaceHostName.dat");
    case APP_TYPE_UNIFIED: return Persistent("UnifiedSurfaceHostName.dat");
    case APP_TYPE_EDITOR: return Persistent("MaestrelSurfaceHostName.dat");
    default:
        LogError(JX_HERE, "SurfaceHostNameFilePath called with unknown eTouchScreenAppType: %d", appType);
        return Persistent("SurfaceHostName.dat");
    }
}

QString cFileLocations::FirmwareHistoryFilePath(int appType)
{
    switch (appType)
    {
    case APP_TYPE_DUAL_SCREEN: return Persistent("DualScreenFirmwareHistory.dat");
    case APP_TYPE_UNIFIED: return Persistent("UnifiedFirmwareHistory.dat");
    case APP_TYPE_EDITOR: return Persistent("MaestrelFirmwareHistory.dat");
    default:
        LogError(JX_HERE, "FirmwareHistoryFilePath called with unknown eTouchScreenAppType: %d", appType);
        return Persistent("FirmwareHistory.dat");
    }
}

QString cFileLocations::UnitNameFilePath() { return Persistent("MaestrelUnitName.dat"); }
QString cFileLocations::StageBoxHostNameFilePath() { return Persistent("MaestrelStageBoxHostName.dat"); }
QString cFileLocations::StageBoxOfflineModeFilePath() { return Persistent("MaestrelStageBoxOfflineMode.dat"); }
QString cFileLocations::UserProfilesFolderPath() { return Persistent("UserProfiles" + Sep()); }
QString cFileLocations::EventLogsFolderPath() { return Persistent("EventLogs" + Sep()); }
QString cFileLocations::EthernetUpFlagFilePath() { return Persistent("eth_up"); }
QString cFileLocations::SurfaceEventLogsFolderPath() { return Roots().mSurfacePersistentRoot + "EventLogs" + Sep(); }

// --- program folder --------------------------------------------------------------------------
QString cFileLocations::ApplicationFolderPath() { return Program(QString()); }
QString cFileLocations::FactoryShowsFolderPath() { return Program("Factory Shows" + Sep()); }
QString cFileLocations::FactoryShowsVersionFilePath() { return FactoryShowsFolderPath() + "Version.txt"; }
QString cFileLocations::FactoryLibraryFilePath() { return Program("Factory Libraries" + Sep() + FILENAME_LIBRARY); }
QString cFileLocations::FactoryLibrariesVersionFilePath() { return Program("Factory Libraries" + Sep() + "Version.txt"); }
QString cFileLocations::HelpFolderPath() { return Program("Help" + Sep()); }
QString cFileLocations::HelpManualFilePath() { return HelpFolderPath() + "MivraMaestrelHelp.pdf"; }
QString cFileLocations::DeviceFirmwareFolderPath() { return Program("Device Firmware" + Sep()); }
QString cFileLocations::RC6FirmwareFilePath() { return DeviceFirmwareFolderPath() + "RC6Firmware.bin"; }
QString cFileLocations::RC8FirmwareFilePath() { return DeviceFirmwareFolderPath() + "RC8Firmware.bin"; }
QString cFileLocations::RC1FirmwareFilePath() { return DeviceFirmwareFolderPath() + "RC1Firmware.bin"; }
QString cFileLocations::RCG8FirmwareFilePath() { return DeviceFirmwareFolderPath() + "RCG8Firmware.bin"; }
QString cFileLocations::RC6FirmwareVersionFilePath() { return DeviceFirmwareFolderPath() + "RC6FirmwareVersion.txt"; }
QString cFileLocations::RC8FirmwareVersionFilePath() { return DeviceFirmwareFolderPath() + "RC8FirmwareVersion.txt"; }
QString cFileLocations::RC1FirmwareVersionFilePath() { return DeviceFirmwareFolderPath() + "RC1FirmwareVersion.txt"; }
QString cFileLocations::RCG8FirmwareVersionFilePath() { return DeviceFirmwareFolderPath() + "RCG8FirmwareVersion.txt"; }

// --- USB drive -------------------------------------------------------------------------------
QString cFileLocations::USBRootFolderPath() { return Roots().mUSBRoot; }
QString cFileLocations::USBShowsFolderPath() { return USB("Shows" + Sep()); }
QString cFileLocations::USBLibraryFilePath() { return USB("Libraries" + Sep() + FILENAME_LIBRARY); }
QString cFileLocations::USBEventLogsArchiveFilePattern() { return USB("EventLogs" + Sep() + "All Logs %1.tar.gz"); }
QString cFileLocations::EnableHelpEditFilePath() { return USB("EnableHelpEdit.dat"); }
QString cFileLocations::USBPlaybackFolderPath() { return USB("USBPlayback" + Sep()); }
QString cFileLocations::USBRecordFolderPath() { return USB("USBRecord" + Sep()); }

// --- other names -----------------------------------------------------------------------------
QString cFileLocations::EventLogFileName() { return Roots().mEventLogFileName; }
// The launcher's marker goes into the current working folder.
QString cFileLocations::BootFlagFolderPath() { return QString(); }
QString cFileLocations::BinFolderPath() { return Roots().mHomePath + Sep() + "bin"; }
