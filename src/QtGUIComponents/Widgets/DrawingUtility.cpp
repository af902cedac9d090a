#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include "JXNet/Core/LogFunctions.h"

cDrawingUtility* gDrawingUtility = nullptr;
bool gPaintingEnabled = true;

cDrawingUtility* cDrawingUtility::Instance()
{
    if (gDrawingUtility == nullptr)
        LogError(JX_HERE, "gDrawingUtility is NULL");
    return gDrawingUtility;
}
