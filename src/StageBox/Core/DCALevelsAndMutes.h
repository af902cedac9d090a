#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "StageBox/Core/Mixing/GainXFade.h"
#include "StageBox/Core/Processing/InformingObject.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"

class cFXSendMixer;
class cMixMixer;
class cMixer;
class cMonitorMixer;
class cNonVolatileStorageManager;
class cStageBoxMIDIManager;
struct sMixerConfigurationSettings;

// Levels, mutes and listens of the 24 DCAs and 8 mute groups, and the PAFL bus settings. The
// mixers add the DCA levels to their channels; this object pushes the values to them and
// coordinates listening across all of them.
class cDCALevelsAndMutes : public cInformingObject<cNetObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 466;
    static constexpr UBYTE DCAS = 32;
    static constexpr UBYTE PAFL_BUSES = 10;
    static constexpr UWORD START_GUARD = 6500;
    static constexpr UWORD END_GUARD = 25617;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD STATUS_LENGTH = 1 + 4 * DCAS;
    enum : UWORD
    {
        M_LEVEL = 4096,           // + n
        M_MUTE = 4128,            // + n
        M_LISTEN = 4160,          // + 10 n + p
        M_ADDITIVE = 4480,        // + p
        M_PAFL_ACTIVE = 4490,     // + p, read only
        M_PAFL_CLEAR = 4500,      // + p, command
        M_INPUT_AFL = 4510,       // + p
        M_OUTPUT_AFL = 4520,      // + p
        M_FADER_TO_ZERO = 4530,   // + n
        M_END = 4562,
    };

#pragma pack(push, 1)
    struct sDCAAttributes
    {
        sGainXFade mLevel;
        UBYTE mMute;
        UBYTE mListen[PAFL_BUSES];
        UBYTE mFaderToZero;
    };
    // The parameter memory's layout.
    struct sStored
    {
        sDCAAttributes mDCAs[DCAS];
        UBYTE mAdditive[PAFL_BUSES];
        UBYTE mInputAFL[PAFL_BUSES];
        UBYTE mOutputAFL[PAFL_BUSES];
    };
#pragma pack(pop)
    static_assert(sizeof(sDCAAttributes) == 18, "DCA record size");
    static_assert(sizeof(sStored) == 606, "DCA block size");

    cDCALevelsAndMutes(cNonVolatileStorageManager* storage, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters, const sMixerConfigurationSettings& mixerConfiguration);
    ~cDCALevelsAndMutes() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Hands every stored level, mute, listen and AFL switch to the mixers, once they all exist.
    void PushStateToMixers();
    void MixerConfigurationChanged() { UpdateAllPAFLStates(); }

    // What the mixers tell this object of their listens; it coordinates the buses.
    void PAFLSelected(bool inputSide, UBYTE bus);
    void ClearOutputsHeld(UBYTE bus);
    void ForwardMonitorListenMarks(UBYTE wedge, UBYTE iem);
    void UpdatePAFLState(UBYTE bus);
    void UpdateAllPAFLStates();
    bool IsPFLActive(UBYTE bus) const;

    // The rack MIDI manager's way in; neither is reported back to it.
    void SetLevelFromMIDI(UBYTE dca, UWORD value);
    void SetMuteFromMIDI(UBYTE dca, bool on);

    // Hardware access suspended (true) or resumed (false).
    void ResetPAFL(bool suspended);
    // While linked to a connected unit the fades are frozen: the unit runs its own.
    void SetLinkedToConnectedUnit(bool linked) { mLinked = linked; }

    int SetStatus(sDCAAttributes* records, cJXNetMessage& message, bool scratch, bool ignoreFilter, int offset);
    void GetStatus(const sDCAAttributes* records, const cJXNetMessage& request);

    // The mixers attach themselves in their constructors and detach in their destructors.
    void SetInputMixer(cMixer* mixer) { mInputMixer = mixer; }
    void SetFXMixer(cMixer* mixer) { mFXMixer = mixer; }
    void SetFXSendMixer(cFXSendMixer* mixer) { mFXSendMixer = mixer; }
    void SetMixMixer(cMixMixer* mixer) { mMixMixer = mixer; }
    void SetMonitorMixer(cMonitorMixer* mixer) { mMonitorMixer = mixer; }
    cMonitorMixer* GetMonitorMixer() const { return mMonitorMixer; }
    void SetMIDIManager(cStageBoxMIDIManager* manager) { mMIDIManager = manager; }
    cMixMixer* GetMixMixer() const { return mMixMixer; }

    const sDCAAttributes& GetRecord(UBYTE dca) const { return mStored->mDCAs[dca]; }
    bool GetAdditive(UBYTE bus) const { return mStored->mAdditive[bus] != 0; }
    bool GetInputAFL(UBYTE bus) const { return mStored->mInputAFL[bus] != 0; }
    bool GetOutputAFL(UBYTE bus) const { return mStored->mOutputAFL[bus] != 0; }
    bool IsInputListenActive(UBYTE bus) const { return mInputListenActive[bus]; }
    bool IsOutputListenActive(UBYTE bus) const { return mOutputListenActive[bus]; }
    bool AreOutputsHeld(UBYTE bus) const { return mOutputsHeld[bus]; }
    bool AreFadesActive() const { return mFadesActive; }
    bool IsTracking() const { return mTracking; }

    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cStageBoxSceneSafesOrRecallFilter* GetEffectiveSafes() const { return mEffectiveSafes; }
    cStageBoxSceneSafesOrRecallFilter* GetUpdateFilters() const { return mUpdateFilters; }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return *mMixerConfiguration; }

private:
    UBYTE GetNumberOfPAFLBuses() const;
    void SetDCALevel(cJXNetMessage& message, UBYTE dca);
    void SetDCAMute(UBYTE dca, bool on);
    void SetDCAListen(UBYTE dca, UBYTE bus, bool on);
    void SetFaderToZero(UBYTE dca, bool on);
    void SetPAFLInputAFL(UBYTE bus, bool on);
    void SetPAFLOutputAFL(UBYTE bus, bool on);
    void ClearPAFLBus(UBYTE bus);
    void LevelToMixers(UBYTE dca, GAIN level);
    void MuteToMixers(UBYTE dca, bool on);
    void ListenToMixers(UBYTE dca, UBYTE bus, bool on);
    void LevelToMIDI(UBYTE dca, UWORD value);
    void MuteToMIDI(UBYTE dca, bool on);
    void BusListenChanged(UBYTE bus);
    const sDCASafes* FilterRecord(UBYTE dca, bool scratch) const;
    bool AnyTrackedChange() const;
    void AbsoluteUpdate(cJXNetMessage& message);
    void RelativeUpdate(cJXNetMessage& message);

    cNonVolatileStorageManager* mStorage;
    cStageBoxSceneSafesOrRecallFilter* mEffectiveSafes;
    cStageBoxSceneSafesOrRecallFilter* mUpdateFilters;
    const sMixerConfigurationSettings* mMixerConfiguration;
    cNonVolatileBlock mBlock;
    sStored* mStored;

    cMixer* mInputMixer = nullptr;
    cMixer* mFXMixer = nullptr;
    cFXSendMixer* mFXSendMixer = nullptr;
    cMixMixer* mMixMixer = nullptr;
    cMonitorMixer* mMonitorMixer = nullptr;
    cStageBoxMIDIManager* mMIDIManager = nullptr;

    bool mInputListenActive[PAFL_BUSES] = {};
    bool mOutputListenActive[PAFL_BUSES] = {};
    bool mOutputsHeld[PAFL_BUSES] = {};
    bool mFadesActive = false;
    UBYTE mTickCountdown = 4;
    sDCASafes mTrackingRecords[DCAS] = {};
    bool mTracking = false;
    bool mListenUsed = false;
    bool mLinked = false;
};
