#pragma once

#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cInsertDriver;
class cNonVolatileStorageManager;

// One insert point of a channel: whether the patch bay has a return on it, whether it is
// bypassed, and its operating level. Every change pulls the return and through paths down
// first and writes the final gains a few ticks later, so switching does not click.
class cInsertNetObject : public cProcessingStore<cNetObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 3;
    static constexpr UBYTE STATUS_VERSION = 2;
    static constexpr UWORD START_GUARD = 0x4491;
    static constexpr UWORD END_GUARD = 0x2325;
    static constexpr SLONG LAST_LEVEL_MODE = 2;
    // Ticks between pulling the paths down and the final write.
    static constexpr UBYTE MUTE_TICKS = 3;
    enum : UWORD
    {
        P_ASSIGNED = PARAMETER_BASE,
        P_BYPASS = PARAMETER_BASE + 1,
        P_LEVEL_MODE = PARAMETER_BASE + 2,
    };
    enum eLevelMode : SLONG
    {
        LEVEL_DIGITAL = 0,
        LEVEL_ANALOGUE = 1,
        LEVEL_MINUS_10_DBV = 2,
    };
    enum eWriteState : UBYTE
    {
        WRITE_IDLE = 0,
        WRITE_MUTING = 1,
        WRITE_FINAL = 2,
    };

    cInsertNetObject(cInsertDriver* driver, const char* name, cNonVolatileStorageManager* storage, bool reset);
    ~cInsertNetObject() override;

    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void SetAssignment(UBYTE assigned, UBYTE internalReturn);
    void ResetToDefaults();

    bool IsAssigned() const { return mAssigned; }
    bool IsInternalReturn() const { return mInternalReturn; }
    bool IsBypassed() const { return *mBypass != 0; }
    SLONG GetLevelMode() const { return *mLevelMode; }
    UBYTE GetWriteState() const { return mWriteState; }

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    // Not one of the insert's methods: the defaults come only from the channel's reset.
    void CopyDefaultToCurrent() override {}
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    void StartWrite();
    void InformSettings();

    cInsertDriver* mDriver;
    cNonVolatileBlock mBlock;
    UBYTE* mBypass;
    SLONG* mLevelMode;
    bool mAssigned = false;
    bool mInternalReturn = false;
    UBYTE mWriteState = WRITE_MUTING;
    UBYTE mWriteCountdown = MUTE_TICKS;
};
