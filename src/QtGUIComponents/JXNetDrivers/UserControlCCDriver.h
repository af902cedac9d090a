#pragma once

#include "JXNet/Core/ContCtrl.h"

class cUserControl;

// Ties a user control to a continuous controller: the tick reads the control's position and
// dragging state, a value from the network moves the control without a signal.
class cUserControlCCDriver : public cContinuousControllerDriver
{
public:
    // The control is not owned; the net object takes the name and the control takes it as its
    // test name.
    cUserControlCCDriver(cUserControl* control, const char* name, UWORD minimum, UWORD maximum, bool levelType);
    ~cUserControlCCDriver() override;

    UBYTE GetTouched() override;
    UWORD GetValue() override;
    void SetValue(UWORD value) override;

protected:
    UWORD PositionToValue() const;
    void MoveControlTo(UWORD value);

    cUserControl* mControl;
};
