#include "QtGUIComponents/qml/QMLFactoryImageProvider.h"

#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/Widgets/GraphicsFactory.h"

namespace
{
typedef QPixmap (cGraphicsFactory::*tMaker)(QSize, QString);

enum eMatch
{
    STARTS_WITH,
    CONTAINS,
};

enum eHandling
{
    AS_GIVEN,
    // Drawn at one fixed size, whatever the item asks for.
    FIXED_SLIDER_SIZE,
    // The factory's button grammar starts after "BUTTON_".
    WITHOUT_BUTTON_PREFIX,
    // Knob or background by a later word; anything else has no picture.
    FADER_PART,
};

struct sRoute
{
    eMatch mMatch;
    const char* mText;
    tMaker mMaker;
    eHandling mHandling;
};

// First match wins: the anywhere-rule for gain-reduction and tiny meters must come before the
// meter styles, and each longer prefix before the shorter one it begins with.
const sRoute kRoutes[] = {
    {STARTS_WITH, "ICON", &cGraphicsFactory::GetIconPixmap, AS_GIVEN},
    {STARTS_WITH, "CELL_STEREO", &cGraphicsFactory::GetCellBackground, AS_GIVEN},
    {STARTS_WITH, "CELL", &cGraphicsFactory::GetCellBackground, AS_GIVEN},
    {STARTS_WITH, "SLIDER", &cGraphicsFactory::GetScrollBarGroove, FIXED_SLIDER_SIZE},
    {CONTAINS, "GR_METER", &cGraphicsFactory::GetMeterGradient, AS_GIVEN},
    {CONTAINS, "TINY_METER", &cGraphicsFactory::GetMeterGradient, AS_GIVEN},
    {STARTS_WITH, "METER_STYLE_", &cGraphicsFactory::GetMeterWithScale, AS_GIVEN},
    {STARTS_WITH, "METER_STEREO_STYLE_", &cGraphicsFactory::GetStereoMeterWithScale, AS_GIVEN},
    {STARTS_WITH, "METER_SCALE", &cGraphicsFactory::GetMeterScaleLabels, AS_GIVEN},
    {STARTS_WITH, "BUTTON", &cGraphicsFactory::GetButtonPixmap, WITHOUT_BUTTON_PREFIX},
    {STARTS_WITH, "TAB", &cGraphicsFactory::GetTabBackground, AS_GIVEN},
    {STARTS_WITH, "ROTARY_DIAL", &cGraphicsFactory::GetRotaryDial, AS_GIVEN},
    {STARTS_WITH, "ROTARY", &cGraphicsFactory::GetRotaryPixmap, AS_GIVEN},
    {STARTS_WITH, "VALUE", &cGraphicsFactory::GetValueBackground, AS_GIVEN},
    {STARTS_WITH, "PANEL", &cGraphicsFactory::GetPanelBackground, AS_GIVEN},
    {STARTS_WITH, "PAN", &cGraphicsFactory::GetPanIndicator, AS_GIVEN},
    {STARTS_WITH, "LIST_SELECTION_HANDLE", &cGraphicsFactory::GetListSelectionHandle, AS_GIVEN},
    {STARTS_WITH, "LIST_SELECTION", &cGraphicsFactory::GetListSelection, AS_GIVEN},
    {STARTS_WITH, "LIST_ITEM", &cGraphicsFactory::GetListboxItem, AS_GIVEN},
    {STARTS_WITH, "LIST_BOX_BACKGROUND", &cGraphicsFactory::GetListboxBackground, AS_GIVEN},
    {STARTS_WITH, "FX_BUTTON_LOGO_OFF", &cGraphicsFactory::GetIconPixmap, AS_GIVEN},
    {STARTS_WITH, "COPY_INDICATOR_ICON", &cGraphicsFactory::GetIconPixmap, AS_GIVEN},
    {STARTS_WITH, "PASTE_INDICATOR_ICON", &cGraphicsFactory::GetIconPixmap, AS_GIVEN},
    {STARTS_WITH, "RESET_INDICATOR_ICON", &cGraphicsFactory::GetIconPixmap, AS_GIVEN},
    {STARTS_WITH, "WHITE_LOCK", &cGraphicsFactory::GetIconPixmap, AS_GIVEN},
    {STARTS_WITH, "LISTEN_INDICATOR_ICON", &cGraphicsFactory::GetIconPixmap, AS_GIVEN},
    {STARTS_WITH, "FADER_STYLE_", nullptr, FADER_PART},
    {STARTS_WITH, "EDITOR_ARROW", &cGraphicsFactory::GetCustomWidget, AS_GIVEN},
    {STARTS_WITH, "GLOW_EFFECT", &cGraphicsFactory::GetCustomWidget, AS_GIVEN},
    {STARTS_WITH, "LED", &cGraphicsFactory::GetCustomWidget, AS_GIVEN},
    {STARTS_WITH, "RADIO_BUTTON", &cGraphicsFactory::GetCustomWidget, AS_GIVEN},
    {STARTS_WITH, "PROGRESS_BAR", &cGraphicsFactory::GetCustomWidget, AS_GIVEN},
};

const QString kBitmapPrefix = QStringLiteral("BI_");
const QString kButtonPrefix = QStringLiteral("BUTTON_");
// Sliders are drawn at one size, whatever the item asks for.
const QSize kSliderSize(40, 20);
const QRgb kUnhandledColour = 0xFFFF00FF;

bool Matches(const sRoute& route, const QString& id)
{
    const QLatin1String text(route.mText);
    return route.mMatch == STARTS_WITH ? id.startsWith(text) : id.contains(text);
}
} // namespace

cQMLFactoryImageProvider::cQMLFactoryImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Pixmap, QQuickImageProvider::ForceAsynchronousImageLoading)
{
}

QPixmap cQMLFactoryImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    QString style = id;
    if (style.startsWith(kBitmapPrefix))
        style.remove(0, kBitmapPrefix.size());
    else if (requestedSize.width() < 1 || requestedSize.height() < 1)
        return QPixmap();

    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    for (const sRoute& route : kRoutes)
    {
        if (!Matches(route, style))
            continue;
        tMaker maker = route.mMaker;
        QSize drawSize = requestedSize;
        QString passed = style;
        switch (route.mHandling)
        {
        case AS_GIVEN:
            break;
        case FIXED_SLIDER_SIZE:
            drawSize = kSliderSize;
            break;
        case WITHOUT_BUTTON_PREFIX:
            passed = style.mid(kButtonPrefix.size());
            break;
        case FADER_PART:
            if (style.contains(QLatin1String("KNOB")))
                maker = &cGraphicsFactory::GetFaderKnob;
            else if (style.contains(QLatin1String("BACKGROUND")))
                maker = &cGraphicsFactory::GetFaderBackground;
            break;
        }

        const QPixmap pixmap = maker != nullptr ? (factory->*maker)(drawSize, passed) : QPixmap();
        if (size != nullptr)
            *size = pixmap.size();
        return pixmap;
    }

    if (factory->IsFirstReportOfStyle("cQMLFactoryImageProvider", style))
        LogError(JX_HERE, "Unhandled style in cQMLFactoryImageProvider: %s", style.toLocal8Bit().constData());
    if (size != nullptr)
        *size = requestedSize;
    QPixmap unhandled(requestedSize);
    unhandled.fill(QColor::fromRgba(kUnhandledColour));
    return unhandled;
}
