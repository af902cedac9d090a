#pragma once

#include <QColor>
#include <QPixmap>

class cSwitchImages;

// The project's static UI helpers; no instances. So far: the channel backlight colours, the
// sonogram level colours, contrast ratios, and the pressed and disabled looks of switches
// derived from their normal images.
class cProjectUIUtility
{
public:
    cProjectUIUtility() = delete;

    // The colour of a backlight index 1..7; any other index is the off colour.
    static const QColor& GetBacklightColour(int index);
    // The backlight index of a channel colour selection 1..16; 0 (off) for anything else.
    static int GetBacklightColourIndex(int selection);
    // Black through purple, blue, cyan, green and yellow to red for a level 0..1.
    static QColor GetSonogramColour(double level);
    // WCAG 2.0 relative luminance and contrast of a against b; the order matters.
    static double GetRelativeLuminance(const QColor& colour);
    static double GetContrastRatio(QColor a, QColor b);

    // The source shrunk (or grown) by scale about its centre, on a transparent pixmap of the
    // source's size.
    static QPixmap CreateScaledPixmap(const QPixmap& source, float scale);
    // The source under a dark veil that follows its alpha: the disabled look.
    static QPixmap CreateTintedPixmap(const QPixmap& source);
    // Fill the pressed and disabled images of every state from the normal ones.
    static void CreateScaledSwitchPixmaps(cSwitchImages& images, float scale);
    static void CreateTintedSwitchPixmaps(cSwitchImages& images);
};
