#pragma once

#include "QtGUIComponents/Widgets/DrawingUtility.h"

// The program's drawing hooks, installed as gDrawingUtility at start-up. The value slider is
// not drawn yet: its outline is empty and the bar is the base's (nothing).
class cProjectDrawingUtility : public cDrawingUtility
{
public:
    cProjectDrawingUtility() = default;
    ~cProjectDrawingUtility() override = default;

    QPainterPath GetSliderPath(int, int) override { return QPainterPath(); }
};
