#pragma once

#include "QtGUIComponents/Widgets/UserControlVisibilityManagerInterface.h"

// Shows one user control while the value is non-zero and hides it otherwise.
class cUserControlVisibilityManager : public cUserControlVisibilityManagerInterface
{
    Q_OBJECT
public:
    explicit cUserControlVisibilityManager(QObject* parent);

    // Not owned.
    void SetUserControl(cUserControl* control) { mControl = control; }
    void UpdateVisibility(UBYTE value) override;

private:
    cUserControl* mControl = nullptr;
};
