#include "Common/Qt/ProgramSettings.h"
#include "KQXEditor/InitialSystemSetupDialog.h"
#include "KQXEditor/ShellStartup.h"

bool PassInitialSetup()
{
    // Asked once per run: what the dialog stores is read at the next start.
    const bool show = cProgramSettings().value(QStringLiteral("Setup/ShowInitialSetup"), true).toBool();
    if (!show)
        return true;
    return RunInitialSystemSetupDialog() != 0;
}
