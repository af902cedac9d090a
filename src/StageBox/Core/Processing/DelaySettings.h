#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cNonVolatileStorageManager;

// How the screens show delays: a unit and an option for input, mix and PAFL delays, and the
// air temperature for delays shown as distances. The delays themselves always hold samples.
class cDelaySettings : public cProcessingStore<cNetObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 7;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD STATUS_LENGTH = 9;
    static constexpr UWORD START_GUARD = 0xD66A;
    static constexpr UWORD END_GUARD = 0x76FE;
    // 0x8000 + 256 x degrees Celsius: 20 degrees.
    static constexpr UWORD DEFAULT_TEMPERATURE = 0x9400;
    enum : UWORD
    {
        P_INPUT_UNITS = PARAMETER_BASE,
        P_INPUT_OPTION = PARAMETER_BASE + 1,
        P_MIX_UNITS = PARAMETER_BASE + 2,
        P_MIX_OPTION = PARAMETER_BASE + 3,
        P_PAFL_UNITS = PARAMETER_BASE + 4,
        P_PAFL_OPTION = PARAMETER_BASE + 5,
        P_TEMPERATURE = PARAMETER_BASE + 6,
    };

    explicit cDelaySettings(cNonVolatileStorageManager* storage);
    ~cDelaySettings() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void LoadDefaults();

    // Units of the input, mix and PAFL delays (0, 1, 2) and their options.
    ULONG GetUnits(int kind) const { return *mUnits[kind]; }
    bool GetOption(int kind) const { return *mOptions[kind] != 0; }
    UWORD GetTemperature() const { return *mTemperature; }

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    void CopyDefaultToCurrent() override { LoadDefaults(); }
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    void SetAll(const UBYTE values[6], UWORD temperature);

    cNonVolatileBlock mBlock;
    ULONG* mUnits[3];
    UBYTE* mOptions[3];
    UWORD* mTemperature;
};
