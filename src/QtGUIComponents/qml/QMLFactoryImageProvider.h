#pragma once

#include <QPixmap>
#include <QQuickImageProvider>

// Gives QML the graphics factory's styled pictures: image://graphicsfactory/<id> is drawn by
// the factory operation that the id's first word names, at the size the item asks for. It
// holds no state and Qt calls it on its image-loading thread.
class cQMLFactoryImageProvider : public QQuickImageProvider
{
public:
    cQMLFactoryImageProvider();

    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;
};
