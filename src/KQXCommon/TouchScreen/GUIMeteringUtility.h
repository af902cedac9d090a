#pragma once

#include "KQXCommon/MeteringUtility.h"

#include <QString>

// Metering operations of the screens; static only.
class cGUIMeteringUtility
{
public:
    // The translated name of the tap point a meter type shows; empty, and reported, for a type
    // without one.
    static QString GetMeterSourceDescription(eMeterType type);
};
