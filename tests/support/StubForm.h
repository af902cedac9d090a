#pragma once

#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"
#include "QtGUIComponents/Widgets/ListSelectionWidgetParent.h"

#include <QList>
#include <QWidget>

// A form as the list selection widgets see it: a widget of the given size whose local (and
// global) layer is a layered widget layout over it, with a plain page on layer 0 to put the
// controls on. It keeps what was placed on its layers.
class cStubForm : public QWidget, public cListSelectionWidgetParent
{
public:
    explicit cStubForm(QSize size = QSize(1024, 768)) : QWidget(nullptr)
    {
        setObjectName(QStringLiteral("StubForm"));
        resize(size);
        mLayout = new cLayeredWidgetLayout(QRect(QPoint(0, 0), size), this);
        mPage = new QWidget(nullptr);
        mPage->setObjectName(QStringLiteral("StubFormPage"));
        mLayout->SetMainWidget(mPage);
    }

    void AddToLocalLayer(QWidget* widget, QRect rect, eUILayer layer, bool blocking) override
    {
        mPlaced.append({widget, rect, layer, blocking});
        mLayout->AddLayerWidget({widget, rect, layer, blocking});
    }
    void RemoveFromLocalLayer(QWidget* widget) override
    {
        ++mRemovals;
        for (int i = mPlaced.size() - 1; i >= 0; --i)
            if (mPlaced.at(i).mWidget == widget)
                mPlaced.removeAt(i);
        mLayout->RemoveWidget(widget);
    }
    void AddToGlobalLayer(QWidget* widget, QRect rect, eUILayer layer, bool blocking) override
    {
        AddToLocalLayer(widget, rect, layer, blocking);
    }
    void RemoveFromGlobalLayer(QWidget* widget) override { RemoveFromLocalLayer(widget); }
    int GetWidth() override { return width(); }
    int GetHeight() override { return height(); }

    // The page on layer 0, where the controls go.
    QWidget* Page() const { return mPage; }
    cLayeredWidgetLayout* Layout() const { return mLayout; }
    // What is on the layers now, in the order it was placed.
    const QList<sLayeredWidgetDetail>& Placed() const { return mPlaced; }
    int Removals() const { return mRemovals; }

private:
    cLayeredWidgetLayout* mLayout;
    QWidget* mPage;
    QList<sLayeredWidgetDetail> mPlaced;
    int mRemovals = 0;
};
