#pragma once

#include <QString>

// Which program asks for its per-program files.
enum eAppType
{
    APP_TYPE_DUAL_SCREEN = 0,
    APP_TYPE_UNIFIED = 1,
    APP_TYPE_EDITOR = 2,
};

// Where every data folder and file of the program lies. Nothing here creates a folder or
// touches the disk: each writer creates the folder of its file just before writing.
class cFileLocations
{
public:
    cFileLocations() = delete;

    // Under the versioned data root.
    static QString RootPath();
    static QString DataFilesPath();
    static QString EventLogDownloadPath();
    static QString ScenesFolderPath();
    static QString SurfaceScenesFolderPath();
    static QString StageBoxScenesFolderPath();
    static QString LastLoadedCuelistFilePath();
    static QString SceneUpdateFiltersFilePath();
    static QString SurfaceSRAMFilePath();
    static QString AudioCoreSRAMFilePath();
    static QString InternalShowsFolderPath();
    static QString TempShowFolderPath();
    static QString SceneImportFolderPath();
    static QString SceneImportShowFolderPath();
    static QString ShowScenesFolderPath();
    static QString StageBoxLastShowRecalledFilePath();
    static QString FirmwareLanguageFilePath();
    static QString UpdateRequestedFlagFilePath();
    static QString ShutdownSuccessfulFlagFilePath();
    static QString NetworkSettingsFolderPath();
    static QString NetworkInterfacesFilePath();
    static QString TempNetworkInterfacesFilePath();
    static QString USBPresentFlagFilePath();
    static QString USBMountFolderPath();
    static QString SquishFolderPath();
    static QString ObjectMapFilePath();
    static QString ObjectListFilePath();
    static QString ExportedEventLogsFolderPath();
    static QString ExportedStageBoxEventLogsFolderPath();
    static QString ExportedEditorEventLogsFolderPath();
    static QString EventLogsArchiveFilePath();
    static QString CustomMeteringFolderPath();
    static QString QuickNameFolderPath();
    static QString PreferencesFolderPath();
    static QString PreferencesFilePath();
    static QString ExternalAppSettingFilePath();
    static QString VGAPositionFilePath();
    static QString USBAudioPlaybackModeFilePath();
    static QString ClearHistoryTimeStampFilePath();
    static QString PartialRecallEnabledFilePath();
    static QString IPControllerStageBoxUpperKeyFunctionFilePath();
    static QString IPControllerStageBoxLowerKeyFunctionFilePath();
    static QString IPControllerSurfaceUpperKeyFunctionFilePath();
    static QString IPControllerSurfaceLowerKeyFunctionFilePath();
    static QString IPControllerDefaultCCShiftFunctionFilePath();

    // Under the unversioned data root, shared by every program version.
    static QString UserShowsFolderPath();
    static QString LastShowRecalledFilePath();
    static QString UserLibraryFilePath();

    // Under the persistent roots.
    static QString PersistentDataPath();
    static QString SurfaceHostNameFilePath(int appType);
    static QString FirmwareHistoryFilePath(int appType);
    static QString UnitNameFilePath();
    static QString StageBoxHostNameFilePath();
    static QString StageBoxOfflineModeFilePath();
    static QString UserProfilesFolderPath();
    static QString EventLogsFolderPath();
    static QString EthernetUpFlagFilePath();
    static QString SurfaceEventLogsFolderPath();

    // Factory content beside the program (needs the application object).
    static QString ApplicationFolderPath();
    static QString FactoryShowsFolderPath();
    static QString FactoryShowsVersionFilePath();
    static QString FactoryLibraryFilePath();
    static QString FactoryLibrariesVersionFilePath();
    static QString HelpFolderPath();
    static QString HelpManualFilePath();
    static QString DeviceFirmwareFolderPath();
    static QString RC6FirmwareFilePath();
    static QString RC8FirmwareFilePath();
    static QString RC1FirmwareFilePath();
    static QString RCG8FirmwareFilePath();
    static QString RC6FirmwareVersionFilePath();
    static QString RC8FirmwareVersionFilePath();
    static QString RC1FirmwareVersionFilePath();
    static QString RCG8FirmwareVersionFilePath();

    // Relative to the root of a USB drive.
    static QString USBRootFolderPath();
    static QString USBShowsFolderPath();
    static QString USBLibraryFilePath();
    static QString USBEventLogsArchiveFilePattern();
    static QString EnableHelpEditFilePath();
    static QString USBPlaybackFolderPath();
    static QString USBRecordFolderPath();

    static QString EventLogFileName();
    static QString BootFlagFolderPath();
    static QString BinFolderPath();
};
