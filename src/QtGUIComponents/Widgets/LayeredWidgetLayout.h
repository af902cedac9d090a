#pragma once

#include "QtGUIComponents/Widgets/LayeredWidgetDetail.h"

#include <QLayout>
#include <QList>
#include <QRect>

class QLayoutItem;
class QWidget;

// Stacks widgets in 18 numbered layers over its parent widget: a form on layer 0 and what
// floats above it (popups, keyboards, menus, help bubbles, drag images). A widget on a
// blocking entry sits on a translucent backdrop over the whole layout, which keeps the
// controls below from being touched and asks the widget to close when pressed. Each widget
// is placed once, at the rectangle it was added with; a resize of the parent moves nothing.
// GUI thread only.
class cLayeredWidgetLayout : public QLayout
{
    Q_OBJECT
public:
    cLayeredWidgetLayout(QRect rect, QWidget* parent);
    ~cLayeredWidgetLayout() override;

    void AddLayerWidget(const sLayeredWidgetDetail& detail);
    // Takes the widget off every layer that holds it; it is left hidden, a child of the parent.
    void RemoveWidget(QWidget* widget);
    // Replaces the widget on layer 0 (the form) by widget, over the whole layout.
    void SetMainWidget(QWidget* widget);

    // Widgets enter only through AddLayerWidget: an item handed here is deleted.
    void addItem(QLayoutItem* item) override;
    Qt::Orientations expandingDirections() const override;
    QSize minimumSize() const override;
    // Items in layer order, layer 0 first, each layer in the order of addition.
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;

private:
    void RestackLayers();
    // The layer and position in it of a layer-order index; false when there is none.
    bool Locate(int index, int& layer, int& position) const;

    QRect mRect;
    // Per layer, parallel: item n shows widget n, directly or through its backdrop.
    QList<QLayoutItem*> mItems[NUM_UI_LAYERS];
    QList<QWidget*> mWidgets[NUM_UI_LAYERS];
};
