#pragma once

#include "QtGUIComponents/Widgets/UILayer.h"

#include <QRect>

class QWidget;

// How overlays (popups, menus, messages) reach the form that hosts them without knowing its
// class: the form's local layer lies above the form inside its holder, the global layer
// above the whole screen. GUI thread only.
class cLayeredParent
{
public:
    virtual ~cLayeredParent() = default;

    // rect is in the holder's coordinates; a blocking widget gets a backdrop whose press
    // reaches its ExternalCloseRequest(QPoint) slot.
    virtual void AddToLocalLayer(QWidget* widget, QRect rect, eUILayer layer, bool blocking) = 0;
    virtual void RemoveFromLocalLayer(QWidget* widget) = 0;
    virtual void AddToGlobalLayer(QWidget* widget, QRect rect, eUILayer layer, bool blocking) = 0;
    virtual void RemoveFromGlobalLayer(QWidget* widget) = 0;
    // The size of the area the local layer covers.
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
};
