#pragma once

#include "KQXCommon/MeteringRepeaterBase.h"
#include "KQXCommon/MixerConfigurationSettings.h"

class cNonVolatileStorageManager;

// The editor's metering repeater: its three settings live in the surface's parameter
// memory, and the option chooses which pair of level meters drives the selected channel's
// signal flags 7577 and 7578.
class cEditorMeteringRepeater : public cMeteringRepeaterBase
{
public:
    static constexpr UWORD START_MARKER = 0x5F5A;
    static constexpr UWORD END_MARKER = 0x7D3E;
    static constexpr UWORD FIRST_MIX_LEVEL_METER = 5254; // 64 mix meters from here
    static constexpr UWORD MIX_LEVEL_METER_COUNT = 64;
    static constexpr UWORD FIRST_MISC_LEVEL_METER = 5830; // 32 meters from here
    static constexpr UWORD MISC_LEVEL_METER_COUNT = 32;

    cEditorMeteringRepeater(const char* name, cNonVolatileStorageManager& storage);
    ~cEditorMeteringRepeater() override;

    void SetOption(UBYTE option) override;
    void UpdateIndicatorPair();

    // The rack's mixer configuration, which places the mix meters of option 2 and above.
    void SetMixerConfiguration(const sMixerConfigurationSettings& configuration) { mMixerConfiguration = configuration; }

    UBYTE GetOption() const { return mOption; }
    UWORD GetFlagMeterA() const { return mSelectedFlagMeterA; }
    UWORD GetFlagMeterB() const { return mSelectedFlagMeterB; }
    // The parameter of the first meter of the array the flag pair indexes.
    UWORD GetFlagMeterArrayBase() const { return mFlagArrayBase; }
    bool SettingsPersist() const { return mSettingsInStorage; }

private:
    UBYTE mOption = 0;
    UWORD mFlagArrayBase = FIRST_MISC_LEVEL_METER;
    bool mSettingsInStorage = false;
    void* mStartMarker = nullptr;
    void* mEndMarker = nullptr;
    sMixerConfigurationSettings mMixerConfiguration;
};
