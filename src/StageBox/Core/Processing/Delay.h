#pragma once

#include "KQXCommon/CoeffLookup.h"
#include "StageBox/Core/Processing/AudioObject.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cDelayDriver;
class cNonVolatileStorageManager;

// A channel or bus delay: the amount in samples at 96 kHz and its bypass. A change reaches
// the hardware on a later tick, after the path was muted for a few ticks where the user asked
// for it, so that a delay line being rewritten is not heard.
class cDelay : public cProcessingStore<cAudioObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 3;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD START_GUARD = 0x66B5;
    static constexpr UWORD END_GUARD = 0x36A7;
    // Ticks the path stays muted before the write.
    static constexpr UBYTE MUTE_TICKS = 3;
    static constexpr GAIN MUTE_GAIN = -16384;
    enum : UWORD
    {
        P_DELAY = PARAMETER_BASE,
        P_BYPASS = PARAMETER_BASE + 1,
        P_MUTE_WHILE_CHANGING = PARAMETER_BASE + 2,
    };
    enum eUpdateState : UBYTE
    {
        UPDATE_IDLE = 0,
        UPDATE_PENDING = 1,
        UPDATE_WRITE = 2,
    };

    cDelay(const char* name, cDelayDriver* driver, cNonVolatileStorageManager* storage, bool forceDefaults);
    ~cDelay() override;

    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void LoadDefaults();
    // As a message would, and the subscribers always hear the value.
    void SetDelay(UWORD delay);
    void SetBypass(bool bypass);

    UWORD GetDelay() const { return *mDelay; }
    bool IsBypassed() const { return *mBypass != 0; }
    bool IsMuteWhileChanging() const { return mMuteWhileChanging != 0; }
    eUpdateState GetUpdateState() const { return static_cast<eUpdateState>(mUpdateState); }

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    void CopyDefaultToCurrent() override { LoadDefaults(); }
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    void StoreDelay(UWORD delay);
    void StoreBypass(bool bypass);
    void StartUpdate();

    cDelayDriver* mDriver;
    cNonVolatileBlock mBlock;
    UWORD* mDelay;
    UBYTE* mBypass;
    UBYTE mMuteWhileChanging = 0;
    UBYTE mDelayChanged = 0;
    UBYTE mBypassChanged = 0;
    UBYTE mUpdateState = UPDATE_IDLE;
    UBYTE mCountdown = MUTE_TICKS;
};
