#pragma once

#include "JXNet/Core/NetObjct.h"

#include <QObject>

class cJXCCValueInterpreterQObject;

// Follows a switch somewhere in the system (a pad, say) and gives one value interpreter one of
// two exponents, so its reading shifts while the switch is on.
class cJXCCExponentSwitcher : public QObject, public cNetObject
{
    Q_OBJECT
public:
    // The interpreter is not owned and must outlive the switcher.
    cJXCCExponentSwitcher(const char* name, cJXCCValueInterpreterQObject* interpreter, double exponentOff,
                          double exponentOn, QObject* parent);
    ~cJXCCExponentSwitcher() override;

    void Link(const char* sourcePath, UWORD sourceParameter, UBYTE remove);
    void EntrypointMessage(cJXNetMessage& message) override;

private:
    cJXCCValueInterpreterQObject* mValueInterpreter;
    UBYTE mState = 0;
    double mExponentOff;
    double mExponentOn;
};
