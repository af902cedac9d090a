#pragma once

#include "QtGUIComponents/Widgets/FontRecord.h"

#include <QColor>

// A look for a text: a font entry and a colour, both owned by a font table that lives from
// start-up to shut-down. Widgets copy the pair and own neither; the entry's metrics cache may
// be filled through the pointer.
struct sTextStyle
{
    sFontRecord* mFont = nullptr;
    const QColor* mColour = nullptr;
};
