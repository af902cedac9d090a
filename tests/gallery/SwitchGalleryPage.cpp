#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"

namespace
{
// White 12 points.
constexpr int kLabelStyle = 7;

cSwitchWidget* MakeSwitch(UBYTE state)
{
    const sTextStyle& style = *cFontManager::Instance()->GetTextStyle(kLabelStyle);
    cSwitchWidget* button = new cSwitchWidget(nullptr);
    button->SetTextStyles(style, style, style);
    button->SetLabelText(QStringLiteral("Mute"));
    button->SetState(state);
    return button;
}
} // namespace

cGalleryPage* MakeSwitchGalleryPage()
{
    PrepareListboxGallery();
    cGalleryPage* page = new cGalleryPage(QStringLiteral("Switch"));
    const QSize size(100, 40);
    page->AddState(QStringLiteral("Off"), MakeSwitch(0), size);
    page->AddState(QStringLiteral("On"), MakeSwitch(1), size);
    cSwitchWidget* pressed = MakeSwitch(0);
    pressed->SetActOnPress(false);
    pressed->TouchBegin(QPoint(50, 20));
    page->AddState(QStringLiteral("Pressed, acting on release"), pressed, size);
    cSwitchWidget* disabled = MakeSwitch(1);
    disabled->setEnabled(false);
    page->AddState(QStringLiteral("Disabled, on"), disabled, size);
    return page;
}
