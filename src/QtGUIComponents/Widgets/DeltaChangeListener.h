#pragma once

#include "JXNet/Core/JXTypes.h"

class cInfiniteRotaryWidget;

// Told of every turn of an endless rotary with its raw step count. Called with the rotary's
// listener lock held, possibly off the GUI thread: a listener must not add or remove
// listeners of the same rotary from here.
class cDeltaChangeListener
{
public:
    virtual ~cDeltaChangeListener() = default;
    virtual void DeltaChanged(cInfiniteRotaryWidget* rotary, SWORD delta) = 0;
};
