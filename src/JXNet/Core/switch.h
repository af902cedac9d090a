#pragma once

#include "JXNet/Core/NetObjct.h"
#include "JXNet/Core/audiodrv.h"

class cSwitchBaseDriver;

// The network face of a key or switch: state and an option passed to the driver.
class cSwitchObject : public cNetObject
{
public:
    cSwitchObject(const char* name, cSwitchBaseDriver* driver, bool tick);
    ~cSwitchObject() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetState() const { return mState; }

protected:
    UBYTE mState = 0;
    cSwitchBaseDriver* mDriver;
    bool mFirstTick = true;
};

class cSwitchBaseDriver : public cAudioDriver
{
public:
    explicit cSwitchBaseDriver(const char* name);
    ~cSwitchBaseDriver() override;

    virtual UBYTE GetState() = 0;
    virtual void SetState(UBYTE state) = 0;
    virtual void SetSwitchOption(SWORD option);

    void Link(const char* sourcePath, UWORD sourceParameter, bool remove, bool sync, bool bidirectional);
};
