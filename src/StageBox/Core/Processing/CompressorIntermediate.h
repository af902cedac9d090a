#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

struct sBandRecord;

// The compressor of one channel or stereo pair as the screens see it: it mirrors the
// compressor's 36 parameters, relays every one of them from the first compressor to the
// second of a stereo pair, and owns the user side of the two-band side-chain filter, whose
// biquads it computes and hands to the compressor(s) as band sets. Nothing is kept in
// parameter memory: the compressor holds the state.
class cCompressorIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 55;

    enum : UWORD
    {
        // The compressor's own parameters keep their numbers.
        M_COMPRESSOR_FIRST = PARAMETER_BASE,
        M_COMPRESSOR_MAKEUP_GAIN_RANGE = PARAMETER_BASE + 5,
        M_COMPRESSOR_TYPE = PARAMETER_BASE + 8,
        M_COMPRESSOR_LAST_MIRRORED = PARAMETER_BASE + 30,
        M_COMPRESSOR_SIDE_CHAIN_BYPASS = PARAMETER_BASE + 31,
        M_COMPRESSOR_SIDE_CHAIN_ALL_SET = PARAMETER_BASE + 32,
        M_COMPRESSOR_SIDE_CHAIN_BAND_SET = PARAMETER_BASE + 33,
        M_COMPRESSOR_SIDE_CHAIN_BAND_PASS = PARAMETER_BASE + 34,
        M_COMPRESSOR_SIDE_CHAIN_BAND_PASS_FREQ = PARAMETER_BASE + 35,
        // The side-chain filter as the screens set it; the per-band ones come in pairs
        // (band 0, band 1).
        M_SCF_BYPASS = PARAMETER_BASE + 36,
        M_SCF_BAND_PASS,
        M_SCF_BAND_PASS_FREQ,
        M_SCF_BAND_GAIN,
        M_SCF_BAND_FREQ = M_SCF_BAND_GAIN + 2,
        M_SCF_BAND_Q = M_SCF_BAND_FREQ + 2,
        M_SCF_BAND_TYPE = M_SCF_BAND_Q + 2,
        M_SCF_BAND_AUX = M_SCF_BAND_TYPE + 2,
        M_SCF_BAND_BYPASS = M_SCF_BAND_AUX + 2,
        M_SCF_BAND_FREQ_RANGE = M_SCF_BAND_BYPASS + 2,
        M_SCF_BAND_Q_RANGE = M_SCF_BAND_FREQ_RANGE + 2,
    };
    static constexpr SWORD MAXIMUM_BAND_GAIN = 3840; // +-15 dB
    static constexpr UWORD BAND_SET_LENGTH = 31;

    cCompressorIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cCompressorIntermediate() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // The five coefficients of a side-chain band in the biquad functions' order, at 96 kHz;
    // false, with the error line, for a filter type the side chain does not have.
    static bool CalculateSideChainCoeffs(UBYTE type, UBYTE aux, double gain, double frequency, double q,
                                         double c[5]);

    bool IsInitialised() const { return mInitialised != 0; }
    // The mirror of a compressor parameter as it arrived (a bool as 0 or 1, the model as its
    // byte).
    UWORD GetMirror(UWORD method) const { return mMirrors[method - M_COMPRESSOR_FIRST]; }
    UBYTE GetBypass() const { return mBypass; }
    SWORD GetBandGain(UBYTE band) const { return mBands[band].mGain; }
    UWORD GetBandFrequency(UBYTE band) const { return mBands[band].mFrequency; }
    UBYTE GetBandType(UBYTE band) const { return mBands[band].mType; }

private:
    struct sBand
    {
        SWORD mGain = 0;
        UWORD mFrequency = 0;
        UWORD mQ = 0;
        UBYTE mType = 0;
        UBYTE mAux = 0;
        UBYTE mBypass = 0;
    };
    enum eField
    {
        FIELD_GAIN,
        FIELD_FREQUENCY,
        FIELD_Q,
        FIELD_TYPE,
        FIELD_AUX,
        FIELD_BYPASS,
    };

    static UWORD FieldMethod(eField field, UBYTE band);
    // Band b's fields as a band record, with the coefficients at the given place.
    sBandRecord Record(UBYTE band, SLONG* coefficients);
    void ComputeBand(UBYTE band);
    void InformField(eField field, UBYTE band);
    void CompressorBandSet(const cJXNetMessage& message);
    void CompressorAllSet(const cJXNetMessage& message);
    void UserBandMessage(const cJXNetMessage& message);

    UWORD mMirrors[M_COMPRESSOR_LAST_MIRRORED - M_COMPRESSOR_FIRST + 1] = {};
    UBYTE mBypass = 0;
    UBYTE mBandPassOn = 0;
    UWORD mBandPassFrequency = 0;
    sBand mBands[2];
    UBYTE mInitialised = 0;
};
