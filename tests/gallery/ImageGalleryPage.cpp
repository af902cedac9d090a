#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/ImageWidget.h"

#include <QLinearGradient>
#include <QPainter>

namespace
{
// A 40 x 20 picture: blue to orange, with a white frame, so scaling and placing show.
QPixmap Picture()
{
    QPixmap pixmap(40, 20);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, 40, 0);
    gradient.setColorAt(0.0, QColor(40, 110, 200));
    gradient.setColorAt(1.0, QColor(235, 150, 40));
    painter.fillRect(pixmap.rect(), gradient);
    painter.setPen(Qt::white);
    painter.drawRect(0, 0, 39, 19);
    return pixmap;
}

cImageWidget* MakeImage(int mode)
{
    cImageWidget* image = new cImageWidget(nullptr);
    image->SetPixmap(Picture(), mode);
    return image;
}
} // namespace

cGalleryPage* MakeImageGalleryPage()
{
    PrepareListboxGallery();
    cGalleryPage* page = new cGalleryPage(QStringLiteral("Image"));
    page->AddState(QStringLiteral("Mode 0, sized to the picture"), MakeImage(0), QSize(40, 20));
    page->AddState(QStringLiteral("Mode 1, scaled into 80 x 80"), MakeImage(1), QSize(80, 80));
    page->AddState(QStringLiteral("Mode 2, unscaled in 80 x 80"), MakeImage(2), QSize(80, 80));
    cImageWidget* styled = new cImageWidget(nullptr);
    styled->SetStyle(QStringLiteral("LOGO"), 2);
    page->AddState(QStringLiteral("Styled icon at 60 x 30"), styled, QSize(60, 30));
    return page;
}
