#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"

namespace
{
const QSize kAreaSize(320, 220);

// A popup as the forms make them: it closes when its blocking backdrop is pressed.
class cGalleryPopup : public cColouredWidget
{
    Q_OBJECT
public:
    cGalleryPopup() : cColouredWidget(nullptr, QColor(235, 235, 235)) {}

public slots:
    void ExternalCloseRequest(const QPoint) { hide(); }
};

// A screen area with a white form on layer 0 and a grey panel on layer 2.
QWidget* MakeArea(cLayeredWidgetLayout*& layout)
{
    QWidget* area = new QWidget(nullptr);
    layout = new cLayeredWidgetLayout(QRect(QPoint(0, 0), kAreaSize), area);
    cColouredWidget* form = new cColouredWidget(nullptr, Qt::white);
    form->SetSquishName(QStringLiteral("Form"));
    layout->SetMainWidget(form);
    cColouredWidget* panel = new cColouredWidget(nullptr, QColor(90, 150, 90));
    panel->SetSquishName(QStringLiteral("Panel"));
    panel->SetCornerRadius(8, 8);
    layout->AddLayerWidget({panel, QRect(20, 20, 140, 90), UI_LAYER_2, false});
    return area;
}
} // namespace

cGalleryPage* MakeLayeredWidgetLayoutGalleryPage()
{
    cGalleryPage* page = new cGalleryPage(QStringLiteral("LayeredWidgetLayout"));
    cLayeredWidgetLayout* layout = nullptr;
    page->AddState(QStringLiteral("Form and panel on layer 2"), MakeArea(layout), kAreaSize);

    // The popup on a blocking layer dims and covers everything below it.
    QWidget* blocked = MakeArea(layout);
    cGalleryPopup* popup = new cGalleryPopup();
    popup->SetSquishName(QStringLiteral("Popup"));
    popup->SetCornerRadius(10, 10);
    popup->SetAlternateRadiusCorners(15);
    layout->AddLayerWidget({popup, QRect(110, 70, 160, 100), UI_LAYER_13, true});
    page->AddState(QStringLiteral("Blocking popup on layer 13"), blocked, kAreaSize);
    return page;
}

#include "LayeredWidgetLayoutGalleryPage.moc"
