#include "KQXQtGUIComponents/ProjectGraphicsFactory.h"

#include "JXNet/Core/JXTypes.h"

#include <QColor>
#include <QCryptographicHash>

QPixmap cProjectGraphicsFactory::PlainPicture(QSize size, const QString& style)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    // A digest rather than qHash: the colour must not change with the process's hash seed.
    const QByteArray digest = QCryptographicHash::hash(style.toUtf8(), QCryptographicHash::Md5);
    QPixmap pixmap(size);
    pixmap.fill(QColor(static_cast<UBYTE>(digest[0]), static_cast<UBYTE>(digest[1]), static_cast<UBYTE>(digest[2])));
    return pixmap;
}

#define MM_PLAIN_MAKER(name)                                                                                           \
    QPixmap cProjectGraphicsFactory::name(QSize size, QString style)                                                  \
    {                                                                                                                  \
        return PlainPicture(size, style);                                                                              \
    }

MM_PLAIN_MAKER(GetMeterBackground)
MM_PLAIN_MAKER(GetStereoMeterBackground)
MM_PLAIN_MAKER(GetMeterGradient)
MM_PLAIN_MAKER(GetStereoMeterGradient)
MM_PLAIN_MAKER(GetMeterWithScale)
MM_PLAIN_MAKER(GetStereoMeterWithScale)
MM_PLAIN_MAKER(GetMeterScaleLabels)
MM_PLAIN_MAKER(GetSquareMeter)
MM_PLAIN_MAKER(GetValueBackground)
MM_PLAIN_MAKER(GetListSelection)
MM_PLAIN_MAKER(GetListSelectionHandle)
MM_PLAIN_MAKER(GetPanIndicator)
MM_PLAIN_MAKER(GetFaderKnob)
MM_PLAIN_MAKER(GetFaderSlot)
MM_PLAIN_MAKER(GetFaderBackground)
MM_PLAIN_MAKER(GetTabBackground)
MM_PLAIN_MAKER(GetTabPaneBackground)
MM_PLAIN_MAKER(GetTabBarBackground)
MM_PLAIN_MAKER(GetListboxBackground)
MM_PLAIN_MAKER(GetScrollBarGroove)
MM_PLAIN_MAKER(GetScrollBarHandle)
MM_PLAIN_MAKER(GetListboxItem)
MM_PLAIN_MAKER(GetListboxItemOverlay)
MM_PLAIN_MAKER(GetButtonPixmap)
MM_PLAIN_MAKER(GetPageControlBackground)
MM_PLAIN_MAKER(GetPageControlPip)
MM_PLAIN_MAKER(GetPanelBackground)
MM_PLAIN_MAKER(GetRotaryPixmap)
MM_PLAIN_MAKER(GetRotaryDial)
MM_PLAIN_MAKER(GetIconPixmap)
MM_PLAIN_MAKER(GetCellBackground)
MM_PLAIN_MAKER(GetCustomWidget)
MM_PLAIN_MAKER(GetUserControlMeter)

#undef MM_PLAIN_MAKER
