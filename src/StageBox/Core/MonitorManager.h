#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

// The two monitor (PAFL) selections.
class cMonitorManager : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 2;

    cMonitorManager();
    ~cMonitorManager() override;

private:
};
