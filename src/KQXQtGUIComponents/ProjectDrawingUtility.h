#pragma once

#include "QtGUIComponents/Widgets/DrawingUtility.h"

// The program's drawing hooks, installed as gDrawingUtility at start-up.
class cProjectDrawingUtility : public cDrawingUtility
{
public:
    cProjectDrawingUtility() = default;
    ~cProjectDrawingUtility() override = default;
};
