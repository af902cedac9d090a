#pragma once

#include "QtGUIComponents/qml/QQuickWidgetWithOwnContext.h"


class QDialog;

// The question asked before the first start: which rack and which surface the offline
// system models. The QML page does the work; this view only loads it and hands it the
// dialog that hosts it, which the page accepts once the choice is stored.
class cInitialSystemSetupDialog : public cQQuickWidgetWithOwnContext
{
    Q_OBJECT
public:
    explicit cInitialSystemSetupDialog(QDialog* parent);
    ~cInitialSystemSetupDialog() override;
};

// The frameless dialog that hosts the setup page, sized to the page; the caller owns it.
QDialog* CreateInitialSystemSetupDialog();
// Runs the setup modally; the dialog's result (0 rejected).
int RunInitialSystemSetupDialog();
