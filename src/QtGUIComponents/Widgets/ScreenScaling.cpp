#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QGuiApplication>
#include <QScreen>
#include <atomic>
#include <cmath>

namespace
{
std::atomic<double> gScreenScalingFactor{1.0};
std::atomic<double> gFontScalingFactor{1.0};
std::atomic<bool> gMeterRectangleUpdates{false};
std::atomic<int> gIOCellSize{50};
} // namespace

double GetScreenScalingFactor()
{
    return gScreenScalingFactor.load();
}

void SetScreenScalingFactor(double factor)
{
    gScreenScalingFactor = factor;
    double pixelRatio = 1.0;
    if (QGuiApplication::primaryScreen() != nullptr)
        pixelRatio = QGuiApplication::primaryScreen()->devicePixelRatio();
    gFontScalingFactor = factor * pixelRatio / GetSystemDPIScale();
}

double GetFontScalingFactor()
{
    return gFontScalingFactor.load();
}

double GetSystemDPIScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 1.0;
    const double scale = screen->logicalDotsPerInchX() / 96.0;
    // A screen that reports no DPI must not turn every font size into infinity.
    return (std::isfinite(scale) && scale > 0.0) ? scale : 1.0;
}

void SetThreadSafeWidgetUpdateEnabled(bool enabled)
{
    gPaintingEnabled.store(enabled);
}

bool IsThreadSafeWidgetUpdateEnabled()
{
    return gPaintingEnabled.load();
}

void SetMeterRectangleUpdatesEnabled(bool enabled)
{
    gMeterRectangleUpdates = enabled;
}

bool AreMeterRectangleUpdatesEnabled()
{
    return gMeterRectangleUpdates.load();
}

void SetIOCellSize(int size)
{
    gIOCellSize = size;
}

int GetIOCellSize()
{
    return gIOCellSize.load();
}
