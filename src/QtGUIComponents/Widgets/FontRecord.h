#pragma once

#include <QFont>
#include <QFontMetrics>

// A font entry of a font table: the font with a metrics cache that its readers fill once.
struct sFontRecord
{
    QFont mFont;
    bool mMetricsCached = false;
    int mAscent = 0;
    int mDescent = 0;
    // Ascent + descent + 1.
    int mLineHeight = 0;

    // Measures the font on first need; later calls cost one test.
    void CacheMetrics()
    {
        if (mMetricsCached)
            return;
        const QFontMetrics metrics(mFont);
        mAscent = metrics.ascent();
        mDescent = metrics.descent();
        mLineHeight = mAscent + mDescent + 1;
        mMetricsCached = true;
    }
};

// The name the project's font tables give the same record.
using sFontWithMetrics = sFontRecord;
