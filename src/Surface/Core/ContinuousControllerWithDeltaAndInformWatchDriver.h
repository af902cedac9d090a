#pragma once

#include "JXNet/Core/ContCntrWithDeltaDriver.h"

// A delta controller driver whose net object reports on 4101 whether it is watched.
class cContinuousControllerWithDeltaAndInformWatchDriver : public cContinuousControllerWithDeltaDriver
{
public:
    cContinuousControllerWithDeltaAndInformWatchDriver(const char* name, UWORD minimum, UWORD maximum, bool minimumIsOff);
    ~cContinuousControllerWithDeltaAndInformWatchDriver() override;
};
