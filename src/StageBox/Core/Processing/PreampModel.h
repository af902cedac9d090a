#pragma once

#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cNonVolatileStorageManager;
class cPreampModelDriver;

// An input's valve preamp emulation: two polynomial waveshaping stages with gains and
// asymmetric clip limits. Off (type 0), the dual-stage model (type 1, every stage setting the
// user's) or the single-stage model (type 2, one type selector and one drive control set the
// stages through fixed recipes). The settings become sixteen coefficient words.
class cPreampModel : public cProcessingStore<cNetObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 11;
    static constexpr UBYTE STATUS_VERSION = 2;
    static constexpr UWORD START_GUARD = 0x3521;
    static constexpr UWORD END_GUARD = 0x4858;
    enum : UWORD
    {
        P_TYPE = PARAMETER_BASE,
        P_IN = PARAMETER_BASE + 1,
        P_STAGE_1_VALVE_TYPE = PARAMETER_BASE + 2,
        P_HARMONIC = PARAMETER_BASE + 3,
        P_STAGE_2_VALVE_TYPE = PARAMETER_BASE + 4,
        P_DRIVE = PARAMETER_BASE + 5,
        P_STAGE_2_BIAS = PARAMETER_BASE + 6,
        P_GRID_RESONANCE = PARAMETER_BASE + 7,
        P_OUT_TRIM = PARAMETER_BASE + 8,
        P_SINGLE_STAGE_TYPE = PARAMETER_BASE + 9,
        P_SINGLE_STAGE_DRIVE = PARAMETER_BASE + 10,
    };
    enum eModelType : UBYTE
    {
        MODEL_OFF = 0,
        MODEL_DUAL_STAGE = 1,
        MODEL_SINGLE_STAGE = 2,
    };
    // The clip tables have one entry per bias step.
    static constexpr UWORD MAXIMUM_BIAS = 22;

    // The coefficient words, by their place in the channel's address record.
    enum eWord
    {
        WORD_INPUT_GAIN = 0,
        WORD_STAGE_1 = 1, // four words
        WORD_STAGE_1_GAIN = 5,
        WORD_POSITIVE_CLIP = 6,
        WORD_NEGATIVE_CLIP = 7,
        WORD_STAGE_2 = 8, // four words
        WORD_UNITY = 12,
        WORD_GRID_GAIN = 13,
        WORD_DRY_GAIN = 14,
        WORD_OUTPUT_GAIN = 15,
        WORDS = 16,
    };

    // Parameters 4099 and 4102 to 4106 are words, the others bytes.
    static bool IsWordParameter(int index);

    cPreampModel(cPreampModelDriver* driver, const char* name, cNonVolatileStorageManager* storage);
    ~cPreampModel() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void LoadDefaults();
    // Method 12: the defaults of the model in use.
    void LoadDefaultsByCurrentType();

    UWORD GetValue(UWORD method) const { return Value(method - PARAMETER_BASE); }

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    void CopyDefaultToCurrent() override { LoadDefaultsByCurrentType(); }
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    UWORD Value(int index) const;
    void Store(int index, UWORD value);
    void InformValue(int index);
    void InformAll();
    void UpdatePreampModel();
    // An out-of-table bias is refused: reported, and the stored one goes out again.
    bool CheckBias(UWORD bias);

    cPreampModelDriver* mDriver;
    cNonVolatileBlock mBlock;
    void* mValues[NUMBER_OF_PARAMETERS];
};
