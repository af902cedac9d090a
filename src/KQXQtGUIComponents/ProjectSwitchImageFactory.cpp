#include "KQXQtGUIComponents/ProjectSwitchImageFactory.h"

#include "KQXQtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace
{
const char* const kTwoStateStyles[] = {
    "GREEN_RECT_BUTTON", "BLUE_RECT_BUTTON",  "RED_RECT_BUTTON", "YELLOW_RECT_BUTTON",
    "GREEN_OVAL_BUTTON", "GREY_OVAL_BUTTON",  "BLUE_OVAL_BUTTON", "RED_OVAL_BUTTON",
};
const char* const kThreeStateStyles[] = {
    "LF_EQ_TYPE_SWITCH",
    "HF_EQ_TYPE_SWITCH",
    "LF_EQ_TYPE_SMALL_SWITCH",
    "HF_EQ_TYPE_SMALL_SWITCH",
};
const char* const kTwoStatePrefixes[] = {"MOMENTARY", "LATCHING"};

constexpr float kPressedFactor = 0.98f;

// The on colour: the first colour word of the style.
QColor OnColour(const QString& style)
{
    struct sWord
    {
        const char* mWord;
        QColor mColour;
    };
    const sWord words[] = {
        {"GREEN", QColor(40, 190, 60)},  {"RED", QColor(215, 40, 40)},     {"YELLOW", QColor(240, 200, 30)},
        {"BLUE", QColor(30, 120, 220)},  {"GREY", QColor(170, 170, 170)},
    };
    int best = -1;
    QColor colour(0, 174, 239);
    for (const sWord& word : words)
    {
        // The last of the words wins, so "LATCHING_GREY_GREEN" lights green.
        const int at = style.lastIndexOf(QLatin1String(word.mWord));
        if (at > best)
        {
            best = at;
            colour = word.mColour;
        }
    }
    return colour;
}

QPixmap DrawNormal(int width, int height, const QString& style, UBYTE state, UBYTE states)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF key(1.0, 1.0, width - 2.0, height - 2.0);
    const bool oval = style.contains(QLatin1String("OVAL"));
    const qreal radius = oval ? key.height() / 2 : key.height() / 6;
    QPainterPath shape;
    shape.addRoundedRect(key, radius, radius);
    const QColor on = OnColour(style);
    // Every state but 0 is lit; the EQ-type switches tell their states apart by pips.
    const bool lit = states == 2 ? state != 0 : true;
    painter.fillPath(shape, lit ? on : QColor(45, 45, 45));
    painter.setPen(QPen(lit ? on.darker(160) : QColor(20, 20, 20), 2));
    painter.drawPath(shape);
    if (states > 2)
    {
        const qreal pip = qMax(2.0, height / 10.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(20, 20, 20));
        for (int i = 0; i <= state; ++i)
            painter.drawEllipse(QPointF(width / 2.0 + (i - state / 2.0) * pip * 2.5, height - 3 * pip), pip, pip);
    }
    return pixmap;
}

} // namespace

UBYTE cProjectSwitchImageFactory::GetDefaultNumberOfSwitchStates(QString style) const
{
    for (const char* name : kTwoStateStyles)
    {
        if (style == QLatin1String(name))
            return 2;
    }
    for (const char* name : kThreeStateStyles)
    {
        if (style == QLatin1String(name))
            return 3;
    }
    for (const char* prefix : kTwoStatePrefixes)
    {
        if (style.startsWith(QLatin1String(prefix)))
            return 2;
    }
    return 0;
}

cSwitchImages* cProjectSwitchImageFactory::CreateSwitchImages(int width, int height, QString style)
{
    const UBYTE states = GetDefaultNumberOfSwitchStates(style);
    if (states == 0)
        return nullptr;
    auto* images = new cSwitchImages(states);
    // A switch not laid out yet gets an empty set; it asks again at its real size.
    if (width < 1 || height < 1)
        return images;
    for (UBYTE state = 0; state < states; ++state)
    {
        const QPixmap normal = DrawNormal(width, height, style, state, states);
        images->SetPixmap(state, cSwitchImages::eNormal, normal);
    }
    cProjectUIUtility::CreateScaledSwitchPixmaps(*images, kPressedFactor);
    cProjectUIUtility::CreateTintedSwitchPixmaps(*images);
    return images;
}
