#pragma once

#include <atomic>

// The widget library's process-wide scale of the touch-screen user interface.
double GetScreenScalingFactor();
// Also derives the font scaling factor: factor x device pixel ratio / GetSystemDPIScale().
void SetScreenScalingFactor(double factor);
double GetFontScalingFactor();
// The primary screen's logical horizontal DPI over 96; 1 when there is no usable screen.
double GetSystemDPIScale();
// Replaces the screen as the source of the logical DPI (a screen-less host, a test); a null
// function gives the screen back.
typedef double (*tLogicalDPISource)();
void SetLogicalDPISource(tLogicalDPISource source);

// floor(range / (max - min) x (value - min)): a value of [min, max] onto [0, range]. A range
// with max <= min is reported and gives 0.
int ScaleIntoRange(int value, int min, int max, int range);
int ScaledOffsetFloor(int value, float scale, int origin);
double ScaledOffset(int value, float scale, int origin);
int StepsToCover(float length, float step, int base);
// top truncated when value > max, 0 when value < min, otherwise (value - min) x scale.
double ClampedScaledOffset(int value, float scale, int min, int max, float top);

// Repaint switches that only pay off while the touch screen has its own window: the
// thread-safe update of drawn widgets (the painting switch gPaintingEnabled of
// cDrawingUtility) and the rectangle updates of meter bars (gMeterRepaintEnabled).
void SetThreadSafeWidgetUpdateEnabled(bool enabled);
bool IsThreadSafeWidgetUpdateEnabled();
// While false no meter bar asks for a repaint; read from the syscall thread.
extern std::atomic<bool> gMeterRepaintEnabled;

// The cell size of the QML I/O matrices, in pixels.
void SetIOCellSize(int size);
int GetIOCellSize();
