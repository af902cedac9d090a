#pragma once

#include "JXNet/Core/NetObjct.h"

#include <string>

class cSystemBusyStatusManager;

// "Show Recall Activation Manager": grants one client at a time the right to recall a show.
// One per application life, created after the life's system busy status manager, whose busy
// flag holds preparations and releases back. Starts with every state cleared.
class cShowRecallActivationManager : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 10;
    static constexpr UWORD NO_OWNER = 0xFFFF;

    explicit cShowRecallActivationManager(cSystemBusyStatusManager* busyStatus);
    ~cShowRecallActivationManager() override;

    // Switched on by the remote connection while linked to a real unit (prefix "<unit>/"),
    // off with an empty prefix when it returns to unconnected.
    void SetEditorMode(bool on, const char* unitPrefix, bool requestAtOnce);

    // Retries a preparation or release that the busy system held back.
    void ActionTick() override;

    bool IsEditorMode() const { return mEditorMode; }
    bool IsActive() const { return mActive; }
    bool IsPreparing() const { return mPreparing; }
    UWORD GetOwner() const { return mOwner; }
    const std::string& GetUnitPrefix() const { return mUnitPrefix; }
    cSystemBusyStatusManager* GetBusyStatus() const { return mBusyStatus; }

private:
    cSystemBusyStatusManager* mBusyStatus;
    UWORD mOwner = NO_OWNER;
    bool mPreparing = false;
    bool mActive = false;
    bool mEditorMode = false;
    bool mRequestAtOnce = false;

    std::string mUnitPrefix;
};
