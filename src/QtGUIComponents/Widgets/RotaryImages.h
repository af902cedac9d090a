#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QImage>

// The artwork of a rotary knob: four pictures and the numbers that say how to draw them.
// Sets are built once by the image catalogue and shared by every widget that shows them;
// widgets keep a pointer and never delete it.
struct sRotaryImages
{
    sRotaryImages(const QImage& baseOff, const QImage& baseOn, const QImage& disabledOverlay, const QImage& pointer,
                  UWORD steps, UWORD pointerRestAngle, UWORD marginX, UWORD marginY, UWORD degreesPerStep)
        : mBaseOff(baseOff), mBaseOn(baseOn), mDisabledOverlay(disabledOverlay), mPointer(pointer), mSteps(steps),
          mPointerRestAngle(pointerRestAngle), mMarginX(marginX), mMarginY(marginY), mDegreesPerStep(degreesPerStep)
    {
    }

    QImage mBaseOff;
    // Shown while the rotary is connected to the external control.
    QImage mBaseOn;
    QImage mDisabledOverlay;
    QImage mPointer;
    // Steps over the knob's travel.
    UWORD mSteps;
    // Degrees by which the pointer picture is turned once, its direction at value 0.
    UWORD mPointerRestAngle;
    UWORD mMarginX;
    UWORD mMarginY;
    // Only the low byte counts.
    UWORD mDegreesPerStep;
};
