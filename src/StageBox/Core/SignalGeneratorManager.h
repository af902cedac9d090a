#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "StageBox/Core/Processing/InformingObject.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"

class cNonVolatileStorageManager;
class cSignalGeneratorDriver;

// The rack's test signal generator: its type, frequency, level and mute, kept in the parameter
// memory and written to the DSP as they change.
class cSignalGeneratorManager : public cInformingObject<cNetObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 4;
    static constexpr UWORD START_GUARD = 0xEFEF;
    static constexpr UWORD END_GUARD = 0xAA6A;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD STATUS_LENGTH = 7;
    // The DSP's output word sits 30.04 dB above a level of 0 dB.
    static constexpr SWORD LEVEL_OFFSET = 7690;
    static constexpr SWORD LEVEL_OFF = -32767;
    static constexpr UWORD DEFAULT_FREQUENCY = 31249;

    enum eSignalType : ULONG
    {
        SINE = 0,
        WHITE_NOISE = 1,
        PINK_NOISE = 2,
        BAND_PASS_NOISE = 3,
    };
    enum : UWORD
    {
        M_SIGNAL_TYPE = 4096,
        M_FREQUENCY = 4097,
        M_LEVEL = 4098,
        M_MUTE = 4099,
    };

    cSignalGeneratorManager(cSignalGeneratorDriver* driver, cNonVolatileStorageManager* storage);
    ~cSignalGeneratorManager() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    ULONG GetSignalType() const { return *mSignalType; }
    UWORD GetFrequency() const { return *mFrequency; }
    SWORD GetStoredLevel() const { return *mStoredLevel; }
    bool IsMuted() const { return *mMute != 0; }

    // The ten noise filter words of a band-pass around a frequency in Hz.
    static void ComputeBandPass(double hertz, SLONG* words);

private:
    void ApplyLevel();
    void ApplyMute();
    void OnFrequencyChange();
    void OnSignalTypeChange();
    void SetStatus(cJXNetMessage& message);
    void ReplyStatus(const cJXNetMessage& request);
    UWORD LevelOnWire() const;

    cSignalGeneratorDriver* mDriver;
    cNonVolatileBlock mBlock;
    ULONG* mSignalType;
    UWORD* mFrequency;
    SWORD* mStoredLevel;
    UBYTE* mMute;
};
