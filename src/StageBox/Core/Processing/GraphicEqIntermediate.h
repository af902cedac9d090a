#pragma once

#include "StageBox/Core/Processing/ChannelIntermediateBase.h"

// Graphic EQ of one mix channel or stereo pair, as the screens and remote links see it. It
// mirrors the left (or only) unit's faders, band words, bypass and type, passes fader moves
// to that unit, and relays every band the unit computes to the right unit of a pair. Nothing
// is kept in parameter memory: the units hold the state.
class cGraphicEqIntermediate : public cChannelIntermediateBase
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 61;
    static constexpr int BANDS = 28;
    static constexpr int WORDS = 5;

    enum : UWORD
    {
        P_BYPASS = PARAMETER_BASE,
        P_BLOCK = PARAMETER_BASE + 1,
        P_TYPE = PARAMETER_BASE + 2,
        P_BAND_WORDS = PARAMETER_BASE + 3,
        // A byte 0 whenever any band's words or the bypass changed.
        P_COEFFICIENTS_CHANGED = PARAMETER_BASE + 4,
        // Fader and words of band b, relayed to the right unit, at P_FIRST_BAND + b.
        P_FIRST_BAND = PARAMETER_BASE + 5,
        // Fader of band b at P_FIRST_FADER + b.
        P_FIRST_FADER = PARAMETER_BASE + 33,
    };

    cGraphicEqIntermediate(const char* name, const char* firstDriverName, const char* secondDriverName);
    ~cGraphicEqIntermediate() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UWORD GetFader(int band) const { return mFaders[band]; }
    ULONG GetWord(int band, int index) const { return mWords[band][index]; }
    UBYTE GetBypass() const { return mBypass; }
    UBYTE GetType() const { return mType; }

private:
    void ApplyStatusBlock(const cJXNetMessage& message);
    // Stores a differing bypass or type and tells the subscribers but the cause's sender.
    bool MirrorByte(UBYTE& field, UWORD method, UBYTE value, const cJXNetMessage& cause);
    void SetBandCoefficients(cJXNetMessage& message);
    // Sends a fresh value to every subscriber but the sender of the message that caused it.
    void InformExcept(const cJXNetMessage& cause);
    void InformBandWords(int band);
    void InformCoefficientsChanged();

    UWORD mFaders[BANDS];
    ULONG mWords[BANDS][WORDS];
    UBYTE mBypass = 0;
    UBYTE mType = 0;
};
