#pragma once

#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/audiodrv.h"

class cLEDBaseDriver;

// The network face of an LED: one state parameter.
class cLEDObject : public cNetObject
{
public:
    cLEDObject(const char* name, cLEDBaseDriver* driver);
    ~cLEDObject() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetState() const { return mState; }

protected:
    UBYTE mState = 0;
    cLEDBaseDriver* mDriver;
};

class cLEDBaseDriver : public cAudioDriver
{
public:
    explicit cLEDBaseDriver(const char* name);
    ~cLEDBaseDriver() override;

    virtual void SetLED(UBYTE state) = 0;
};
