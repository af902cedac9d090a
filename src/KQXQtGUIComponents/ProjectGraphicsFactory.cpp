#include "KQXQtGUIComponents/ProjectGraphicsFactory.h"

#include "JXNet/Core/JXTypes.h"

#include <QColor>
#include <QCryptographicHash>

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
    const bool meterBackground =
        name == QLatin1String("GetMeterBackground") || name == QLatin1String("GetStereoMeterBackground");
    if (!meterBar && !meterBackground)
        return PlainPicture(size, style);
    if (size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    // Meters must tell lit from dark at a glance: plain bars in the meter's colour, dim where dark.
    QColor colour(24, 24, 24);
    if (meterBar)
    {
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
    }
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

#define MM_PLAIN_MAKER(name)                                                                                           \
    QPixmap cProjectGraphicsFactory::name(QSize size, QString style)                                                  \
    {                                                                                                                  \
        return Picture(#name, size, style);                                                                            \
    }

MM_GRAPHICS_FACTORY_MAKERS(MM_PLAIN_MAKER)

#undef MM_PLAIN_MAKER
