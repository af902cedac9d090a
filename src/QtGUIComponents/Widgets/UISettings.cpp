#include "QtGUIComponents/Widgets/UISettings.h"

#include "JXNet/Core/LogFunctions.h"

cUISettings* gUISettings = nullptr;

cUISettings::cUISettings() : QObject(nullptr)
{
}

cUISettings* cUISettings::Instance()
{
    if (gUISettings == nullptr)
        LogError(JX_HERE, "gUISettings is NULL");
    return gUISettings;
}
