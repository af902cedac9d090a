#pragma once

#include "JXNet/Core/NetObjct.h"

// Base of the parameter objects of the processing blocks. The right channel of a stereo
// input pair keeps storing and applying what it receives, but with its inform flag clear it
// tells nobody, so the rest of the system hears the pair once.
class cAudioObject : public cNetObject
{
public:
    cAudioObject(const char* name, UWORD numberOfParameters, bool tick = false);
    ~cAudioObject() override;

    // Passes the message to the subscribers while the inform flag is set.
    virtual void Inform(const cJXNetMessage& message);

    void SetInformEnabled(bool enabled) { mInformEnabled = enabled ? 1 : 0; }
    bool IsInformEnabled() const { return mInformEnabled != 0; }

protected:
    UBYTE mInformEnabled = 1;
};
