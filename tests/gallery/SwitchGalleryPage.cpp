#include "GalleryPage.h"

#include "KQXQtGUIComponents/ProjectSwitchImageFactory.h"
#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/RadioButtonContainer.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"

#include <QHBoxLayout>
#include <memory>
#include <vector>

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

// Drawn by the project's pictures, without touching the process-wide cache; the sets live as
// long as the gallery.
cSwitchWidget* MakeStyledSwitch(const char* style, UBYTE state, QSize size)
{
    static cProjectSwitchImageFactory sFactory;
    static std::vector<std::unique_ptr<cSwitchImages>> sImages;
    sImages.emplace_back(sFactory.CreateSwitchImages(size.width(), size.height(), QString::fromLatin1(style)));
    cSwitchWidget* button = MakeSwitch(0);
    button->SetSwitchImages(sImages.back().get());
    button->SetState(state);
    return button;
}

// Three buttons of which the container keeps one on.
QWidget* MakeRadioGroup(int selected)
{
    QWidget* group = new QWidget(nullptr);
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* container = new cRadioButtonContainer(group);
    for (const char* label : {"A", "B", "C"})
    {
        cSwitchWidget* button = MakeSwitch(0);
        button->SetLabelText(QString::fromLatin1(label));
        layout->addWidget(button);
        container->AddButton(button);
    }
    container->SetSelectedButtonIndex(static_cast<UBYTE>(selected));
    return group;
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
    page->AddState(QStringLiteral("GREEN_RECT_BUTTON, on"), MakeStyledSwitch("GREEN_RECT_BUTTON", 1, size), size);
    page->AddState(QStringLiteral("LATCHING_GREY_GREEN, off"), MakeStyledSwitch("LATCHING_GREY_GREEN", 0, size),
                   size);
    cSwitchWidget* styledDisabled = MakeStyledSwitch("RED_OVAL_BUTTON", 1, size);
    styledDisabled->setEnabled(false);
    page->AddState(QStringLiteral("RED_OVAL_BUTTON, disabled, on"), styledDisabled, size);
    page->AddState(QStringLiteral("LF_EQ_TYPE_SWITCH, state 2"), MakeStyledSwitch("LF_EQ_TYPE_SWITCH", 2, size), size);
    page->AddState(QStringLiteral("Radio buttons, second selected"), MakeRadioGroup(1), QSize(3 * 60 + 8, 30));
    return page;
}
