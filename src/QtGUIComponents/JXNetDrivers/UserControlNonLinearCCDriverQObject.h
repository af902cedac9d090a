#pragma once

#include "QtGUIComponents/JXNetDrivers/JXCCValueInterpreterQObject.h"
#include "QtGUIComponents/JXNetDrivers/NonLinearContCntrDriver.h"

#include <atomic>

class cJXCCFormat;
class cUserControl;

// A user control that steps through a list of values: its position is the index spread over
// the travel, its text shows the value. A drag is snapped to an entry on the next tick.
class cUserControlNonLinearCCDriverQObject : public cJXCCValueInterpreterQObject, public cNonLinearContCntrDriver
{
    Q_OBJECT
public:
    // Format, table and manager (null when never offered to the encoder) are not owned.
    cUserControlNonLinearCCDriverQObject(const cJXCCFormat* format, cUserControl* control, const char* name,
                                         const cSortedUWORDTable* table, cExternalControllerManagerBase* manager);
    ~cUserControlNonLinearCCDriverQObject() override;

    virtual float GetPositionOfIndex(UWORD index) const;
    UWORD IndexChanged() override;
    void Poll() override;

public slots:
    // GUI thread: only marks the position for the next tick.
    void PositionChanged(float Position);

private:
    cUserControl* mControl;
    // Set on the GUI thread, taken on the syscall thread.
    std::atomic<bool> mPositionChangedByUser{false};
};
