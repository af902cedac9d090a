#include "Common/Qt/FileLocations.h"
#include "KQXCommon/EventLog/EventLoggerController.h"
#include "KQXCommon/EventLog/FileEventLogger.h"
#include "KQXEditor/EditorEventLogger.h"

#include <gtest/gtest.h>

TEST(EditorEventLogger, ControllerRunsTheEditorsFileLogger)
{
    InstallEditorEventLoggerFactory();
    cEventLoggerController* controller = CreateEventLoggerController(10000);
    ASSERT_NE(nullptr, controller);
    EXPECT_NE(nullptr, qobject_cast<cFileEventLogger*>(controller->GetLogger()));
    delete controller;
    SetEventLoggerFactory(nullptr);
    EXPECT_EQ("MaestrelEventLog.log", cFileLocations::EventLogFileName());
}
