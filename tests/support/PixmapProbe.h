#pragma once

#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <gtest/gtest.h>
#include <cstdlib>
#include <initializer_list>

// One pixel a drawing must have: its place and exact colour, alpha included.
struct sProbePoint
{
    int mX;
    int mY;
    QColor mColour;
    // How far each channel may stray, for points inside a gradient.
    int mTolerance = 0;
};

// Sets the screen scaling factor for a test and gives the old one back afterwards.
class cScopedScreenScale
{
public:
    explicit cScopedScreenScale(double factor) : mSaved(GetScreenScalingFactor()) { SetScreenScalingFactor(factor); }
    ~cScopedScreenScale() { SetScreenScalingFactor(mSaved); }
    cScopedScreenScale(const cScopedScreenScale&) = delete;
    cScopedScreenScale& operator=(const cScopedScreenScale&) = delete;

private:
    double mSaved;
};

inline QString ProbeText(const QColor& colour)
{
    return QStringLiteral("(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(colour.alpha());
}

// Checks every point of the table against the picture, naming the place of each mismatch.
inline void ExpectPixels(const QPixmap& pixmap, std::initializer_list<sProbePoint> points, const char* what = "")
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (const sProbePoint& p : points)
    {
        ASSERT_TRUE(image.valid(p.mX, p.mY)) << what << " (" << p.mX << "," << p.mY << ") outside "
                                             << image.width() << "x" << image.height();
        const QColor actual = QColor::fromRgba(image.pixel(p.mX, p.mY));
        const bool near = std::abs(actual.red() - p.mColour.red()) <= p.mTolerance &&
                          std::abs(actual.green() - p.mColour.green()) <= p.mTolerance &&
                          std::abs(actual.blue() - p.mColour.blue()) <= p.mTolerance &&
                          std::abs(actual.alpha() - p.mColour.alpha()) <= p.mTolerance;
        EXPECT_TRUE(near) << what << " at (" << p.mX << "," << p.mY << "): " << ProbeText(actual).toStdString()
                          << ", expected " << ProbeText(p.mColour).toStdString() << " +- " << p.mTolerance;
    }
}

// Runs a check once at screen scale 1 and once at 2: pictures must follow the scale read on
// every call.
template <typename tCheck>
void AtScales12(tCheck check)
{
    for (double scale : {1.0, 2.0})
    {
        cScopedScreenScale scoped(scale);
        SCOPED_TRACE(testing::Message() << "screen scale " << scale);
        check(scale);
    }
}
