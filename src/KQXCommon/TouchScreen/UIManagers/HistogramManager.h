#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QObject>

// Keeps the gain-reduction histograms of the screens; it passes configuration changes on
// to them.
class cHistogramManager : public QObject
{
    Q_OBJECT
public:
    cHistogramManager() = default;

signals:
    void MixerConfigurationChanged(UBYTE flag);
    void InputConfigurationChanged();
};
