#include "QtGUIComponents/Widgets/LayeredWidgetDetail.h"

void RegisterLayeredWidgetDetailMetaType()
{
    static const int sType = qRegisterMetaType<sLayeredWidgetDetail>("sLayeredWidgetDetail");
    Q_UNUSED(sType);
}
