#pragma once

#include "Surface/Core/RadioSwitchManager.h"

class cApplicationBase;

// The encoder function keys: a radio group whose members may be pressed only by a user with
// the "Rotary Function Keys" permission.
class cRotaryFnRadioSwitchMgr : public cRadioSwitchManager
{
public:
    // Without an application the default profile decides.
    cRotaryFnRadioSwitchMgr(const char* name, const char* memberFormat, UBYTE members,
                            cApplicationBase* application = nullptr);

    void EntrypointMessage(cJXNetMessage& message) override;

private:
    bool MayPress() const;

    cApplicationBase* mApplication;
};
