#include "GalleryPage.h"
#include "KnobPictures.h"

#include "QtGUIComponents/Widgets/RotaryImages.h"
#include "QtGUIComponents/Widgets/RotaryValueWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidgetWithMask.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QPainter>

namespace
{
using namespace KnobPictures;

// A translucent white mark hanging from the centre of a 60 x 60 square (rest angle 0).
QImage Pointer()
{
    QImage image = Blank(kKnobSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawRoundedRect(QRectF(27, 36, 6, 20), 3, 3);
    return image;
}

sRotaryImages& GalleryImages()
{
    // Widgets keep the set's address: it lives as long as the gallery.
    static sRotaryImages images(Knob(false), Knob(true), DisabledOverlay(), Pointer(), 135, 0, 0, 0, 2);
    return images;
}

const QColor kTextColour(235, 235, 235);
} // namespace

// The rotary drawn and from images, with arcs, a marker, connected and disabled, and the
// masked and value rotaries.
cGalleryPage* MakeRotaryGalleryPage()
{
    cGalleryPage* page = new cGalleryPage(QStringLiteral("Rotary"));
    cRotaryWidget* drawn = new cRotaryWidget(0, nullptr);
    drawn->SetPositionNoSignal(0.3f);
    page->AddState(QStringLiteral("Drawn 0.3"), drawn, kKnobSize);
    cRotaryWidget* arc = new cRotaryWidget(0, nullptr);
    arc->SetArcMode(1);
    arc->SetColour(QColor(0, 174, 239));
    arc->SetPositionNoSignal(0.7f);
    page->AddState(QStringLiteral("Arc from start"), arc, kKnobSize);
    cRotaryWidget* centred = new cRotaryWidget(0, nullptr);
    centred->SetArcMode(2);
    centred->SetColour(QColor(0, 174, 239));
    centred->SetPositionNoSignal(0.25f);
    page->AddState(QStringLiteral("Centred arc"), centred, kKnobSize);
    cRotaryWidget* marker = new cRotaryWidget(0, nullptr);
    marker->SetBackgroundColour(QColor(30, 30, 34));
    marker->resize(kKnobSize);
    marker->SetMarkerPosition(0.8f);
    marker->SetMarkerColour(QColor(255, 200, 0));
    page->AddState(QStringLiteral("Marker, background"), marker, kKnobSize);
    cRotaryWidget* connected = new cRotaryWidget(1, nullptr);
    connected->ConnectedToExternalControl();
    connected->SetPositionNoSignal(0.5f);
    page->AddState(QStringLiteral("Drawn connected"), connected, kKnobSize);
    cRotaryWidget* image = new cRotaryWidget(0, nullptr);
    image->SetRotaryImageData(GalleryImages(), true);
    image->SetPositionNoSignal(0.6f);
    page->AddState(QStringLiteral("Images 0.6"), image, kKnobSize);
    cRotaryWidget* disabled = new cRotaryWidget(0, nullptr);
    disabled->SetRotaryImageData(GalleryImages(), true);
    disabled->setEnabled(false);
    page->AddState(QStringLiteral("Images disabled"), disabled, kKnobSize);
    cRotaryWidgetWithMask* masked = new cRotaryWidgetWithMask(0, nullptr);
    masked->SetRotaryImageData(GalleryImages(), true);
    masked->SetPositionNoSignal(0.4f);
    page->AddState(QStringLiteral("Masked 0.4"), masked, kKnobSize);
    cRotaryValueWidget* value = new cRotaryValueWidget(sTextStyle{nullptr, &kTextColour}, 0, nullptr);
    value->SetPositionNoSignal(0.5f);
    value->GetTextDisplay()->SetText(QStringLiteral("-6.0"));
    value->GetUnitsTextDisplay()->SetText(QStringLiteral("dB"));
    page->AddState(QStringLiteral("Value"), value, kKnobSize);
    return page;
}
