#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QObject>

class cUserControl;

// Shows and hides user controls for the value of another parameter, handed in by a visibility
// driver on the syscall thread. A control that goes out of sight also loses its external
// control, so a hardware encoder never stays on something the user cannot see.
class cUserControlVisibilityManagerInterface : public QObject
{
    Q_OBJECT
public:
    // externalControllerManager (not owned, may be null) receives the disconnect requests.
    cUserControlVisibilityManagerInterface(QObject* externalControllerManager, QObject* parent);

    // From the syscall thread.
    virtual void UpdateVisibility(UBYTE value) = 0;

    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool IsEnabled() const { return mEnabled; }

protected:
    // From any thread: the show, the hide and the disconnect request are all queued.
    void SetControlVisible(cUserControl* control, bool visible);

    // For derived managers that act only while enabled.
    bool mEnabled = false;
    QObject* mExternalControllerManager;
};
