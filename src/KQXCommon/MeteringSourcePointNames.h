#pragma once

#include "KQXCommon/MeteringUtility.h"

#include <QString>

// The tap point a meter type shows, as the metering screens name it.
struct sMeteringSourcePointName
{
    eMeterType mType;
    QString mName;
};

// Types 1 to 7 tap input channels, 10 to 17 mix channels; the others have no name.
const sMeteringSourcePointName METERING_SOURCE_POINT_NAMES[] = {
    {static_cast<eMeterType>(1), QStringLiteral("Post Digital Attenuation")},
    {static_cast<eMeterType>(2), QStringLiteral("Post Preamp")},
    {static_cast<eMeterType>(3), QStringLiteral("Post Gate/PEQ")},
    {static_cast<eMeterType>(4), QStringLiteral("Post Compressor")},
    {static_cast<eMeterType>(5), QStringLiteral("Post Delay")},
    {static_cast<eMeterType>(6), QStringLiteral("Post Gate Sidechain")},
    {static_cast<eMeterType>(7), QStringLiteral("Post Compressor Sidechain")},
    {static_cast<eMeterType>(10), QStringLiteral("Post Preamp")},
    {static_cast<eMeterType>(11), QStringLiteral("Post Mix Matrix")},
    {static_cast<eMeterType>(12), QStringLiteral("Post PEQ")},
    {static_cast<eMeterType>(13), QStringLiteral("Post GEQ")},
    {static_cast<eMeterType>(14), QStringLiteral("Post Compressor")},
    {static_cast<eMeterType>(15), QStringLiteral("Post Fader")},
    {static_cast<eMeterType>(16), QStringLiteral("Post Insert Return")},
    {static_cast<eMeterType>(17), QStringLiteral("Post Compressor Sidechain")},
};
