#pragma once

class cNetObject;

// The side of a control that touches the outside world (a fader, an LED, a meter, a widget).
// It owns one net object, its audio object, through which the control is seen on the network.
class cAudioDriver
{
public:
    cAudioDriver() = default;
    virtual ~cAudioDriver();
    cAudioDriver(const cAudioDriver&) = delete;
    cAudioDriver& operator=(const cAudioDriver&) = delete;

    cNetObject* GetAudioObject() const { return mAudioObject; }

protected:
    // Every derived destructor calls this first, while the object can still call back into it.
    void DestroyAudioObject();

    cNetObject* mAudioObject = nullptr;
};
