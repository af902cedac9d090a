#pragma once

#include "QtGUIComponents/Widgets/FontRecord.h"

#include <QColor>

// The look of a gain-over-frequency graph: label font (with its own metrics cache), the
// spacings between labels and plot, and the colours. Graph widgets keep their own copies.
struct sGraphStyleData
{
    sGraphStyleData(const sFontRecord& font, int spacing1, int spacing2, int spacing3, int spacing4,
                    const QColor& gridColour, const QColor& majorGridColour, const QColor& backgroundColour,
                    const QColor& labelColour)
        : mFont(font)
        , mSpacing1(spacing1)
        , mSpacing2(spacing2)
        , mSpacing3(spacing3)
        , mSpacing4(spacing4)
        , mGridColour(gridColour)
        , mMajorGridColour(majorGridColour)
        , mBackgroundColour(backgroundColour)
        , mLabelColour(labelColour)
    {
    }
    sGraphStyleData(const sGraphStyleData&) = default;
    sGraphStyleData& operator=(const sGraphStyleData&) = default;
    virtual ~sGraphStyleData() = default;

    sFontRecord mFont;
    // The plot's left edge lies the widest gain label plus the first two to the right; its
    // bottom edge the label line height plus the last two above the widget's bottom.
    int mSpacing1;
    int mSpacing2;
    int mSpacing3;
    int mSpacing4;
    QColor mGridColour;
    QColor mMajorGridColour;
    QColor mBackgroundColour;
    QColor mLabelColour;
};
