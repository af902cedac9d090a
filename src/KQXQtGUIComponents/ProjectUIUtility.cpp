#include "KQXQtGUIComponents/ProjectUIUtility.h"

#include "KQXQtGUIComponents/SharedHeaders/Colours.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"

#include <QPainter>
#include <QtGlobal>
#include <cmath>

namespace
{
// In the order of eLCDBacklightColours.
constexpr QColor kBacklightColours[BACKLIGHT_COLOUR_COUNT] = {
    BACKLIGHT_COLOUR_OFF,  BACKLIGHT_COLOUR_RED,     BACKLIGHT_COLOUR_GREEN, BACKLIGHT_COLOUR_YELLOW,
    BACKLIGHT_COLOUR_BLUE, BACKLIGHT_COLOUR_MAGENTA, BACKLIGHT_COLOUR_CYAN,  BACKLIGHT_COLOUR_WHITE,
};

// Backlight index of channel colour selections 1..16.
const int kBacklightIndexOfSelection[16] = {2, 4, 4, 6, 6, 6, 6, 3, 0, 5, 5, 2, 1, 1, 1, 7};

int ColourByte(double f)
{
    return int(255.0 * qBound(0.0, f, 1.0));
}

double Linearised(int component)
{
    const double c = component / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
} // namespace

const QColor& cProjectUIUtility::GetBacklightColour(int index)
{
    if (index < 1 || index > 7)
        return kBacklightColours[0];
    return kBacklightColours[index];
}

int cProjectUIUtility::GetBacklightColourIndex(int selection)
{
    if (selection < 1 || selection > 16)
        return 0;
    return kBacklightIndexOfSelection[selection - 1];
}

QColor cProjectUIUtility::GetSonogramColour(double x)
{
    if (x <= 0.0)
        return QColor(0, 0, 0);
    if (x >= 1.0)
        return QColor(255, 0, 0);
    if (x < 0.1)
        return QColor(ColourByte(3 * x), 0, ColourByte(3 * x));
    if (x < 0.2)
        return QColor(ColourByte(0.3 - 3 * (x - 0.1)), 0, ColourByte(0.3 + 7 * (x - 0.1)));
    if (x < 0.4)
        return QColor(0, ColourByte(5 * (x - 0.2)), 255);
    if (x < 0.6)
        return QColor(0, 255, ColourByte(1 - 5 * (x - 0.4)));
    if (x < 0.75)
        return QColor(ColourByte((x - 0.6) * 6.6667), 255, 0);
    return QColor(255, ColourByte(1 - 4 * (x - 0.75)), 0);
}

double cProjectUIUtility::GetRelativeLuminance(const QColor& colour)
{
    return 0.2126 * Linearised(colour.red()) + 0.7152 * Linearised(colour.green()) +
           0.0722 * Linearised(colour.blue());
}

double cProjectUIUtility::GetContrastRatio(QColor a, QColor b)
{
    return (GetRelativeLuminance(a) + 0.05) / (GetRelativeLuminance(b) + 0.05);
}

QPixmap cProjectUIUtility::CreateScaledPixmap(const QPixmap& source, float scale)
{
    const int width = source.width();
    const int height = source.height();
    QPixmap result(source.size());
    result.fill(QColor(0, 0, 0, 0));
    const int scaledWidth = int(std::round(double(scale) * width));
    const int scaledHeight = int(std::round(double(scale) * height));
    QPainter painter(&result);
    cDrawingUtility::SetRenderHints(&painter);
    painter.drawPixmap(QRect(width / 2 - scaledWidth / 2, height / 2 - scaledHeight / 2, scaledWidth, scaledHeight),
                       source, source.rect());
    return result;
}

QPixmap cProjectUIUtility::CreateTintedPixmap(const QPixmap& source)
{
    QPixmap veil(source.size());
    veil.fill(QColor(0, 0, 0, 0));
    {
        QPainter painter(&veil);
        painter.drawPixmap(0, 0, source);
        // Only where the source has paint, in proportion to its alpha.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(veil.rect(), QColor(50, 50, 50, 180));
    }
    QPixmap result(source.size());
    result.fill(QColor(0, 0, 0, 0));
    QPainter painter(&result);
    painter.drawPixmap(0, 0, source);
    painter.drawPixmap(0, 0, veil);
    return result;
}

void cProjectUIUtility::CreateScaledSwitchPixmaps(cSwitchImages& images, float scale)
{
    for (UBYTE state = 0; state < images.GetNumberOfStates(); ++state)
        images.SetPixmap(state, cSwitchImages::ePressed, CreateScaledPixmap(images.GetNormalPixmap(state), scale));
}

void cProjectUIUtility::CreateTintedSwitchPixmaps(cSwitchImages& images)
{
    for (UBYTE state = 0; state < images.GetNumberOfStates(); ++state)
        images.SetPixmap(state, cSwitchImages::eDisabled, CreateTintedPixmap(images.GetNormalPixmap(state)));
}
