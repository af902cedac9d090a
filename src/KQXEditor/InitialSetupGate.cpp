#include "Common/Qt/ProgramSettings.h"
#include "Common/Qt/SettingsKeys.h"
#include "KQXEditor/InitialSystemSetupDialog.h"
#include "KQXEditor/ShellStartup.h"

bool PassInitialSetup()
{
    // Asked once per run: what the dialog stores is read at the next start.
    const bool show = cProgramSettings().value(SETTINGS_KEY_SHOW_INITIAL_SETUP, true).toBool();
    if (!show)
        return true;
    return RunInitialSystemSetupDialog() != 0;
}
