#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/audiodrv.h"

// What every processing block's driver shares: it owns its parameter object, deletes it
// before the driver base goes, and lets the strip container set the object's scene-safe
// flag and take it back to its defaults.
template <typename tObject> class cProcessingDriver : public cAudioDriver
{
public:
    ~cProcessingDriver() override { DestroyAudioObject(); }

    void SetSceneSafe(UBYTE safe) { Object()->SetSceneSafe(safe); }
    // The defaults again, and no longer scene safe.
    void Reset()
    {
        Object()->SetSceneSafe(0);
        Object()->LoadDefaults();
    }

protected:
    tObject* Object() const { return static_cast<tObject*>(mAudioObject); }
};
