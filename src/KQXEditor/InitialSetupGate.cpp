#include "Common/Qt/ProgramSettings.h"
#include "JXNet/Core/LogFunctions.h"
#include "KQXEditor/ShellStartup.h"

namespace
{
// Where the initial system setup dialog runs once it exists in this build: a frameless
// modal dialog holding the setup widget, sized to the widget's hint; its result is the
// answer (0 rejected). Until then the setup is passed, so a first start opens the editor.
int RunInitialSystemSetupDialog()
{
    LogWarning(JX_HERE, "Initial system setup is not available in this build");
    return 1;
}
} // namespace

bool PassInitialSetup()
{
    const bool show = cProgramSettings().value(QStringLiteral("Setup/ShowInitialSetup"), true).toBool();
    if (!show)
        return true;
    return RunInitialSystemSetupDialog() != 0;
}
