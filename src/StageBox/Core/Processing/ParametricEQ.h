#pragma once

#include "StageBox/Core/Processing/AudioObject.h"
#include "StageBox/Core/Processing/BandRecord.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"
#include "StageBox/Core/Processing/ProcessingStore.h"

class cNonVolatileStorageManager;
class cParametricEQDriver;

// The bands of one biquad equaliser (channel and FX return PEQs, an input's low-pass filter
// and gate side-chain filter, the talkback high-pass filter). It does not compute
// coefficients: every band record it receives carries them, computed by its intermediate.
// It keeps the bands in parameter memory and writes them through its driver.
class cParametricEQ : public cProcessingStore<cAudioObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 5;
    static constexpr UBYTE STATUS_VERSION = 2;
    static constexpr UWORD START_GUARD = 0xBDB1;
    static constexpr UWORD END_GUARD = 0xAB3F;

    enum : UWORD
    {
        P_BAND_SET = PARAMETER_BASE,
        P_ALL_BANDS = PARAMETER_BASE + 1,
        P_BYPASS = PARAMETER_BASE + 2,
        P_LISTEN = PARAMETER_BASE + 3,
        P_LISTEN_FREQUENCY = PARAMETER_BASE + 4,
    };

    // The band record: five coefficients b0, b1, b2, a1, a2, then the band's settings.
    static constexpr UWORD BAND_RECORD_SIZE = sBandRecord::SIZE;
    static constexpr int COEFFICIENTS = sBandRecord::COEFFICIENTS;
    enum : UWORD
    {
        RECORD_COEFFICIENTS = 0,
        RECORD_GAIN = sBandRecord::GAIN,
        RECORD_FREQUENCY = sBandRecord::FREQUENCY,
        RECORD_WIDTH = sBandRecord::WIDTH,
        RECORD_TYPE = sBandRecord::TYPE,
        RECORD_CONSTANT_Q = sBandRecord::FLAG,
        RECORD_BAND_BYPASS = sBandRecord::BYPASS,
    };

    enum eBandType : UBYTE
    {
        BAND_BELL = 0,
        BAND_LOW_SHELF = 1,
        BAND_HIGH_SHELF = 2,
        BAND_LOW_PASS = 3,
        BAND_HIGH_PASS = 4,
        BAND_NOTCH = 5,
        BAND_LOW_SHELF_MINUS_9 = 6,
        BAND_HIGH_SHELF_MINUS_9 = 7,
    };

    static constexpr UWORD DEFAULT_WIDTH = 0x0A80;
    static constexpr UWORD DEFAULT_LISTEN_FREQUENCY = 26007;

    cParametricEQ(cParametricEQDriver* driver, const char* name, UBYTE bands, cNonVolatileStorageManager* storage,
                  double scale, double samplePeriod, double sampleRate, int multiplier, bool forceDefaults,
                  bool hasBypassSwitch);
    ~cParametricEQ() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void LoadDefaults();

    UBYTE GetNumberOfBands() const { return mBands; }
    SLONG GetCoefficient(UBYTE band, int index) const { return mCoefficients[band * COEFFICIENTS + index]; }
    SWORD GetGain(UBYTE band) const { return mGains[band]; }
    UWORD GetFrequency(UBYTE band) const { return mFrequencies[band]; }
    UWORD GetWidth(UBYTE band) const { return mWidths[band]; }
    UBYTE GetType(UBYTE band) const { return mTypes[band]; }
    UBYTE GetConstantQ(UBYTE band) const { return mConstantQ[band]; }
    UBYTE GetBandBypass(UBYTE band) const { return mBandBypass[band]; }
    UBYTE GetBypass() const { return *mBypass; }
    UBYTE GetListen() const { return *mListen; }
    UWORD GetListenFrequency() const { return *mListenFrequency; }

protected:
    void SetStatus(const cJXNetMessage& message) override;
    void BuildStatus(cJXNetMessage& status) override;
    void CopyDefaultToCurrent() override { LoadDefaults(); }
    bool ParameterMessage(cJXNetMessage& message) override;

private:
    sBandRecord Band(UBYTE band) const;
    // Stores band b from the record at offset; true when any field or coefficient differed.
    bool StoreBand(UBYTE band, const cJXNetMessage& message, UWORD offset, bool* coefficientsChanged = nullptr);
    void PutBand(cJXNetMessage& message, UWORD offset, UBYTE band) const;
    void WriteBand(UBYTE band);
    void WriteBypassSwitch();
    // The long form of 4097: the bands, bypass, listen and listen frequency.
    void PutAllBands(cJXNetMessage& message) const;
    void InformAll();
    void SetDefaultBand(UBYTE band, UBYTE type, UWORD frequency, bool lowPass);

    cParametricEQDriver* mDriver;
    UBYTE mBands;
    bool mHasBypassSwitch;
    double mScale;
    double mSamplePeriod;
    double mSampleRate;
    int mMultiplier;

    cNonVolatileBlock mBlock;
    SLONG* mCoefficients;
    SWORD* mGains;
    UWORD* mFrequencies;
    UWORD* mWidths;
    UBYTE* mTypes;
    UBYTE* mConstantQ;
    UBYTE* mBandBypass;
    UBYTE* mBypass;
    UBYTE* mListen;
    UWORD* mListenFrequency;
};
