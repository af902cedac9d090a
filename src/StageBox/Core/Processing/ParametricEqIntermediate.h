#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

#include <string>
#include <vector>

// The user-facing side of a band-based equaliser: screens and the surface change one band
// setting at a time here; the intermediate computes the band's biquad coefficients and sends
// the complete band record to its cParametricEQ objects. It mirrors every band the object
// reports back (a scene recall, for example) and publishes each band's frequency and Q range.
// Nothing is kept in parameter memory: the object holds the state.
class cParametricEqIntermediate : public cChannelIntermediateBase
{
public:
    enum : UWORD
    {
        P_BAND_SET = PARAMETER_BASE,
        P_ALL_BANDS = PARAMETER_BASE + 1,
        P_OBJECT_BYPASS = PARAMETER_BASE + 2,
        P_OBJECT_LISTEN = PARAMETER_BASE + 3,
        P_OBJECT_LISTEN_FREQUENCY = PARAMETER_BASE + 4,
        P_BYPASS = PARAMETER_BASE + 5,
        P_ALLOW_FULL_RANGE = PARAMETER_BASE + 7,
        P_LISTEN = PARAMETER_BASE + 8,
        P_LISTEN_FREQUENCY = PARAMETER_BASE + 9,
        P_FIRST_BAND_PARAMETER = PARAMETER_BASE + 10,
    };
    // The per-band parameters come in groups of one per band, from P_FIRST_BAND_PARAMETER.
    enum eBandGroup
    {
        GROUP_GAIN = 0,
        GROUP_FREQUENCY,
        GROUP_WIDTH,
        GROUP_TYPE,
        GROUP_CONSTANT_Q,
        GROUP_BAND_BYPASS,
        GROUP_FREQUENCY_RANGE,
        GROUP_Q_RANGE,
        BAND_GROUPS,
    };
    static constexpr SWORD MAXIMUM_GAIN = 3840;
    static constexpr UWORD FULL_RANGE_LOWER = 10699;
    static constexpr UWORD FULL_RANGE_UPPER = 56622;

    static UWORD NumberOfParameters(UBYTE bands) { return static_cast<UWORD>(BAND_GROUPS * bands + 10); }

    // scale, sample rate and period, multiplier: the target's; allowFullRange and tableQ:
    // the flags at start; attributesName: the PEQ attributes object or null;
    // keepWhenBypassed: bands keep their response while bypassed (a hardware bypass switch).
    cParametricEqIntermediate(const char* name, UBYTE bands, const char* firstDriverName,
                              const char* secondDriverName, double scale, int allowFullRange, int tableQ,
                              const char* attributesName, double sampleRate, double samplePeriod, ULONG multiplier,
                              UBYTE keepWhenBypassed);
    ~cParametricEqIntermediate() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UWORD BandParameter(eBandGroup group, UBYTE band) const
    {
        return static_cast<UWORD>(P_FIRST_BAND_PARAMETER + group * mBands + band);
    }

    const char* GetAttributesName() const { return mAttributesName.c_str(); }
    UBYTE GetBands() const { return mBands; }
    bool IsSynchronised() const { return mSynchronised; }
    bool GetAllowFullRange() const { return mAllowFullRange; }
    SWORD GetGain(UBYTE band) const { return mGains[band]; }
    UWORD GetFrequency(UBYTE band) const { return mFrequencies[band]; }
    UWORD GetWidth(UBYTE band) const { return mWidths[band]; }
    UBYTE GetType(UBYTE band) const { return mTypes[band]; }
    UBYTE GetBypass() const { return mBypass; }

    // The range a band may use: (lower, upper) frequency indices, and width codes by type.
    void GetFrequencyRange(UBYTE band, UWORD& lower, UWORD& upper) const;
    bool GetQRange(UBYTE band, UWORD& minimum, UWORD& maximum) const;

private:
    void ComputeBand(UBYTE band);
    // Unity response standing in for the band while it is bypassed.
    void CalculateFlatResponse(UBYTE type, double frequency, double width, double c[5]) const;
    void SetAllowFullFreqRange(bool allow);
    void MirrorBand(UBYTE band, const cJXNetMessage& message, UWORD offset);
    void UserBandMessage(cJXNetMessage& message);
    void InformBandField(eBandGroup group, UBYTE band);
    void InformRange(UWORD method, UWORD lower, UWORD upper);

    UBYTE mBands;
    std::vector<SWORD> mGains;
    std::vector<UWORD> mFrequencies;
    std::vector<UWORD> mWidths;
    std::vector<UBYTE> mTypes;
    std::vector<UBYTE> mConstantQ;
    std::vector<UBYTE> mBandBypass;
    UBYTE mBypass = 0;
    UBYTE mListen = 0;
    UWORD mListenFrequency = 0;
    bool mSynchronised = false;
    bool mAllowFullRange;
    bool mTableQ;
    bool mKeepWhenBypassed;
    double mScale;
    double mSampleRate;
    double mSamplePeriod;
    int mMultiplier;
    std::string mAttributesName;
};
