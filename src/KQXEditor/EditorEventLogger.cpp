#include "KQXEditor/EditorEventLogger.h"

#include "Common/Qt/FileLocations.h"
#include "KQXCommon/EventLog/EventLoggerController.h"
#include "KQXCommon/EventLog/FileEventLogger.h"

#include <QDir>

cFileEventLogger* CreateEventLogger()
{
    return new cFileEventLogger(QDir(cFileLocations::EventLogsFolderPath()), cFileLocations::EventLogFileName(),
                                QDir(cFileLocations::ExportedEditorEventLogsFolderPath()));
}

void InstallEditorEventLoggerFactory()
{
    SetEventLoggerFactory([]() -> cBaseEventLogger* { return CreateEventLogger(); });
}
