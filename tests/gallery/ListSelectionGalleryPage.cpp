#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/ControlContext.h"
#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/ListSelectionWidget.h"
#include "support/StubForm.h"

#include <QPalette>

namespace
{
const QSize kFormSize(480, 360);

// A white form with a drop-down list at its top.
cStubForm* MakeForm(cListSelectionWidget*& widget)
{
    cStubForm* form = new cStubForm(kFormSize);
    QPalette palette = form->Page()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    form->Page()->setPalette(palette);
    form->Page()->setAutoFillBackground(true);
    static sControlContext context;
    widget = new cListSelectionWidget(cControlData(&context), form->Page(), true);
    widget->SetSquishName(QStringLiteral("mInputChoice"));
    widget->setGeometry(20, 20, 200, 40);
    cFontManager* fonts = cFontManager::Instance();
    widget->SetupPopup(form, form, *fonts->GetTextStyle(7), *fonts->GetTextStyle(7), *fonts->GetTextStyle(22),
                       *fonts->GetTextStyle(33), *fonts->GetTextStyle(22));
    for (int i = 1; i <= 4; ++i)
        widget->AddItem(QStringLiteral("Input %1").arg(i), false);
    widget->SetCurrentIndex(1);
    return form;
}
} // namespace

// A drop-down list at scale 1, at rest and open.
cGalleryPage* MakeListSelectionGalleryPage()
{
    PrepareListboxGallery();
    cGalleryPage* page = new cGalleryPage(QStringLiteral("ListSelection"));
    cListSelectionWidget* widget = nullptr;
    page->AddState(QStringLiteral("Closed"), MakeForm(widget), kFormSize);
    cStubForm* open = MakeForm(widget);
    widget->OpenPopup();
    page->AddState(QStringLiteral("Open popup over its backdrop"), open, kFormSize);
    return page;
}
