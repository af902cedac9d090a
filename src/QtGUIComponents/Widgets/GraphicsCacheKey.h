#pragma once

#include "QtGUIComponents/Widgets/GraphicsFactoryInterface.h"

#include <QHash>
#include <QString>

// One picture of the graphics factory's cache: its size, its style text (case-sensitive) and
// the maker that drew it, so that two makers asked for one style at one size keep their own
// pictures.
struct sGraphicsCacheKey
{
    using tMaker = QPixmap (cGraphicsFactoryInterface::*)(QSize, QString);

    int mWidth;
    int mHeight;
    QString mStyle;
    tMaker mMaker;

    bool operator==(const sGraphicsCacheKey& other) const
    {
        return mWidth == other.mWidth && mHeight == other.mHeight && mStyle == other.mStyle && mMaker == other.mMaker;
    }
};

inline uint qHash(const sGraphicsCacheKey& key, uint seed = 0)
{
    return qHash(key.mStyle, seed) ^ static_cast<uint>(key.mWidth) ^ static_cast<uint>(key.mHeight);
}
