#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/ColouredWidget.h"

namespace
{
const QSize kPanelSize(120, 80);
const QColor kBlue(40, 110, 200);

cColouredWidget* MakePanel(const QColor& colour, int mask, int alternateRadius, int radius)
{
    cColouredWidget* panel = new cColouredWidget(nullptr, colour);
    panel->SetAlternateRadiusCorners(mask);
    panel->SetCornerRadius(alternateRadius, radius);
    return panel;
}
} // namespace

cGalleryPage* MakeColouredWidgetGalleryPage()
{
    cGalleryPage* page = new cGalleryPage(QStringLiteral("ColouredWidget"));
    page->AddState(QStringLiteral("Opaque"), MakePanel(kBlue, 0, 0, 0), kPanelSize);
    cColouredWidget* translucent = MakePanel(kBlue, 0, 0, 0);
    translucent->SetAlpha(170);
    page->AddState(QStringLiteral("Alpha 170"), translucent, kPanelSize);
    page->AddState(QStringLiteral("Mask 15, radius 10"), MakePanel(kBlue, 15, 10, 0), kPanelSize);
    page->AddState(QStringLiteral("Mask 3, radius 10 and 0"), MakePanel(kBlue, 3, 10, 0), kPanelSize);
    page->AddState(QStringLiteral("Mask 7, radius 6 and 2"), MakePanel(kBlue, 7, 6, 2), kPanelSize);
    page->AddState(QStringLiteral("Mask 0, radius 10 (square)"), MakePanel(kBlue, 0, 10, 0), kPanelSize);
    return page;
}
