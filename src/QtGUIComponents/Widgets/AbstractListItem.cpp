#include "QtGUIComponents/Widgets/AbstractListItem.h"

#include <QPainter>
#include <QRect>

cAbstractListItem::cAbstractListItem(QObject* parent) : QObject(parent), mNoBackground(false)
{
}

void cAbstractListItem::Paint(QPainter* painter, const QRect& rect)
{
    // Too long a text is clipped by the row, neither wrapped nor elided.
    painter->drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, GetDescription());
}

bool cAbstractListItem::Clicked(int x)
{
    Q_UNUSED(x);
    return false;
}
