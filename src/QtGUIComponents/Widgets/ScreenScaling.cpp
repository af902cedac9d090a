#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QGuiApplication>
#include <QScreen>
#include <atomic>
#include <cmath>

namespace
{
std::atomic<double> gScreenScalingFactor{1.0};
std::atomic<double> gFontScalingFactor{1.0};
std::atomic<int> gIOCellSize{50};
std::atomic<tLogicalDPISource> gLogicalDPISource{nullptr};

double ScreenLogicalDPI()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
}
} // namespace

std::atomic<bool> gMeterRepaintEnabled{true};

double GetScreenScalingFactor()
{
    return gScreenScalingFactor.load();
}

void SetScreenScalingFactor(double factor)
{
    gScreenScalingFactor = factor;
    // The operating system already enlarges point sizes by its DPI ratio: fonts take it out again.
    const double pixelRatio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    gFontScalingFactor = factor * pixelRatio / GetSystemDPIScale();
}

double GetFontScalingFactor()
{
    return gFontScalingFactor.load();
}

double GetSystemDPIScale()
{
    const tLogicalDPISource source = gLogicalDPISource.load();
    const double scale = (source != nullptr ? source() : ScreenLogicalDPI()) / 96.0;
    // A screen that reports no DPI must not turn every font size into infinity.
    return (std::isfinite(scale) && scale > 0.0) ? scale : 1.0;
}

void SetLogicalDPISource(tLogicalDPISource source)
{
    gLogicalDPISource = source;
}

int ScaleIntoRange(int value, int min, int max, int range)
{
    if (max <= min)
    {
        LogError(JX_HERE, "ScaleIntoRange called with max %d not above min %d", max, min);
        return 0;
    }
    return static_cast<int>(std::floor(double(range) / double(max - min) * double(value - min)));
}

int ScaledOffsetFloor(int value, float scale, int origin)
{
    return static_cast<int>(std::floor(double(value - origin) * double(scale)));
}

double ScaledOffset(int value, float scale, int origin)
{
    return double(value - origin) * double(scale);
}

int StepsToCover(float length, float step, int base)
{
    const double steps = std::ceil(double(length) / double(step));
    // A zero step covers nothing: no count, rather than an undefined conversion of infinity.
    if (!std::isfinite(steps) || std::fabs(steps) > 1e9)
        return base;
    return static_cast<int>(steps) + base;
}

double ClampedScaledOffset(int value, float scale, int min, int max, float top)
{
    if (value > max)
        return std::trunc(double(top));
    if (value < min)
        return 0.0;
    return double(value - min) * double(scale);
}

void SetThreadSafeWidgetUpdateEnabled(bool enabled)
{
    gPaintingEnabled.store(enabled);
}

bool IsThreadSafeWidgetUpdateEnabled()
{
    return gPaintingEnabled.load();
}


void SetIOCellSize(int size)
{
    gIOCellSize = size;
}

int GetIOCellSize()
{
    return gIOCellSize.load();
}
