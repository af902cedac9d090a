#pragma once

#include <QString>

// The names of the per-feature data files, shared by every module that reads or writes them.
const QString FILENAME_LIBRARY = QStringLiteral("Library.dat");
const QString FILENAME_HELP_VERSION = QStringLiteral("Version.txt");
// %1: the layout index plus 1, without leading zeros.
const QString FILENAME_CUSTOM_METERING = QStringLiteral("Custom%1.dat");
const QString FILENAME_CUELIST = QStringLiteral("Cuelist.dat");
const QString FILENAME_LAST_LOADED_CUELIST = QStringLiteral("LastLoadedCuelist.dat");
const QString FILENAME_CHANNEL_QUICK_NAME = QStringLiteral("ChannelQuickName.dat");
const QString FILENAME_PREFERENCES = QStringLiteral("Preferences.dat");
const QString FILENAME_SCENE_UPDATE_FILTERS = QStringLiteral("SceneUpdateFilters.dat");
// Base name of a user profile file, and the default name of a user profile.
const QString FILENAME_USER_PROFILE = QStringLiteral("User %1");
const QString FILE_EXTENSION_USER_PROFILE = QStringLiteral("prof");
const QString FILENAME_EXTERNAL_SCREEN_APP_TYPE = QStringLiteral("ExternalScreenAppType.dat");
const QString FILENAME_EXTERNAL_SCREEN_VGA_OFFSET = QStringLiteral("ExternalScreenVGAOffset.dat");

// The file of custom metering layout index (0-based): "Custom1.dat" for index 0.
QString GetCustomMeteringFileName(int layoutIndex);
// The profile file of a user, in the given folder: "Admin.prof" for user 0, else "User 002.prof"
// for user 1 and so on; every backslash made "/".
QString GetUserProfileFilePath(const QString& folder, int userId);
// The name a new profile gets: "User 2" for user 1.
QString GetUserProfileDefaultName(int userId);
