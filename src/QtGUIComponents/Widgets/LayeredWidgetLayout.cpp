#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"

#include "JXNet/Core/LogFunctions.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"

#include <QMetaObject>
#include <QWidget>
#include <QWidgetItem>

namespace
{
constexpr int kBackdropAlpha = 170;
} // namespace

cLayeredWidgetLayout::cLayeredWidgetLayout(QRect rect, QWidget* parent) : QLayout(parent), mRect(rect)
{
    RegisterLayeredWidgetDetailMetaType();
    setSpacing(0);
    setContentsMargins(0, 0, 0, 0);
}

cLayeredWidgetLayout::~cLayeredWidgetLayout()
{
    // The items only: widgets and backdrops stay children of the parent widget.
    for (const QList<QLayoutItem*>& items : mItems)
        qDeleteAll(items);
}

void cLayeredWidgetLayout::AddLayerWidget(const sLayeredWidgetDetail& detail)
{
    QWidget* widget = detail.mWidget;
    if (widget == nullptr)
        return;
    const int layer = detail.mLayer;
    if (layer < 0 || layer >= NUM_UI_LAYERS)
    {
        LogError(JX_HERE, "Layer %d is outside the layers of the layout; \"%s\" is not shown", layer,
                 qPrintable(widget->objectName()));
        return;
    }
    QWidget* parent = parentWidget();
    if (detail.mBlocking)
    {
        cColouredWidget* backdrop = new cColouredWidget(parent, QColor(25, 25, 25, kBackdropAlpha));
        backdrop->SetSquishName(QStringLiteral("BlockingLayerWidget for ") + widget->objectName());
        backdrop->SetPressable(true);
        backdrop->setGeometry(mRect);
        widget->setParent(backdrop);
        mItems[layer].append(new QWidgetItem(backdrop));
        // The widget list keeps its place beside the item before anything looks at the lists.
        mWidgets[layer].append(widget);
        RestackLayers();
        // Each blocking widget decides what a press beside it does (popups close).
        static const QByteArray sSlot = QMetaObject::normalizedSignature("ExternalCloseRequest(const QPoint)");
        const bool connected = widget->metaObject()->indexOfSlot(sSlot.constData()) >= 0 &&
                               connect(backdrop, SIGNAL(Pressed(QPoint)), widget, SLOT(ExternalCloseRequest(const QPoint)));
        if (!connected)
            LogWarning(JX_HERE, "\"%s\" has no ExternalCloseRequest(QPoint) slot: presses on its blocking layer do nothing",
                       qPrintable(widget->objectName()));
        backdrop->SetAlpha(kBackdropAlpha);
        backdrop->show();
    }
    else
    {
        widget->setParent(parent);
        mItems[layer].append(new QWidgetItem(widget));
        mWidgets[layer].append(widget);
        RestackLayers();
    }
    widget->setGeometry(detail.mRect);
    widget->show();
}

void cLayeredWidgetLayout::RemoveWidget(QWidget* widget)
{
    if (widget == nullptr)
        return;
    for (int layer = 0; layer < NUM_UI_LAYERS; ++layer)
    {
        const int position = mWidgets[layer].indexOf(widget);
        if (position < 0)
            continue;
        mWidgets[layer].removeAt(position);
        QLayoutItem* item = mItems[layer].takeAt(position);
        QWidget* shown = item->widget();
        if (shown == widget)
        {
            widget->hide();
        }
        else
        {
            widget->setParent(parentWidget());
            if (shown != nullptr)
            {
                shown->hide();
                delete shown;
            }
        }
        delete item;
        RestackLayers();
    }
}

void cLayeredWidgetLayout::SetMainWidget(QWidget* widget)
{
    if (!mWidgets[UI_LAYER_0].isEmpty())
        RemoveWidget(mWidgets[UI_LAYER_0].first());
    sLayeredWidgetDetail detail;
    detail.mWidget = widget;
    detail.mRect = mRect;
    detail.mLayer = UI_LAYER_0;
    detail.mBlocking = false;
    AddLayerWidget(detail);
}

void cLayeredWidgetLayout::addItem(QLayoutItem* item)
{
    delete item;
}

Qt::Orientations cLayeredWidgetLayout::expandingDirections() const
{
    return Qt::Orientations();
}

QSize cLayeredWidgetLayout::minimumSize() const
{
    return mRect.size();
}

QLayoutItem* cLayeredWidgetLayout::itemAt(int index) const
{
    int layer = 0;
    int position = 0;
    if (!Locate(index, layer, position))
        return nullptr;
    return mItems[layer].at(position);
}

QLayoutItem* cLayeredWidgetLayout::takeAt(int index)
{
    int layer = 0;
    int position = 0;
    if (!Locate(index, layer, position))
        return nullptr;
    mWidgets[layer].removeAt(position);
    return mItems[layer].takeAt(position);
}

int cLayeredWidgetLayout::count() const
{
    int n = 0;
    for (const QList<QLayoutItem*>& items : mItems)
        n += items.size();
    return n;
}

QSize cLayeredWidgetLayout::sizeHint() const
{
    return minimumSize();
}

void cLayeredWidgetLayout::RestackLayers()
{
    QWidget* above = nullptr;
    for (int layer = NUM_UI_LAYERS - 1; layer >= 0; --layer)
    {
        for (int i = mItems[layer].size() - 1; i >= 0; --i)
        {
            QWidget* shown = mItems[layer].at(i)->widget();
            if (shown == nullptr)
                continue;
            if (above == nullptr)
                shown->raise();
            else
                shown->stackUnder(above);
            above = shown;
        }
    }
}

bool cLayeredWidgetLayout::Locate(int index, int& layer, int& position) const
{
    if (index < 0)
        return false;
    for (layer = 0; layer < NUM_UI_LAYERS; ++layer)
    {
        if (index < mItems[layer].size())
        {
            position = index;
            return true;
        }
        index -= mItems[layer].size();
    }
    return false;
}
