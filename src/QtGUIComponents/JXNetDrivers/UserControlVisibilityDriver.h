#pragma once

#include "JXNet/Core/switch.h"

#include <atomic>

class cUserControlVisibilityManagerInterface;

// Shows or hides controls through a visibility manager whenever its switch object receives a
// state. It only listens: the state it reports is the last one received, so the object's tick
// never finds a change of its own to send back to the parameter it follows.
class cUserControlVisibilityDriver : public cSwitchBaseDriver
{
public:
    // The manager is not owned; it takes the net object's name.
    cUserControlVisibilityDriver(cUserControlVisibilityManagerInterface* manager, const char* name);
    ~cUserControlVisibilityDriver() override;

    UBYTE GetState() override { return mReceivedState.load(); }
    // Syscall thread: non-zero shows the controls.
    void SetState(UBYTE state) override;

private:
    cUserControlVisibilityManagerInterface* mVisibilityManager;
    std::atomic<UBYTE> mReceivedState{0};
};
