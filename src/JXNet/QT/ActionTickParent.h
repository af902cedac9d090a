#pragma once

// The object that wants a call every tick period, ticks enabled or not.
class cActionTickParent
{
public:
    virtual ~cActionTickParent() = default;
    virtual void ActionTickHook() = 0;
};
