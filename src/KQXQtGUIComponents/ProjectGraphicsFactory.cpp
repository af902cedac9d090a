#include "KQXQtGUIComponents/ProjectGraphicsFactory.h"

#include "JXNet/Core/JXTypes.h"
#include "KQXQtGUIComponents/GradientDescription.h"
#include "KQXQtGUIComponents/SharedHeaders/Colours.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QColor>
#include <QCryptographicHash>
#include <QPainter>
#include <QPainterPath>

QPixmap cProjectGraphicsFactory::CreateTransparentPixmap(QSize size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    QPixmap pixmap(size);
    pixmap.fill(COLOUR_0_0_0_0);
    return pixmap;
}

void cProjectGraphicsFactory::BeginPainting(QPainter& painter, QPixmap& pixmap)
{
    painter.begin(&pixmap);
    cDrawingUtility::SetRenderHints(&painter);
}

QPixmap cProjectGraphicsFactory::GetMeterBackground(QSize size, QString style)
{
    QPixmap pixmap = CreateTransparentPixmap(size);
    if (pixmap.isNull())
        return pixmap;
    const double radius = 2.0 * GetScreenScalingFactor();
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, size.width(), size.height()), radius, radius, Qt::AbsoluteSize);
    QPainter painter;
    BeginPainting(painter, pixmap);
    if (style.contains(QLatin1String("HISTOGRAM")))
        painter.fillPath(path, CreateGradientBrush(GetSilverGradient(), QSizeF(size)));
    else
        painter.fillPath(path, COLOUR_167_169_172);
    painter.end();
    return pixmap;
}

QPixmap cProjectGraphicsFactory::GetStereoMeterBackground(QSize size, QString style)
{
    // One column wider than asked, so that shifting it cuts off the rounded inner edge.
    const int width = size.width() + 1;
    const QPixmap mono = GetMeterBackground(QSize(width, size.height()), style);
    QPixmap pixmap = CreateTransparentPixmap(size);
    if (pixmap.isNull())
        return pixmap;
    const int x = style.contains(QLatin1String(" RIGHT ")) ? -1 : 0;
    QPainter painter(&pixmap);
    painter.drawPixmap(QRect(x, 0, width, size.height()), mono);
    painter.end();
    return pixmap;
}

QPixmap cProjectGraphicsFactory::GetTabBarBackground(QSize size, QString)
{
    return CreateTransparentPixmap(size);
}

QPixmap cProjectGraphicsFactory::GetPageControlBackground(QSize size, QString)
{
    return CreateTransparentPixmap(size);
}

QPixmap cProjectGraphicsFactory::CreateProgressBarBackground(QSize size)
{
    QPixmap pixmap = CreateTransparentPixmap(size);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter;
    BeginPainting(painter, pixmap);
    painter.fillRect(pixmap.rect(), COLOUR_29_29_29);
    painter.end();
    return pixmap;
}

QPixmap cProjectGraphicsFactory::CreateProgressBarEnd(QSize size)
{
    return CreateTransparentPixmap(QSize(size.height(), size.height()));
}

QPixmap cProjectGraphicsFactory::CreateProgressBarPixmap(QSize size)
{
    QPixmap pixmap = CreateTransparentPixmap(size);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter;
    BeginPainting(painter, pixmap);
    painter.fillRect(pixmap.rect().adjusted(2, 2, -2, -2), COLOUR_209_211_212);
    painter.end();
    return pixmap;
}

QPixmap cProjectGraphicsFactory::CreateScaleBadge(QSize size, QString style)
{
    QPixmap pixmap = CreateTransparentPixmap(size);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter;
    BeginPainting(painter, pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(COLOUR_0_0_0_100);
    painter.drawEllipse(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(COLOUR_255_255_255_120);
    painter.setFont(cFontManager::Instance()->GetScaledFont(1)->mFont);
    painter.drawText(QRect(0, 0, size.width(), size.height()), Qt::AlignCenter, style);
    painter.end();
    return pixmap;
}

QPixmap cProjectGraphicsFactory::GetCustomWidget(QSize size, QString style)
{
    // Longer names first: each of these begins with "PROGRESS_BAR".
    if (style.contains(QLatin1String("PROGRESS_BAR_BACKGROUND")))
        return CreateProgressBarBackground(size);
    if (style.contains(QLatin1String("PROGRESS_BAR_END")))
        return CreateProgressBarEnd(size);
    if (style.contains(QLatin1String("PROGRESS_BAR")))
        return CreateProgressBarPixmap(size);
    return Picture("GetCustomWidget", size, style);
}

QPixmap cProjectGraphicsFactory::PlainPicture(QSize size, const QString& style)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    // A digest rather than qHash: the colour must not change with the process's hash seed.
    const QByteArray digest = QCryptographicHash::hash(style.toUtf8(), QCryptographicHash::Md5);
    QPixmap pixmap(size);
    pixmap.fill(QColor(static_cast<UBYTE>(digest[0]), static_cast<UBYTE>(digest[1]), static_cast<UBYTE>(digest[2])));
    return pixmap;
}

QPixmap cProjectGraphicsFactory::Picture(const char* maker, QSize size, const QString& style)
{
    const QLatin1String name(maker);
    const bool meterBar =
        name == QLatin1String("GetMeterGradient") || name == QLatin1String("GetStereoMeterGradient") ||
        name == QLatin1String("GetMeterWithScale") || name == QLatin1String("GetStereoMeterWithScale");
    if (!meterBar)
        return PlainPicture(size, style);
    if (size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    // Meters must tell lit from dark at a glance: plain bars in the meter's colour, dim where dark.
    QColor colour;
    if (style.contains(QLatin1String("GREY")))
        colour = QColor(150, 150, 150);
    else if (style.contains(QLatin1String("PEAK_BAND")))
        colour = QColor(40, 120, 240);
    else if (style.contains(QLatin1String("RED")))
        colour = QColor(230, 40, 40);
    else if (style.contains(QLatin1String("ORANGE")) || style.contains(QLatin1String("GR_METER")))
        colour = QColor(240, 150, 30);
    else
        colour = QColor(40, 210, 70);
    if (style.contains(QLatin1String("INACTIVE")))
        colour = colour.darker(400);
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

// The makers not drawn yet.
#define MM_PLAIN_MAKER(name)                                                                                           \
    QPixmap cProjectGraphicsFactory::name(QSize size, QString style)                                                  \
    {                                                                                                                  \
        return Picture(#name, size, style);                                                                            \
    }

MM_PLAIN_MAKER(GetMeterGradient)
MM_PLAIN_MAKER(GetStereoMeterGradient)
MM_PLAIN_MAKER(GetMeterWithScale)
MM_PLAIN_MAKER(GetStereoMeterWithScale)
MM_PLAIN_MAKER(GetMeterScaleLabels)
MM_PLAIN_MAKER(GetSquareMeter)
MM_PLAIN_MAKER(GetValueBackground)
MM_PLAIN_MAKER(GetListSelection)
MM_PLAIN_MAKER(GetListSelectionHandle)
MM_PLAIN_MAKER(GetPanIndicator)
MM_PLAIN_MAKER(GetFaderKnob)
MM_PLAIN_MAKER(GetFaderSlot)
MM_PLAIN_MAKER(GetFaderBackground)
MM_PLAIN_MAKER(GetTabBackground)
MM_PLAIN_MAKER(GetTabPaneBackground)
MM_PLAIN_MAKER(GetListboxBackground)
MM_PLAIN_MAKER(GetScrollBarGroove)
MM_PLAIN_MAKER(GetScrollBarHandle)
MM_PLAIN_MAKER(GetListboxItem)
MM_PLAIN_MAKER(GetListboxItemOverlay)
MM_PLAIN_MAKER(GetButtonPixmap)
MM_PLAIN_MAKER(GetPageControlPip)
MM_PLAIN_MAKER(GetPanelBackground)
MM_PLAIN_MAKER(GetRotaryPixmap)
MM_PLAIN_MAKER(GetRotaryDial)
MM_PLAIN_MAKER(GetIconPixmap)
MM_PLAIN_MAKER(GetCellBackground)
MM_PLAIN_MAKER(GetUserControlMeter)

#undef MM_PLAIN_MAKER
