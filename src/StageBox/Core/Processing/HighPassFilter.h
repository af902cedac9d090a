#pragma once

#include "StageBox/Core/Processing/AudioObject.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cHighPassFilterDriver;
class cNonVolatileStorageManager;

// An input's high-pass filter: two biquad stages and a hardware bypass switch. The record it
// receives (parameter 4096) carries both stages' coefficients, computed by its intermediate,
// then the frequency, slope type and bypass.
class cHighPassFilter : public cProcessingStore<cAudioObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 1;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD START_GUARD = 0xB2B1;
    static constexpr UWORD END_GUARD = 0xDCBA;
    enum : UWORD
    {
        P_FILTER_RECORD = PARAMETER_BASE,
    };
    // The filter record: stage 1 then stage 2, five words each in the order b2, b1, b0, a2,
    // a1, then the settings.
    static constexpr UWORD RECORD_SIZE = 44;
    static constexpr int WORDS = 10;
    enum : UWORD
    {
        RECORD_FREQUENCY = 40,
        RECORD_SLOPE = 42,
        RECORD_BYPASS = 43,
    };
    enum eSlope : UBYTE
    {
        SLOPE_12DB_BUTTERWORTH = 0,
        SLOPE_18DB_BUTTERWORTH = 1,
        SLOPE_24DB_BUTTERWORTH = 2,
        SLOPE_18DB_BESSEL = 3,
        LAST_SLOPE = SLOPE_18DB_BESSEL,
    };
    static constexpr UWORD DEFAULT_FREQUENCY = 21398;

    cHighPassFilter(cHighPassFilterDriver* driver, const char* name, cNonVolatileStorageManager* storage);
    ~cHighPassFilter() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void LoadDefaults();

    // The ten record words of two computed stages (each b0, b1, b2, a1, a2).
    static void StageWords(const double first[5], const double second[5], SLONG words[WORDS]);
    // The ten record words of a slope type at a corner frequency; an unknown type gets the
    // Bessel response.
    static void ComputeStages(UBYTE slope, double hertz, double scale, SLONG words[WORDS]);
    // A filter record at offset.
    static void PutRecord(cJXNetMessage& message, UWORD offset, const SLONG words[WORDS], UWORD frequency,
                          UBYTE slope, UBYTE bypass);

    SLONG GetWord(int index) const { return mWords[index]; }
    UWORD GetFrequency() const { return *mFrequency; }
    UBYTE GetSlope() const { return *mSlope; }
    UBYTE GetBypass() const { return *mBypass; }

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    void CopyDefaultToCurrent() override { LoadDefaults(); }
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    void PutStoredRecord(cJXNetMessage& message, UWORD offset) const;
    void InformRecord();
    void WriteStages();
    void WriteBypass();
    // A record of an unknown slope is refused whole; the stored one goes out again.
    bool CheckSlope(UBYTE slope);

    cHighPassFilterDriver* mDriver;
    cNonVolatileBlock mBlock;
    SLONG* mWords;
    UWORD* mFrequency;
    UBYTE* mSlope;
    UBYTE* mBypass;
};
