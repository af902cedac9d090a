#include "Common/Qt/DataFileNames.h"

QString GetCustomMeteringFileName(int layoutIndex)
{
    return FILENAME_CUSTOM_METERING.arg(layoutIndex + 1);
}

QString GetUserProfileFilePath(const QString& folder, int userId)
{
    const QString base = userId == 0 ? QStringLiteral("Admin")
                                     : FILENAME_USER_PROFILE.arg(userId + 1, 3, 10, QLatin1Char('0'));
    QString path = folder + base + QLatin1Char('.') + FILE_EXTENSION_USER_PROFILE;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString GetUserProfileDefaultName(int userId)
{
    return FILENAME_USER_PROFILE.arg(userId + 1);
}
