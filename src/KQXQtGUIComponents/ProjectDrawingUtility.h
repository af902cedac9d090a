#pragma once

#include "QtGUIComponents/Widgets/DrawingUtility.h"

// The program's drawing hooks, installed as gDrawingUtility at start-up: the slider bar under
// the value of a value widget and the outline that clips it. Keeps no state.
class cProjectDrawingUtility : public cDrawingUtility
{
public:
    cProjectDrawingUtility() = default;
    ~cProjectDrawingUtility() override = default;

    // Fills the pixmap: a bar of fraction 0..1 of the outline's width (from the middle when
    // centred), orange when active, grey otherwise, clipped to the outline.
    void DrawSliderPixmap(QPixmap& pixmap, int width, int height, float fraction, bool active,
                          bool centred) override;
    // A strip along the bottom, its right end inset and straight, its left end rounded by a
    // large arc.
    QPainterPath GetSliderPath(int width, int height) override;
};
