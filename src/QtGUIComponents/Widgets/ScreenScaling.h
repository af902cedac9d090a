#pragma once

// The widget library's process-wide scale of the touch-screen user interface.
double GetScreenScalingFactor();
// Also derives the font scaling factor: factor x device pixel ratio / GetSystemDPIScale().
void SetScreenScalingFactor(double factor);
double GetFontScalingFactor();
// The primary screen's logical horizontal DPI over 96; 1 when there is no usable screen.
double GetSystemDPIScale();

// Repaint switches that only pay off while the touch screen has its own window: the
// thread-safe update of drawn widgets (the painting switch gPaintingEnabled of
// cDrawingUtility) and the rectangle updates of meter widgets.
void SetThreadSafeWidgetUpdateEnabled(bool enabled);
bool IsThreadSafeWidgetUpdateEnabled();
void SetMeterRectangleUpdatesEnabled(bool enabled);
bool AreMeterRectangleUpdatesEnabled();

// The cell size of the QML I/O matrices, in pixels.
void SetIOCellSize(int size);
int GetIOCellSize();
