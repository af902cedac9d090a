#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TwinTextWidget.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"

namespace
{
const QColor kText(20, 20, 20);

// Gives a gain reading once, as an interpreter does on connection.
class cGainReading : public cValueInterpreterQObject
{
public:
    explicit cGainReading(QObject* parent) : cValueInterpreterQObject(parent) {}
    void UpdateText() override
    {
        emit ValueTextChanged(QStringLiteral("-12.5"));
        emit UnitsTextChanged(QStringLiteral(" dB"));
    }
};

cTextDisplay* MakeDisplay(const QString& text, QSize size)
{
    sTextStyle style = *cFontManager::Instance()->GetTextStyle(7);
    style.mColour = &kText;
    cTextDisplay* display = new cTextDisplay(text, style, nullptr);
    display->resize(size);
    return display;
}
} // namespace

cGalleryPage* MakeTextDisplayGalleryPage()
{
    cFontManager::Init(1.0f);
    cGalleryPage* page = new cGalleryPage(QStringLiteral("TextDisplay"));
    page->AddState(QStringLiteral("Plain"), MakeDisplay(QStringLiteral("Input 1"), QSize(90, 24)), QSize(90, 24));

    cTextDisplay* active = MakeDisplay(QStringLiteral("Connected"), QSize(90, 24));
    active->SetActive(true);
    page->AddState(QStringLiteral("Active"), active, QSize(90, 24));

    cTextDisplay* boxed = MakeDisplay(QStringLiteral("Boxed"), QSize(90, 24));
    boxed->SetBorderColour(QColor(0, 120, 200));
    boxed->SetBackgroundColour(QColor(230, 240, 250));
    boxed->SetBorderWidth(2);
    boxed->SetCornerRadius(6);
    page->AddState(QStringLiteral("Border, background, radius 6"), boxed, QSize(90, 24));

    cTextDisplay* vertical = MakeDisplay(QStringLiteral("Vertical"), QSize(20, 100));
    vertical->SetOrientation(Qt::Vertical);
    page->AddState(QStringLiteral("Vertical, 20 x 100"), vertical, QSize(20, 100));

    sTextStyle value = *cFontManager::Instance()->GetTextStyle(7);
    value.mColour = &kText;
    sTextStyle units = *cFontManager::Instance()->GetTextStyle(3);
    units.mColour = &kText;
    cTwinTextWidget* twin = new cTwinTextWidget(value, units, nullptr);
    twin->ConnectValueInterpreter(new cGainReading(twin));
    page->AddState(QStringLiteral("Twin texts"), twin, QSize(120, 30));
    return page;
}
