#pragma once

#include <QBrush>
#include <QColor>
#include <QRectF>
#include <QSizeF>

// A linear gradient of two or three stops, or a plain colour, kept apart from any size so that
// a maker can build it once and turn it into a brush for each image it draws.
struct sGradientDescription
{
    // Black to black, top to bottom, stops at 0, 0.5 and 1; not yet a gradient.
    sGradientDescription() = default;
    // The plain colour.
    explicit sGradientDescription(const QColor& colour);

    // Start at 0 and end at 1 with no middle stop; the middle position is left as it was.
    void InitTwoColourGradientDescription(bool horizontal, const QColor& start, const QColor& end);
    // Stops at 0, 0.5 and 1.
    void InitGradientDescription(bool horizontal, const QColor& start, const QColor& middle, const QColor& end);
    void InitGradientDescriptionFull(bool horizontal, const QColor& start, const QColor& middle, const QColor& end,
                                     bool hasMiddleStop, double startPosition, double middlePosition,
                                     double endPosition);

    bool mEnabled = false;
    bool mHorizontal = false;
    QColor mStartColour{0, 0, 0};
    QColor mMiddleColour{0, 0, 0};
    QColor mEndColour{0, 0, 0};
    bool mHasMiddleStop = false;
    double mStartPosition = 0.0;
    double mMiddlePosition = 0.5;
    double mEndPosition = 1.0;
};

// The brush across an image of that size: left to right or top to bottom.
QBrush CreateGradientBrush(const sGradientDescription& description, const QSizeF& size);
// The brush across the rectangle, from its top-left corner.
QBrush CreateGradientBrushForRect(const sGradientDescription& description, const QRectF& rect);
// The brush on a gradient left where Qt places it, (0, 0) to (1, 1).
QBrush CreateGradientBrushUnsized(const sGradientDescription& description);

// Silver, (167,169,172) at the edges and (230,230,230) in the middle, left to right: one
// instance for the process, built on first use and never changed.
const sGradientDescription& GetSilverGradient();
