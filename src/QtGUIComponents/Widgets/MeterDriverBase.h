#pragma once

#include "JXNet/Core/JXTypes.h"

#include <QtPlugin>

// What a meter driver knows of its meter. The driver calls it on the syscall thread, so an
// implementation only stores values and asks for repaints.
class cMeterDriverBase
{
public:
    virtual ~cMeterDriverBase() = default;
    // A new reading; peak is never below level.
    virtual void NewMeterValueLog(GAIN level, GAIN peak) = 0;
    // The meter's active flag.
    virtual void SetActive(bool) {}
    virtual void SetControlName(const char* name) = 0;
    // True: the source gives level and peak pairs; false: single values.
    virtual bool UsesLevelAndPeakParameter() = 0;
};

Q_DECLARE_INTERFACE(cMeterDriverBase, "cMeterDriverBase")
