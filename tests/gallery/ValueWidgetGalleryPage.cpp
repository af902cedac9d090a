#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/FontManager.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"

namespace
{
const QColor kText(240, 240, 240);

class cGainReading : public cValueInterpreterQObject
{
public:
    explicit cGainReading(QObject* parent) : cValueInterpreterQObject(parent) {}
    void UpdateText() override
    {
        emit ValueTextChanged(QStringLiteral("12.0"));
        emit UnitsTextChanged(QStringLiteral(" dB"));
    }
};

cValueWidget* MakeBar(float position, bool connected)
{
    sTextStyle style = *cFontManager::Instance()->GetTextStyle(7);
    style.mColour = &kText;
    cValueWidget* box = new cValueWidget(style, QSize(100, 40), 0, cValueWidgetBase::TYPE_BAR, nullptr);
    box->SetPositionNoSignal(position);
    box->ConnectValueInterpreter(new cGainReading(box));
    if (connected)
        box->DisplayAsConnectedToExternalControl();
    return box;
}
} // namespace

cGalleryPage* MakeValueWidgetGalleryPage()
{
    cFontManager::Init(1.0f);
    cGalleryPage* page = new cGalleryPage(QStringLiteral("ValueWidget"));
    page->AddState(QStringLiteral("Bar at 0.5"), MakeBar(0.5f, false), QSize(100, 40));
    page->AddState(QStringLiteral("Bar at 0.8, connected"), MakeBar(0.8f, true), QSize(100, 40));
    return page;
}
