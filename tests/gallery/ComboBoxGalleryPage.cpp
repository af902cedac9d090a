#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/ComboBoxWidget.h"

namespace
{
cComboBoxWidget* MakeCombo(int index)
{
    cComboBoxWidget* combo = new cComboBoxWidget(nullptr);
    combo->addItems({QStringLiteral("44.1 kHz"), QStringLiteral("48 kHz"), QStringLiteral("96 kHz")});
    combo->setCurrentIndex(index);
    return combo;
}
} // namespace

cGalleryPage* MakeComboBoxGalleryPage()
{
    cGalleryPage* page = new cGalleryPage(QStringLiteral("ComboBox"));
    page->AddState(QStringLiteral("Closed"), MakeCombo(1), QSize(140, 30));
    cComboBoxWidget* disabled = MakeCombo(2);
    disabled->setEnabled(false);
    page->AddState(QStringLiteral("Disabled"), disabled, QSize(140, 30));
    return page;
}
