#include "Surface/Core/LayerSwitchNetObject.h"

#include "Surface/Core/LayerSwitchDriver.h"

cLayerSwitchNetObject::cLayerSwitchNetObject(const char* name, cLayerSwitchDriver* driver)
    : cSwitchObject(name, driver, true), mLayerDriver(driver)
{
}

void cLayerSwitchNetObject::ActionTick()
{
    const UBYTE state = mLayerDriver->GetState();
    if (mFirstTick)
    {
        mState = state;
        mFirstTick = false;
        return;
    }
    if (state == mState && !mLayerDriver->GetPressed())
        return;
    mState = state;
    mLayerDriver->ClearPressed();
    cJXNetMessage message(1);
    message.mMethod = PARAMETER_BASE;
    message.mSource = mHandle;
    message.SetUBYTE(mState, 0);
    SendToInformList(message);
}
