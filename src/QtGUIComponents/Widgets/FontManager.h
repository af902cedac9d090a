#pragma once

#include "JXNet/Core/JXTypes.h"
#include "QtGUIComponents/Widgets/FontRecord.h"
#include "QtGUIComponents/Widgets/TextStyle.h"

#include <QFont>
#include <QString>

// The widget set's table of text looks: 24 Arial fonts, the same fonts scaled for the screen,
// and 40 text styles pairing a scaled font with a colour. Built once by Init at start-up
// (before any widget) and removed by Destroy at shut-down; widgets keep pointers into it, so
// nothing in it changes in between but the metrics caches of its font entries. GUI thread.
class cFontManager
{
public:
    static constexpr int NUMBER_OF_FONTS = 24;
    static constexpr int NUMBER_OF_TEXT_STYLES = 40;

    // Builds the table with this font scale factor; a later call does nothing, whatever its factor.
    static void Init(float scale);
    // The table; ends the process when Init has not been called.
    static cFontManager* Instance();
    static void Destroy();

    // p x factor truncated toward zero, never below 4 points.
    static int ScaledPointSize(int points, float factor);

    const QFont& GetBaseFont(int index) const;
    sFontRecord* GetScaledFont(int index);
    const sTextStyle* GetTextStyle(int index) const;

private:
    explicit cFontManager(float scale);

    static int CheckedIndex(int index, int count);

    QFont mBaseFonts[NUMBER_OF_FONTS];
    sFontRecord mScaledFonts[NUMBER_OF_FONTS];
    sTextStyle mTextStyles[NUMBER_OF_TEXT_STYLES];
};

// Estimated vertical extent of the text at a point size: capitals, digits and ascenders reach
// the full size, a "j" a third more, other small letters a third less; 255 at most.
UBYTE EstimateTextHeight(const QString& text, UBYTE size);
// Estimated empty space between the top of a line and the top of the text's highest character.
UBYTE EstimateTextTopGap(const QString& text, UBYTE size);
