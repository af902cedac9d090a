#pragma once

#include "JXNet/Core/NetObjct.h"

// Splits the metering source's six meter blocks into one parameter per meter, with rise and
// fall limits and a peak hold on every level meter, and derives the per-channel signal flags
// and the meters of one selected channel. Derived repeaters choose the selected channel.
class cMeteringRepeaterBase : public cNetObject
{
public:
    // Parameters (method numbers).
    enum : UWORD
    {
        INPUT_BLOCK = 4096,
        INPUT_EXTRA_BLOCK = 4097,
        MIX_BLOCK = 4098,
        MISC_BLOCK = 4099,
        DYNAMICS_BLOCK = 4100,
        DYNAMICS_EXTRA_BLOCK = 4101,
        FIRST_METER = 4102,
        LAST_METER = 7366,
        SELECTED_INPUT_RAW_1 = 7367,
        SELECTED_LEVEL_7368 = 7368,
        SELECTED_RAW_2 = 7369,
        SELECTED_LEVEL_7370 = 7370,
        SELECT_CHANNEL = 7381,
        INPUT_FLAGS = 7382,
        MIX_FLAGS = 7510,
        SELECTED_FLAGS = 7574,
        FX_FLAGS_1 = 7580,
        FX_FLAGS_2 = 7596,
        MIX_BLOCK_LEVEL_NOTICE = 7612,
        MIX_BLOCK_RAW_NOTICE = 7613,
        RISE_LIMIT = 7614,
        FALL_LIMIT = 7615,
        HOLD = 7616,
        RESET_LEVELS = 7617,
        OPTION = 7618,
        BAND_MAXIMA = 5862,
        LOUDEST_BAND = 5925,
        NUMBER_OF_BASE_PARAMETERS = OPTION - PARAMETER_BASE + 1,
    };

    static constexpr SWORD LEVEL_OFF = -32767; // 0x8001
    static constexpr SWORD NO_RISE_LIMIT = 0x7FFF;
    static constexpr SWORD NO_FALL_LIMIT = -0x7FFF;
    static constexpr SWORD DEFAULT_RISE_LIMIT = 10240; // 40 dB
    static constexpr SWORD DEFAULT_FALL_LIMIT = -384;  // -1.5 dB
    static constexpr SWORD DEFAULT_HOLD = 25;
    static constexpr SWORD SIGNAL_THRESHOLD = -767;
    // Whole blocks are shed while the registry queue is this long.
    static constexpr ULONG DROP_THRESHOLD = 15000;  // checked at each input block
    static constexpr ULONG SHED_THRESHOLD = 25000;  // checked at every block
    static constexpr UBYTE STORE_VERSION = 1;

    struct sMeterState
    {
        SWORD mLevel;
        SWORD mPeak;
        SWORD mHoldCount;
    };

    cMeteringRepeaterBase(const char* name, bool ownSettings, UWORD numberOfParameters = NUMBER_OF_BASE_PARAMETERS);
    ~cMeteringRepeaterBase() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Links the six blocks of the metering source (its parameters 4097-4102) to this repeater.
    void LinkSource(const char* sourceObjectName, bool remove, bool datagram);

    // One ballistics step of a level meter; limits and hold as the settings give them.
    static void ApplyBallistics(sMeterState& state, SWORD sample, SWORD riseLimit, SWORD fallLimit, SWORD hold);

    const sMeterState& GetMeterState(UWORD method) const { return mMeters[method - FIRST_METER]; }
    ULONG GetDroppedBlockCount() const { return mDroppedBlocks; }
    bool GetFlag(UWORD method) const;
    SWORD GetRiseLimit() const { return *mRiseLimit; }
    SWORD GetFallLimit() const { return *mFallLimit; }
    SWORD GetHold() const { return *mHold; }

protected:
    enum eSelection
    {
        SELECTED_NONE = 0,
        SELECTED_INPUT = 1,
        SELECTED_MIX = 2,
        SELECTED_FX = 3,
    };

    virtual void SetOption(UBYTE) {}
    virtual void ProcessInputBlock(const cJXNetMessage& message);
    virtual void ProcessInputExtraBlock(const cJXNetMessage& message);
    virtual void ProcessMixBlock(const cJXNetMessage& message);
    virtual void SelectChannel(const cJXNetMessage&) {}

    void SetDefaultSettings();
    void ResetLevels();
    void InformSettings();
    // Ballistics for the meter of that parameter, then its subscribers are told.
    void UpdateLevelMeter(UWORD method, SWORD sample);
    void SendLevel(UWORD method, SWORD level, SWORD peak);
    void SendRaw(UWORD method, UWORD value);
    void SendFlag(UWORD method, bool on);
    // Recomputes a flag from its meters' peaks; informs only a change.
    void UpdateFlag(UWORD flagMethod, const UWORD* meterMethods, int count);

    // Settings: owned by this object, or pointed at a derived class's own storage.
    SWORD* mRiseLimit;
    SWORD* mFallLimit;
    SWORD* mHold;

    eSelection mSelection = SELECTED_NONE;
    UBYTE mSelectedNumber = 0;
    bool mSelectedStereo = false;
    // The meters behind the selected-channel flags 7577 and 7578.
    const sMeterState* mSelectedFlagMeters;
    UWORD mSelectedFlagMeterCount = 32;
    UWORD mSelectedFlagMeterA = 0;
    UWORD mSelectedFlagMeterB = 1;

private:
    void ProcessMiscBlock(const cJXNetMessage& message);
    void ProcessDynamicsBlock(const cJXNetMessage& message);
    void ProcessDynamicsExtraBlock(const cJXNetMessage& message);
    void SendSelectedChannel();
    void SendSelectedPair(UWORD leftOutput, UWORD rightOutput, UWORD meterBase, UBYTE limit);
    void SendSelectedLouder(UWORD output, UWORD meterBase, UBYTE limit);
    bool SelectedPeakOn(UWORD meterBase, UBYTE limit) const;
    bool BlockIsDropped(UWORD method);
    bool CheckBlockLength(const cJXNetMessage& message, UWORD length);
    void SendSetting(UWORD method, UWORD value);

    SWORD mOwnSettings[3];
    bool mOwnsSettings;
    sMeterState mMeters[LAST_METER - FIRST_METER + 1];
    UBYTE mFlags[OPTION - INPUT_FLAGS + 1];
    bool mDrop = false;
    ULONG mDroppedBlocks = 0;
    cJXNetMessage mBandMessage;
    cJXNetMessage mOutMessage;
};
