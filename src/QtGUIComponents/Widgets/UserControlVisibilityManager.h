#pragma once

#include "QtGUIComponents/Widgets/UserControlVisibilityManagerInterface.h"

#include <atomic>

// Shows one user control while the value is non-zero and hides it otherwise.
class cUserControlVisibilityManager : public cUserControlVisibilityManagerInterface
{
    Q_OBJECT
public:
    explicit cUserControlVisibilityManager(QObject* parent);

    // Not owned. A control deleted before the manager is forgotten.
    void SetUserControl(cUserControl* control);
    // Syscall thread.
    void UpdateVisibility(UBYTE value) override;

private:
    // Cleared under the registry lock when the control goes, so a value arriving on the
    // syscall thread afterwards finds no control rather than a freed one.
    std::atomic<cUserControl*> mControl{nullptr};
    QMetaObject::Connection mDeletionConnection;
};
