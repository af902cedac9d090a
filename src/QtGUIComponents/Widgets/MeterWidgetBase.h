#pragma once

#include "QtGUIComponents/Widgets/MeterDriverBase.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"

// The base of the meter widgets: a squishable widget that a meter driver feeds through the
// meter interface. It announces its deletion first, so a driver can let go while the whole
// object is still there; receivers must accept more than one announcement.
class cMeterWidgetBase : public cSquishableWidget, public cMeterDriverBase
{
    Q_OBJECT
    Q_INTERFACES(cMeterDriverBase)
public:
    explicit cMeterWidgetBase(QWidget* parent);
    ~cMeterWidgetBase() override;

    void EmitAboutToBeDeleted();
    // The widget's test name becomes the net object's name; from any thread.
    void SetControlName(const char* name) override;
    // True once linked to a source; meters show an unlinked look until then.
    virtual void SetLinked(bool linked) = 0;
    virtual void SetMeterSuppression(bool suppress) = 0;

    bool IsSetUp() const { return mSetUp; }

signals:
    void AboutToBeDeleted();

protected:
    // Set by each meter at the end of its own set-up; a driver links only set-up meters.
    bool mSetUp = false;
};
