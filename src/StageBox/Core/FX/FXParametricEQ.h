#pragma once

#include "JXNet/Core/JXTypes.h"

class cDSPM5637x;

// The 12 biquad bands every FX program carries, computed on the host and handed to the DSP
// through the coefficient mailbox shared by both units of a DSP.
class cFXParametricEQ
{
public:
    static constexpr UBYTE NUMBER_OF_BANDS = 12;
    static constexpr UBYTE NUMBER_OF_PRESET_BANDS = 8;
    static constexpr UWORD MAILBOX_ADDRESS = 2816;

    enum eFXBiquadType : ULONG
    {
        FX_BIQUAD_PEAKING = 0,
        FX_BIQUAD_LOW_SHELF_1 = 1,
        FX_BIQUAD_HIGH_SHELF_1 = 2,
        FX_BIQUAD_LOW_PASS_2 = 3,
        FX_BIQUAD_HIGH_PASS_2 = 4,
        FX_BIQUAD_LOW_PASS_1 = 5,
        FX_BIQUAD_LOW_PASS_2_Q = 6,
        FX_BIQUAD_LOW_PASS_2_Q_SMALL = 7,
        FX_BIQUAD_HIGH_PASS_2_Q_SMALL = 8,
        FX_BIQUAD_FLAT = 9,
        FX_BIQUAD_HIGH_PASS_1_SMALL = 10,
        FX_BIQUAD_LOW_PASS_1_SMALL = 11,
        FX_BIQUAD_LOW_PASS_2_Q_SMALL_ANY = 12,
        FX_BIQUAD_ALL_PASS_2 = 13,
        FX_BIQUAD_INVERTED_ALL_PASS_1 = 14,
        FX_BIQUAD_ALL_PASS_1 = 15,
        FX_BIQUAD_HIGH_PASS_1 = 16,
        FX_NUMBER_OF_BIQUAD_TYPES = 17
    };

    struct sBand
    {
        UWORD mGain;
        UWORD mFrequency;
        UWORD mQ;
        ULONG mType;
    };

    // One record of a program's preset table (12 bytes as stored).
    struct sPreset
    {
        UWORD mGain;
        UWORD mFrequency;
        UWORD mQ;
        UWORD mFill;
        ULONG mType;
    };

    cFXParametricEQ() = default;
    // Sets up every band flat at 1 kHz and writes it once.
    cFXParametricEQ(cDSPM5637x* dsp, UWORD peqBlockBase) { Initialise(dsp, peqBlockBase); }
    void Initialise(cDSPM5637x* dsp, UWORD peqBlockBase);

    void SetPEQGain(UBYTE band, UWORD gain);
    void SetPEQFreq(UBYTE band, UWORD code);
    void SetPEQQ(UBYTE band, UWORD code);
    void SetPEQType(UBYTE band, ULONG type);
    void SetPEQBandFromPreset(const sPreset* table, UBYTE band);
    // Bands 0..7 (or the table's length) from the preset table of init index `init`; false when it has none.
    bool LoadPresets(UBYTE init);
    void UpdatePEQBand(UBYTE band);

    const sBand& GetBand(UBYTE band) const { return mBands[band < NUMBER_OF_BANDS ? band : 0]; }
    UWORD GetCoefficientAddress(UBYTE band) const { return static_cast<UWORD>(mPEQBlockBase + 5 * band); }

    // Outputs b0, b1, b2 and the two feedback coefficients, each divided by the type's scale.
    static bool CalculateFXPEQCoeffs(ULONG type, double gain, double frequency, double q, double& c1, double& c2,
                                     double& c3, double& c4, double& c5);
    // The preset table of an init index and its number of bands (0 when it has none).
    static const sPreset* GetPresetTable(UBYTE init, UBYTE& bands);

private:
    template <typename T> void SetBandField(UBYTE band, const char* what, T sBand::*field, T value);
    cDSPM5637x* mDSP = nullptr;
    UWORD mPEQBlockBase = 0;
    sBand mBands[NUMBER_OF_BANDS] = {};
};
