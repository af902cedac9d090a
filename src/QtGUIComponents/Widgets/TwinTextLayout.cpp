#include "QtGUIComponents/Widgets/TwinTextLayout.h"

#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QWidget>
#include <QWidgetItem>

#include <algorithm>

cTwinTextLayout::cTwinTextLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

cTwinTextLayout::~cTwinTextLayout()
{
    delete mValueItem;
    delete mUnitsItem;
}

void cTwinTextLayout::SetDisplays(QWidget* value, QWidget* units, cUIUtility::eAlignment alignment)
{
    delete mValueItem;
    delete mUnitsItem;
    mValueItem = nullptr;
    mUnitsItem = nullptr;
    mValueWidget = value;
    mUnitsWidget = units;
    mAlignment = alignment;
    if (value != nullptr)
        mValueItem = new QWidgetItem(value);
    if (units != nullptr)
        mUnitsItem = new QWidgetItem(units);
    invalidate();
}

void cTwinTextLayout::addItem(QLayoutItem*)
{
    // The pair is given by SetDisplays alone.
}

int cTwinTextLayout::count() const
{
    return (mValueItem != nullptr ? 1 : 0) + (mUnitsItem != nullptr ? 1 : 0);
}

QLayoutItem* cTwinTextLayout::itemAt(int index) const
{
    if (index == 0)
        return mValueItem;
    if (index == 1)
        return mUnitsItem;
    return nullptr;
}

QLayoutItem* cTwinTextLayout::takeAt(int index)
{
    QWidgetItem* item = nullptr;
    if (index == 0)
        std::swap(item, mValueItem);
    else if (index == 1)
        std::swap(item, mUnitsItem);
    return item;
}

Qt::Orientations cTwinTextLayout::expandingDirections() const
{
    return Qt::Orientations();
}

QSize cTwinTextLayout::minimumSize() const
{
    int width = -1;
    int height = -1;
    if (mValueItem != nullptr)
    {
        const QSize size = mValueItem->minimumSize();
        width = std::max(size.width(), -1);
        height = std::max(size.height(), -1);
    }
    if (mUnitsItem != nullptr)
    {
        const QSize size = mUnitsItem->minimumSize();
        height = std::max(height, size.height());
        width += size.width();
    }
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

QSize cTwinTextLayout::sizeHint() const
{
    return minimumSize();
}

void cTwinTextLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    cUIUtility::LayoutTwinTextDisplays(rect, qobject_cast<cTextDisplay*>(mValueWidget),
                                       qobject_cast<cTextDisplay*>(mUnitsWidget), mAlignment);
}

void cTwinTextLayout::FontSizeAdjusterChanged()
{
    setGeometry(geometry());
}
