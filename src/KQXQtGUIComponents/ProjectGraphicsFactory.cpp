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

#define MM_PLAIN_MAKER(name)                                                                                           \
    QPixmap cProjectGraphicsFactory::name(QSize size, QString style)                                                  \
    {                                                                                                                  \
        return PlainPicture(size, style);                                                                              \
    }

MM_GRAPHICS_FACTORY_MAKERS(MM_PLAIN_MAKER)

#undef MM_PLAIN_MAKER
