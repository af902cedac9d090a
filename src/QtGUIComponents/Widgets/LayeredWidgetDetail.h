#pragma once

#include "QtGUIComponents/Widgets/UILayer.h"

#include <QMetaType>
#include <QRect>

class QWidget;

// One request to show a widget on a layer of a layered widget layout. Passed by value, also
// through queued signals from the forms to their holder's layout.
struct sLayeredWidgetDetail
{
    // Not owned.
    QWidget* mWidget = nullptr;
    // In the layout's parent widget's coordinates.
    QRect mRect;
    eUILayer mLayer = UI_LAYER_0;
    // Puts a dimmed backdrop behind the widget whose press asks the widget to close.
    bool mBlocking = false;
};

Q_DECLARE_METATYPE(sLayeredWidgetDetail)

// Makes the record usable in queued connections made by name; safe to call more than once.
void RegisterLayeredWidgetDetailMetaType();
