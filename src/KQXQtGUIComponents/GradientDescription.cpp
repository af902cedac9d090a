#include "KQXQtGUIComponents/GradientDescription.h"

#include "KQXQtGUIComponents/SharedHeaders/Colours.h"

#include <QLinearGradient>

namespace
{
QBrush BrushFrom(const sGradientDescription& description, QLinearGradient gradient)
{
    gradient.setColorAt(description.mStartPosition, description.mStartColour);
    if (description.mHasMiddleStop)
        gradient.setColorAt(description.mMiddlePosition, description.mMiddleColour);
    gradient.setColorAt(description.mEndPosition, description.mEndColour);
    return QBrush(gradient);
}
} // namespace

sGradientDescription::sGradientDescription(const QColor& colour)
    : mEnabled(false)
    , mStartColour(colour)
    , mMiddleColour()
    , mEndColour()
{
}

void sGradientDescription::InitTwoColourGradientDescription(bool horizontal, const QColor& start, const QColor& end)
{
    mEnabled = true;
    mHorizontal = horizontal;
    mStartColour = start;
    mMiddleColour = QColor();
    mEndColour = end;
    mHasMiddleStop = false;
    mStartPosition = 0.0;
    mEndPosition = 1.0;
}

void sGradientDescription::InitGradientDescription(bool horizontal, const QColor& start, const QColor& middle,
                                                   const QColor& end)
{
    InitGradientDescriptionFull(horizontal, start, middle, end, true, 0.0, 0.5, 1.0);
}

void sGradientDescription::InitGradientDescriptionFull(bool horizontal, const QColor& start, const QColor& middle,
                                                       const QColor& end, bool hasMiddleStop, double startPosition,
                                                       double middlePosition, double endPosition)
{
    mEnabled = true;
    mHorizontal = horizontal;
    mStartColour = start;
    mMiddleColour = middle;
    mEndColour = end;
    mHasMiddleStop = hasMiddleStop;
    mStartPosition = startPosition;
    mMiddlePosition = middlePosition;
    mEndPosition = endPosition;
}

QBrush CreateGradientBrush(const sGradientDescription& description, const QSizeF& size)
{
    return CreateGradientBrushForRect(description, QRectF(QPointF(0, 0), size));
}

QBrush CreateGradientBrushForRect(const sGradientDescription& description, const QRectF& rect)
{
    if (!description.mEnabled)
        return QBrush(description.mStartColour);
    const QPointF start = rect.topLeft();
    const QPointF end = description.mHorizontal ? QPointF(rect.x() + rect.width(), rect.y())
                                                : QPointF(rect.x(), rect.y() + rect.height());
    return BrushFrom(description, QLinearGradient(start, end));
}

QBrush CreateGradientBrushUnsized(const sGradientDescription& description)
{
    if (!description.mEnabled)
        return QBrush(description.mStartColour);
    return BrushFrom(description, QLinearGradient());
}

const sGradientDescription& GetSilverGradient()
{
    static const sGradientDescription silver = [] {
        sGradientDescription description;
        description.InitGradientDescription(true, COLOUR_167_169_172, COLOUR_230_230_230, COLOUR_167_169_172);
        return description;
    }();
    return silver;
}
