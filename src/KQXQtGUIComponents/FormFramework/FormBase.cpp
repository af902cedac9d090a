#include "KQXQtGUIComponents/FormFramework/FormBase.h"

#include "KQXQtGUIComponents/FormFramework/PopupMessage.h"
#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"

cFormBase::cFormBase(const cControlData& controlData, QWidget* parent)
    : cSquishableWidget(parent), cControlData(controlData)
{
    // Widgets below the form framework show message popups through this maker.
    cPopupMessageInterface::SetWarningMaker(&cPopupMessage::MakeWarning);
}

cFormBase::~cFormBase() = default;

void cFormBase::Place(QList<sLayeredWidgetDetail>& layer, const sLayeredWidgetDetail& detail)
{
    Unplace(layer, detail.mWidget);
    layer.append(detail);
    if (cLayeredWidgetLayout* layout = qobject_cast<cLayeredWidgetLayout*>(this->layout()))
    {
        layout->AddLayerWidget(detail);
        return;
    }
    detail.mWidget->setParent(this);
    detail.mWidget->setGeometry(detail.mRect);
    detail.mWidget->raise();
    detail.mWidget->show();
}

void cFormBase::Unplace(QList<sLayeredWidgetDetail>& layer, QWidget* widget)
{
    bool found = false;
    for (int i = layer.size() - 1; i >= 0; --i)
    {
        if (layer.at(i).mWidget == widget)
        {
            layer.removeAt(i);
            found = true;
        }
    }
    if (!found || widget == nullptr)
        return;
    if (cLayeredWidgetLayout* layout = qobject_cast<cLayeredWidgetLayout*>(this->layout()))
        layout->RemoveWidget(widget);
    widget->hide();
    widget->setParent(this);
}

void cFormBase::AddToLocalLayer(QWidget* widget, QRect rect, eUILayer layer, bool blocking)
{
    if (widget == nullptr)
        return;
    Place(mLocalLayer, {widget, rect, layer, blocking});
    mLocalOverlayPresent = true;
}

void cFormBase::RemoveFromLocalLayer(QWidget* widget)
{
    Unplace(mLocalLayer, widget);
    mLocalOverlayPresent = !mLocalLayer.isEmpty();
}

void cFormBase::AddToGlobalLayer(QWidget* widget, QRect rect, eUILayer layer, bool blocking)
{
    if (widget == nullptr)
        return;
    Place(mGlobalLayer, {widget, rect, layer, blocking});
}

void cFormBase::RemoveFromGlobalLayer(QWidget* widget)
{
    Unplace(mGlobalLayer, widget);
}

int cFormBase::GetWidth()
{
    return width();
}

int cFormBase::GetHeight()
{
    return height();
}

void cFormBase::AboutToShowForm()
{
    mShown = true;
}

void cFormBase::AboutToHideForm()
{
    CloseListSelectionPopups();
    mShown = false;
}
