#pragma once

#include "StageBox/Core/Processing/AudioObject.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cDigitalAttenuatorDriver;
class cNonVolatileStorageManager;

// A channel's digital trim (or a talkback path's attenuator): a gain in 1/256 dB with
// polarity and mute. With relative control on, object command 256 moves the gain by a step.
class cDigitalAttenuator : public cProcessingStore<cAudioObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 4;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD STATUS_LENGTH = 7;
    static constexpr UWORD START_GUARD = 0x5433;
    static constexpr UWORD END_GUARD = 0x1122;
    static constexpr SWORD RELATIVE_LIMIT = 6144; // +-24 dB
    enum : UWORD
    {
        M_RELATIVE_CHANGE = 256,
        P_ATTENUATION = PARAMETER_BASE,
        P_POLARITY = PARAMETER_BASE + 1,
        P_MUTE = PARAMETER_BASE + 2,
        P_RELATIVE_ENABLE = PARAMETER_BASE + 3,
    };

    cDigitalAttenuator(cDigitalAttenuatorDriver* driver, const char* name, cNonVolatileStorageManager* storage,
                       bool forceDefaults);
    ~cDigitalAttenuator() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void ResetToDefaults();
    // The stored state to the hardware again (off while muted).
    void Reapply();
    void SetRelativeEnabled(bool enabled) { *mRelativeEnabled = enabled ? 1 : 0; }

    SWORD GetAttenuation() const { return *mAttenuation; }
    bool IsPolarityInverted() const { return *mPolarity != 0; }
    bool IsMuted() const { return *mMute != 0; }
    bool IsRelativeEnabled() const { return *mRelativeEnabled != 0; }
    SWORD GetRunningTotal() const { return mRunningTotal; }

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    void CopyDefaultToCurrent() override { ResetToDefaults(); }
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    void WriteGain(SWORD gain);
    void InformAll();

    cDigitalAttenuatorDriver* mDriver;
    // The sum of relative changes since the last absolute value; the gain is this total
    // within the relative limits.
    SWORD mRunningTotal = 0;
    cNonVolatileBlock mBlock;
    SWORD* mAttenuation;
    UBYTE* mPolarity;
    UBYTE* mMute;
    UBYTE* mRelativeEnabled;
};
