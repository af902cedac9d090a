#include "GalleryPage.h"
#include "KnobPictures.h"

#include "QtGUIComponents/Widgets/InfiniteRotaryWidget.h"
#include "QtGUIComponents/Widgets/RotaryImages.h"

#include <QPainter>

namespace
{
using namespace KnobPictures;

// A white mark at the top of a 40 x 40 square, drawn pointing up (rest angle 45: no turn).
QImage Pointer()
{
    QImage image = Blank(QSize(40, 40));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(17, 2, 6, 14), 3, 3);
    return image;
}

sRotaryImages* GalleryRotaryImages()
{
    // Widgets keep the set's address: it lives as long as the gallery.
    static sRotaryImages images(Knob(false), Knob(true), DisabledOverlay(), Pointer(), 0, 45, 10, 10, 2);
    return &images;
}
} // namespace

// The endless rotary at a few angles, connected to an external control and disabled.
cGalleryPage* MakeInfiniteRotaryGalleryPage()
{
    cGalleryPage* page = new cGalleryPage(QStringLiteral("InfiniteRotary"));
    page->AddState(QStringLiteral("Angle 0"), new cInfiniteRotaryWidget(GalleryRotaryImages(), 1, true, nullptr),
                   kKnobSize);
    cInfiniteRotaryWidget* turned = new cInfiniteRotaryWidget(GalleryRotaryImages(), 1, true, nullptr);
    turned->Turn(45);
    page->AddState(QStringLiteral("45 steps: 90 degrees"), turned, kKnobSize);
    cInfiniteRotaryWidget* back = new cInfiniteRotaryWidget(GalleryRotaryImages(), 1, true, nullptr);
    back->Turn(-20);
    page->AddState(QStringLiteral("-20 steps: 320 degrees"), back, kKnobSize);
    cInfiniteRotaryWidget* connected = new cInfiniteRotaryWidget(GalleryRotaryImages(), 1, true, nullptr);
    connected->Turn(30);
    connected->ConnectedToExternalControl();
    page->AddState(QStringLiteral("Connected"), connected, kKnobSize);
    cInfiniteRotaryWidget* disabled = new cInfiniteRotaryWidget(GalleryRotaryImages(), 1, true, nullptr);
    disabled->setEnabled(false);
    page->AddState(QStringLiteral("Disabled"), disabled, kKnobSize);
    return page;
}
