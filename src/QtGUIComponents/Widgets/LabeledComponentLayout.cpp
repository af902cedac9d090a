#include "QtGUIComponents/Widgets/LabeledComponentLayout.h"

#include <QWidget>
#include <QtGlobal>
#include <utility>

namespace
{
// A negative side counts as -1, a missing item as -1 x -1.
QSize Sanitised(QSize size)
{
    return QSize(qMax(size.width(), -1), qMax(size.height(), -1));
}
} // namespace

cLabeledComponentLayout::cLabeledComponentLayout(int spacing, int labelPosition, QWidget* parent)
    : QLayout(parent), mLabelPosition(labelPosition)
{
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

cLabeledComponentLayout::~cLabeledComponentLayout()
{
    delete mLabelItem;
    delete mComponentItem;
}

void cLabeledComponentLayout::SetLabel(QWidget* label)
{
    delete mLabelItem;
    mLabelItem = nullptr;
    if (label == nullptr)
        return;
    addChildWidget(label);
    mLabelItem = new QWidgetItem(label);
    ForgetWhenDestroyed(label);
    invalidate();
}

void cLabeledComponentLayout::SetComponent(QWidget* component)
{
    if (component == nullptr)
        return;
    addChildWidget(component);
    addItem(new QWidgetItem(component));
    ForgetWhenDestroyed(component);
}

void cLabeledComponentLayout::ForgetWhenDestroyed(QWidget* widget)
{
    // Qt's own clean-up walks the items only up to the first empty index, so a component
    // left alone after its label went would keep an item for a deleted widget.
    connect(widget, &QObject::destroyed, this, [this](QObject* gone) {
        for (QLayoutItem** item : {&mLabelItem, &mComponentItem})
        {
            if (*item != nullptr && (*item)->widget() == gone)
            {
                delete *item;
                *item = nullptr;
                invalidate();
            }
        }
    });
}

void cLabeledComponentLayout::addItem(QLayoutItem* item)
{
    delete mComponentItem;
    mComponentItem = item;
    invalidate();
}

Qt::Orientations cLabeledComponentLayout::expandingDirections() const
{
    return {};
}

QSize cLabeledComponentLayout::minimumSize() const
{
    const QSize component = mComponentItem != nullptr ? Sanitised(mComponentItem->sizeHint()) : QSize(-1, -1);
    const QSize label = mLabelItem != nullptr ? Sanitised(mLabelItem->minimumSize()) : QSize(-1, -1);
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const int width = qMax(component.width(), label.width()) + left + right;
    int height = component.height() + top + bottom;
    if (mLabelItem != nullptr)
        height += label.height() + spacing();
    return QSize(width, height);
}

QSize cLabeledComponentLayout::sizeHint() const
{
    return minimumSize();
}

void cLabeledComponentLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const int x0 = rect.x() + left;
    const int y0 = rect.y() + top;
    const int availW = rect.width() - left - right;
    const int availH = rect.height() - top - bottom;

    QSize label(-1, -1);
    if (mLabelItem != nullptr)
    {
        label = Sanitised(mLabelItem->minimumSize());
        const int dx = label.width() < availW ? (availW - label.width()) / 2 : 0;
        const int dy = mLabelPosition == 1 ? availH - label.height() : 0;
        mLabelItem->setGeometry(QRect(x0 + dx, y0 + dy, label.width(), label.height()));
    }
    if (mComponentItem == nullptr)
        return;
    const int used = mLabelItem != nullptr ? label.height() + spacing() : 0;
    const int dy = mLabelPosition == 0 ? used : 0;
    QSize component = Sanitised(mComponentItem->sizeHint());
    const Qt::Orientations expanding = mComponentItem->expandingDirections();
    if (expanding & Qt::Horizontal)
        component.setWidth(qMax(component.width(), availW));
    if (expanding & Qt::Vertical)
        component.setHeight(qMax(component.height(), availH - used));
    const int dx = component.width() < availW ? (availW - component.width()) / 2 : 0;
    mComponentItem->setGeometry(QRect(x0 + dx, y0 + dy, component.width(), component.height()));
}

QLayoutItem* cLabeledComponentLayout::itemAt(int index) const
{
    if (index == 0)
        return mLabelItem;
    if (index == 1)
        return mComponentItem;
    return nullptr;
}

QLayoutItem* cLabeledComponentLayout::takeAt(int index)
{
    QLayoutItem* item = nullptr;
    if (index == 0)
        std::swap(item, mLabelItem);
    else if (index == 1)
        std::swap(item, mComponentItem);
    if (item != nullptr)
        invalidate();
    return item;
}

int cLabeledComponentLayout::count() const
{
    return (mLabelItem != nullptr ? 1 : 0) + (mComponentItem != nullptr ? 1 : 0);
}
