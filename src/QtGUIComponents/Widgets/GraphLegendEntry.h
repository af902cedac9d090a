#pragma once

#include <QString>

// One axis label: a frequency-scale position or a gain in dB, and its text.
struct sGraphLegendEntry
{
    sGraphLegendEntry(int position, const QString& text) : mPosition(position), mText(text) {}

    int mPosition;
    QString mText;
};
