#include "Surface/Core/ContinuousControllerWithDeltaAndInformWatch.h"

cContinuousControllerWithDeltaAndInformWatch::cContinuousControllerWithDeltaAndInformWatch(
    const char* name, cContinuousControllerDriver* driver)
    : cContinuousControllerWithDelta(name, driver, 6)
{
}

cContinuousControllerWithDeltaAndInformWatch::~cContinuousControllerWithDeltaAndInformWatch()
{
    UnregisterNetworkObject();
}

void cContinuousControllerWithDeltaAndInformWatch::ActionTick()
{
    cContinuousControllerWithDelta::ActionTick();
    const UWORD watchers = static_cast<UWORD>(GetNumberOfInformListItems(M_CONTINUOUS_CONTROLLER_VALUE)
                                              + GetNumberOfInformListItems(M_CONTINUOUS_CONTROLLER_DELTA));
    if (watchers == mWatchCount)
        return;
    mWatchCount = watchers;
    cJXNetMessage message(1);
    message.mMethod = M_INFORM_WATCH;
    message.mSource = mHandle;
    message.SetUBYTE(watchers != 0 ? 1 : 0, 0);
    SendToInformList(message);
}
