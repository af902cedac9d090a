#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/LEDWidget.h"
#include "QtGUIComponents/Widgets/TextLEDWidget.h"

namespace
{
// Sized first: the lamp is rendered at the size it has when its colour is set.
cLEDWidget* MakeLamp(QSize size, const QColor& colour, bool lit)
{
    cLEDWidget* led = new cLEDWidget(nullptr);
    led->setGeometry(QRect(QPoint(0, 0), size));
    led->SetColour(colour);
    led->SetLED(lit);
    return led;
}

// White 12 points on red.
cTextLEDWidget* MakeTextLamp(UBYTE value)
{
    cTextLEDWidget* led = new cTextLEDWidget(nullptr);
    led->resize(60, 20);
    led->SetTextStyle(*cFontManager::Instance()->GetTextStyle(7));
    led->SetText(QStringLiteral("CLIP"));
    led->SetBackground(QColor(200, 30, 30));
    led->SetLED(value);
    return led;
}

QImage Square(const QColor& colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}
} // namespace

cGalleryPage* MakeLEDGalleryPage()
{
    // The text lamps need the font table.
    PrepareListboxGallery();
    cGalleryPage* page = new cGalleryPage(QStringLiteral("LED"));
    page->AddState(QStringLiteral("Green, off"), MakeLamp(QSize(18, 18), QColor(0, 255, 0), false), QSize(18, 18));
    page->AddState(QStringLiteral("Green, on"), MakeLamp(QSize(18, 18), QColor(0, 255, 0), true), QSize(18, 18));
    page->AddState(QStringLiteral("Red, on, 30 x 18"), MakeLamp(QSize(30, 18), QColor(255, 0, 0), true), QSize(30, 18));
    page->AddState(QStringLiteral("Yellow, on, 40 x 40"), MakeLamp(QSize(40, 40), QColor(255, 220, 0), true),
                   QSize(40, 40));

    cLEDWidget* pair = new cLEDWidget(nullptr);
    const QImage images[2] = {Square(QColor(60, 60, 60)), Square(QColor(40, 110, 200))};
    pair->SetImage(images, true);
    // Inverted: a false lights it.
    pair->SetInvert(true);
    pair->SetLED(false);
    page->AddState(QStringLiteral("Image pair, inverted, given false"), pair, QSize(16, 16));
    page->AddState(QStringLiteral("Text, on"), MakeTextLamp(1), QSize(60, 20));
    page->AddState(QStringLiteral("Text, off"), MakeTextLamp(0), QSize(60, 20));
    return page;
}
