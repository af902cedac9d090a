#include "QtGUIComponents/Widgets/SwitchImages.h"

#include "JXNet/Core/LogFunctions.h"

#include <QPainter>
#include <QWidget>

cSwitchImages::cSwitchImages(UBYTE numberOfStates) : mNumberOfStates(numberOfStates), mPixmaps(numberOfStates)
{
}

bool cSwitchImages::IsInside(UBYTE state, int displayState) const
{
    return state < mNumberOfStates && displayState >= eNormal && displayState <= eDisabled;
}

void cSwitchImages::SetPixmap(UBYTE state, eDisplayState displayState, QPixmap pixmap)
{
    // A bad slot would write past the arrays.
    if (!IsInside(state, displayState))
    {
        LogError(JX_HERE, "cSwitchImages::SetPixmap: mNumberOfStates: %d,  StateIndex: %d,  DisplayState: %d",
                 mNumberOfStates, state, static_cast<int>(displayState));
        return;
    }
    QPixmap& slot = mPixmaps[state][displayState];
    if (!slot.isNull())
        LogError(JX_HERE, "cSwitchImages::SetPixmap() where a Pixmap already exists! Are you sure you meant to do "
                          "this?");
    slot = pixmap;
}

void cSwitchImages::SetPixmapFromPath(UBYTE state, eDisplayState displayState, const char* path)
{
    SetPixmap(state, displayState, QPixmap(QString::fromLatin1(path != nullptr ? path : "")));
}

QPixmap cSwitchImages::Get(UBYTE state, eDisplayState displayState) const
{
    return IsInside(state, displayState) ? mPixmaps[state][displayState] : QPixmap();
}

void cSwitchImages::Paint(QWidget* widget, UBYTE state, eDisplayState displayState, int top, int right, int bottom,
                          int left) const
{
    if (!IsInside(state, displayState) || widget == nullptr)
    {
        LogError(JX_HERE, "cSwitchImages::Paint: mNumberOfStates: %d,  StateIndex: %d,  DisplayState: %d,  %s",
                 mNumberOfStates, state, static_cast<int>(displayState),
                 widget != nullptr ? qPrintable(widget->objectName()) : "NULL");
        return;
    }
    QPainter painter(widget);
    // High-quality antialiasing is plain antialiasing in this Qt.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QPixmap& pixmap = mPixmaps[state][displayState];
    if (pixmap.isNull())
        return;
    painter.drawPixmap(QRect(left, top, widget->width() - left - right, widget->height() - top - bottom), pixmap);
}
