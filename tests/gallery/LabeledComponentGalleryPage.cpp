#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/LabeledComponent.h"

namespace
{
// Black, 12 points.
constexpr int kCaptionStyle = 33;

cLabeledComponent* MakePair(const QString& caption, int spacing, int position)
{
    QWidget* control = new cColouredWidget(nullptr, QColor(40, 110, 200));
    control->setFixedSize(50, 50);
    cLabeledComponent* pair = new cLabeledComponent(nullptr);
    pair->Init(caption, *cFontManager::Instance()->GetTextStyle(kCaptionStyle), control, spacing, position);
    return pair;
}
} // namespace

cGalleryPage* MakeLabeledComponentGalleryPage()
{
    PrepareListboxGallery();
    cGalleryPage* page = new cGalleryPage(QStringLiteral("LabeledComponent"));
    page->AddState(QStringLiteral("Caption above, spacing 2"), MakePair(QStringLiteral("Gain"), 2, 0), QSize(100, 100));
    page->AddState(QStringLiteral("Caption below, spacing 20"), MakePair(QStringLiteral("Pan"), 20, 1),
                   QSize(100, 100));
    page->AddState(QStringLiteral("Two-line caption"), MakePair(QStringLiteral("Input\nGain"), 2, 0), QSize(100, 100));
    return page;
}
