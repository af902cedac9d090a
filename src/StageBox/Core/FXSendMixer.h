#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "StageBox/Core/Mixing/GainXFade.h"
#include "StageBox/Core/Processing/InformingObject.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"

class cDCALevelsAndMutes;
class cFXSendMixerDriver;
class cNonVolatileStorageManager;
class cStageBoxMIDIManager;

// Output stages of the 16 FX sends: master level, mute, DCA and mute-group assignment and
// the listen feeds to PAFL buses 0 and 1, computed on the FX DSPs.
class cFXSendMixer : public cInformingObject<cNetObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 752;
    static constexpr UBYTE SENDS = 16;
    static constexpr UBYTE DCAS = 32;
    static constexpr UBYTE PAFL_BUSES = 10;
    static constexpr UWORD START_GUARD = 0x6724;
    static constexpr UWORD END_GUARD = 0x7433;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD STATUS_BLOCK = 37;
    static constexpr UWORD STATUS_LENGTH = 1 + SENDS * STATUS_BLOCK;
    enum : UWORD
    {
        M_LEVEL = 4096,      // + n
        M_MUTE = 4112,       // + n
        M_LISTEN = 4128,     // + 10 n + p
        M_DCA = 4288,        // + 16 d + n
        M_DCA_MUTED = 4800,  // + n, published only
        M_WEDGE_MARK = 4816, // + n
        M_IEM_MARK = 4832,   // + n
        M_END = 4848,
    };

#pragma pack(push, 1)
    struct sFXSendAttributes
    {
        sGainXFade mLevel;
        UBYTE mMute;
        UBYTE mPAFLSelect[PAFL_BUSES];
        UBYTE mDCAAssign[DCAS];
        UBYTE mWedgeMark;
        UBYTE mIEMMark;
        UBYTE mReserved;
    };
#pragma pack(pop)
    static_assert(sizeof(sFXSendAttributes) == 52, "FX send record size");

    cFXSendMixer(cFXSendMixerDriver* driver, cNonVolatileStorageManager* storage, cDCALevelsAndMutes* dca, cStageBoxSceneSafesOrRecallFilter* effectiveSafes, cStageBoxSceneSafesOrRecallFilter* updateFilters);
    ~cFXSendMixer() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // The DCA object's operations.
    void SetDCALevel(UBYTE dca, GAIN level);
    void SetDCAMute(UBYTE dca, bool on);
    void SetDCAListen(UBYTE dca, UBYTE bus, bool on);
    void SetAFL(bool afl, UBYTE bus);
    void ClearBusListens(UBYTE bus, bool forceInform);
    void HoldBusListens(UBYTE bus);
    void RestoreBusListens(UBYTE bus);
    bool IsBusListened(UBYTE bus) const;

    // A listen point holds the bus (monitor manager).
    void SetPAFLCut(bool cut, UBYTE bus);
    // While the remote connection suppresses the local links the fades stop.
    void SetSuspended(bool suspended) { mSuspended = suspended; }

    // Changes that came in by MIDI; none is reported back to it.
    void SetLevelFromMIDI(UBYTE send, UWORD value);
    void SetMuteFromMIDI(UBYTE send, bool on);
    void SetDCAAssignFromMIDI(UBYTE dca, UBYTE send, bool on);
    void SetMIDIManager(cStageBoxMIDIManager* manager) { mMIDIManager = manager; }

    // Every record to its defaults and every word written again; nothing is informed.
    void ResetAll();
    void ApplyLevel(UBYTE send);
    void UpdatePAFL(UBYTE send, UBYTE bus);
    GAIN ComputeSendLevel(UBYTE send) const;
    bool IsMutedByDCA(UBYTE send) const;

    int SetStatus(sFXSendAttributes* records, cJXNetMessage& message, bool computeOnly, bool ignoreFilter, int offset);
    void GetStatus(const sFXSendAttributes* records, const cJXNetMessage& request);

    const sFXSendAttributes& GetRecord(UBYTE send) const { return mRecords[send]; }
    bool AreFadesActive() const { return mFadesActive; }
    bool IsPAFLCut(UBYTE bus) const { return bus < PAFL_BUSES && mPAFLCut[bus]; }

private:
    UBYTE GetNumberOfPAFLBuses() const;
    void SetLevel(cJXNetMessage& message, UBYTE send);
    void SetMute(UBYTE send, bool on, bool toMIDI);
    void SetListen(UBYTE send, UBYTE bus, bool on);
    void SetDCAAssign(UBYTE dca, UBYTE send, bool on, bool toMIDI);
    void ApplyAfterFadeFeeds(UBYTE send);
    void ApplyFeeds(UBYTE send);
    void InformMutedByDCA(UBYTE send);
    bool IsListened(UBYTE send, UBYTE bus) const;
    const sFXSendSafes* FilterRecord(UBYTE send, bool computeOnly) const;
    bool AnyTrackedChange() const;
    void AbsoluteUpdate(cJXNetMessage& message);
    void RelativeUpdate(cJXNetMessage& message);
    static void SetDefaults(sFXSendAttributes& record);

    cFXSendMixerDriver* mDriver;
    cDCALevelsAndMutes* mDca;
    cStageBoxSceneSafesOrRecallFilter* mEffectiveSafes;
    cStageBoxSceneSafesOrRecallFilter* mUpdateFilters;
    cStageBoxMIDIManager* mMIDIManager = nullptr;
    cNonVolatileBlock mBlock;
    sFXSendAttributes* mRecords;

    GAIN mDCALevel[DCAS];
    bool mDCAMute[DCAS] = {};
    bool mDCAListen[DCAS][PAFL_BUSES] = {};
    bool mAFL[PAFL_BUSES];
    bool mPAFLCut[PAFL_BUSES] = {};
    bool mHeldListen[SENDS][PAFL_BUSES] = {};
    bool mFadesActive = false;
    UBYTE mTickCountdown = 4;
    bool mSuspended = false;
    bool mTrackingChanges = false;
    sFXSendSafes mTrackingRecords[SENDS] = {};
};
