#pragma once

#include "QtGUIComponents/Widgets/ControlData.h"
#include "QtGUIComponents/Widgets/HelpLinkedObject.h"
#include "QtGUIComponents/Widgets/LayeredWidgetDetail.h"
#include "QtGUIComponents/Widgets/ListSelectionWidgetParent.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <QList>

// The base of every touch-screen form: its local layer of overlays (popups, menus, blocking
// covers) above the form, and the show/hide protocol. Until forms have a holder, overlays go
// on the form's own layered layout when it has one, otherwise straight onto the form; the
// global layer is the same place. GUI thread only.
class cFormBase : public cSquishableWidget, public cHelpLinkedObject, public cListSelectionWidgetParent,
                  public cControlData
{
    Q_OBJECT
public:
    cFormBase(const cControlData& controlData, QWidget* parent);
    ~cFormBase() override;

    // A widget placed again is moved to its new place, never shown twice.
    void AddToLocalLayer(QWidget* widget, QRect rect, eUILayer layer, bool blocking) override;
    void RemoveFromLocalLayer(QWidget* widget) override;
    void AddToGlobalLayer(QWidget* widget, QRect rect, eUILayer layer, bool blocking) override;
    void RemoveFromGlobalLayer(QWidget* widget) override;
    int GetWidth() override;
    int GetHeight() override;

    virtual void AboutToShowForm();
    virtual void AboutToHideForm();
    bool IsShown() const { return mShown; }
    const QList<sLayeredWidgetDetail>& GetLocalLayer() const { return mLocalLayer; }

private:
    void Place(QList<sLayeredWidgetDetail>& layer, const sLayeredWidgetDetail& detail);
    void Unplace(QList<sLayeredWidgetDetail>& layer, QWidget* widget);

    bool mShown = false;
    bool mLocalOverlayPresent = false;
    QList<sLayeredWidgetDetail> mLocalLayer;
    QList<sLayeredWidgetDetail> mGlobalLayer;
};
