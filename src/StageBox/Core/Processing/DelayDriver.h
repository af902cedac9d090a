#pragma once

#include "JXNet/Core/JXTypes.h"
#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/Processing/Delay.h"
#include "StageBox/Core/Processing/ProcessingDriver.h"

class cNonVolatileStorageManager;

// Base of the delay drivers: owns the cDelay and takes its timed writes.
class cDelayDriver : public cProcessingDriver<cDelay>
{
public:
    // channel and second: the derived driver's numbers (a channel, or a bus side).
    cDelayDriver(const char* name, UBYTE channel, UBYTE second, cNonVolatileStorageManager* storage,
                 bool forceDefaults);

    // Silences the path while the delay changes; a path that cannot be muted ignores it.
    virtual void Mute(GAIN gain) { (void)gain; }
    virtual void Unmute() {}
    virtual void SetDelay(UWORD samples) { (void)samples; }

    // Back to the defaults; the scene-safe flag stays as it is.
    void Reset() { Object()->LoadDefaults(); }
    void SetSafe(UBYTE safe) { SetSceneSafe(safe); }

    cDelay* GetDelay() const { return Object(); }
    UBYTE GetChannel() const { return mChannel; }
    UBYTE GetSecond() const { return mSecond; }

protected:
    UBYTE mChannel;
    UBYTE mSecond;
};
