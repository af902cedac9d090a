#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "KQXCommon/FXProgramDefine.h"
#include "StageBox/Core/FX/FXParametricEQ.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"

#include <cstdint>

class cDSPM5637x;
class cFXGlobalTapTempo;
class cFXManagerDriver;
class cNonVolatileStorageManager;

// One FX unit ("FX Manager 01" .. "16"): the stored program and its 48 parameter values, the
// wet/dry mix, and the dispatch of every changed value to the running program's processor.
// The values a message or a status brings are kept in range at once; they reach the DSP on
// the idle ticks, and wait there while a program is being loaded.
class cFXManagerNetObject : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 104;
    static constexpr UBYTE NUMBER_OF_VALUES = IFX_MAX_PARAMS;
    static constexpr UBYTE NAME_LENGTH = 19;
    static constexpr UWORD STATUS_LENGTH = 124;
    static constexpr UBYTE STATUS_VERSION = 4;
    static constexpr UWORD START_MARKER = 0x4121;
    static constexpr UWORD END_MARKER = 0x4238;
    static constexpr UWORD DEFAULT_MIX = 22;
    static constexpr UWORD MAXIMUM_MIX = 44;
    // Nothing loaded: every program type differs from it, so the first tick loads.
    static constexpr ULONG NO_PROGRAM = 40;
    static constexpr UBYTE NUMBER_OF_PEQ_BANDS = 12;
    enum : UWORD
    {
        P_PROGRAM_TYPE = 4096,
        P_PROGRAM_NAME = 4097,
        P_VALUE = 4098, // + index
        P_RANGE = 4146, // + index
        P_WET_DRY_MIX = 4194,
        P_WET_GAIN = 4195,
        P_DRY_GAIN = 4196,
        P_MONITOR_SELECTION_0 = 4197,
        P_MONITOR_SELECTION_1 = 4198,
        P_STATUS = 4199,
    };
    enum eProgramState : UBYTE
    {
        PROGRAM_IDLE = 0,
        PROGRAM_LOADING = 1,
        PROGRAM_RAMPING = 2,
    };
    using sPEQBand = cFXParametricEQ::sBand;

    // The crossfade law: dry = T[mix], wet = T[44 - mix], in 1/256 dB.
    static SWORD CrossfadeGain(UWORD index);

    cFXManagerNetObject(const char* name, cFXManagerDriver* driver, cDSPM5637x* dsp, UBYTE fxNum,
                        cFXGlobalTapTempo* tapTempo, cNonVolatileStorageManager* storage, cNetObject* monitorManager);
    ~cFXManagerNetObject() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Program loading (the tick drives it).
    void ActionTick() override;
    void LoadFXDSPProgram();
    void CompleteLoadFXDSPProgram();

    // For the processors and the driver.
    UWORD GetParameterValue(eIFXDSPParamType type, eIFXDSPParamSubType subType) const;
    void ClearParameterPendingChange(eIFXDSPParamType type, eIFXDSPParamSubType subType);
    eIFXDSPParamSubType GetParameterSubType(eIFXDSPParamType type) const;
    ULONG GetActiveProgramTypeIndex() const { return mActiveProgramTypeIndex; }
    UBYTE GetProgramState() const { return mProgramState; }
    void BeginParameterRamp();
    void EndParameterRamp();
    void EndParameterRampAndUnmute();
    void ProcessFXParameter(UBYTE index);
    void UpdatePendingChanges();
    void RefreshMonitorSelections();

    // The FX PEQ: each call recomputes and writes the band.
    void SetPEQGain(UBYTE band, UWORD gain);
    void SetPEQFreq(UBYTE band, UWORD frequency);
    void SetPEQQ(UBYTE band, UWORD q);
    void SetPEQType(UBYTE band, ULONG type);

    // Range and linking rules.
    bool ForceParameterIntoRange(UBYTE index);
    void FollowGlobalTapTempo(ULONG programType);

    void SetSafe(UBYTE safe) { mSafe = safe; }
    UBYTE GetSafe() const { return mSafe; }
    UBYTE GetFXNum() const { return mFXNum; }
    ULONG GetProgramType() const { return *mProgramType; }
    ULONG GetNewProgramTypeIndex() const { return mNewProgramTypeIndex; }
    bool IsProgramChangePending() const { return mProgramChangePending; }
    UWORD GetStoredValue(UBYTE index) const { return index < NUMBER_OF_VALUES ? mParameterValues[index] : 0; }
    UWORD GetActiveValue(UBYTE index) const { return index < NUMBER_OF_VALUES ? mActiveParameterValues[index] : 0; }
    bool IsParameterChanged(UBYTE index) const { return index < NUMBER_OF_VALUES && mParameterChanged[index]; }
    bool IsParameterPending(UBYTE index) const { return index < NUMBER_OF_VALUES && mParameterPendingChange[index]; }
    UWORD GetWetDryMix() const { return *mWetDryMix; }
    SWORD GetWetGain() const { return *mWetGain; }
    SWORD GetDryGain() const { return *mDryGain; }
    UWORD GetGlobalTapTime() const { return mGlobalTapTime; }
    UBYTE GetMonitorSourceType(UBYTE selection) const { return mMonitor[selection & 1].mSourceType & 0xFF; }
    UBYTE GetMonitorFXNum(UBYTE selection) const { return mMonitor[selection & 1].mFXNum; }
    cFXManagerDriver* GetDriver() const { return mDriver; }
    cDSPM5637x* GetDSP() const { return mDSP; }
    const sPEQBand& GetPEQBand(UBYTE band) const { return mPEQBands.GetBand(band % NUMBER_OF_PEQ_BANDS); }

    // The 124-byte status of the stored settings.
    void BuildStatus(cJXNetMessage& status) const;

protected:
    // The program's definition i of a program type, and the range of its parameter type.
    static sIFXCCParameter Definition(ULONG programType, UBYTE index);
    static sIFXDSPParamTypeInfo TypeInfo(ULONG programType, UBYTE index);
    // The value kept inside the range of parameter index's type.
    static UWORD ClampToRange(ULONG programType, UBYTE index, UWORD value);

    void ResetToDefaults();
    void ClampStoredValues();
    void SetStatus(const cJXNetMessage& message, UWORD originConnection, UWORD originHandle);
    void ParameterValueMessage(cJXNetMessage& message);
    void NotSettable(const cJXNetMessage& message);
    void MonitorSelection(UBYTE selection, const cJXNetMessage& message);
    void WriteGains();
    void SendRange(UBYTE index, UWORD connectionId, UWORD handle);
    void SendParameterRangeAndValue(UBYTE index);
    void SendValueToAll(UBYTE index);
    void StoreValue(UBYTE index, UWORD value);
    void StoreFrequency(UBYTE index, double hertz);
    int FindIndex(ULONG type, ULONG subType) const;
    void InitialisePEQ();

    // The driver's writes for the unit.
    void DriverWriteGains(SWORD dry, SWORD wet);
    void DriverUnmute();

    // The per-program processors: each reads its group, writes the DSP and clears the
    // pending flags of what it consumed.
    void ProcessProgramParameter(const sIFXCCParameter& definition);
    void ProcessReverbParameters(const sIFXCCParameter& definition);
    void ProcessStdDelayParameters(const sIFXCCParameter& definition);
    void ProcessStdModParameters(const sIFXCCParameter& definition);
    void ProcessStdDelaySubTsParameters(const sIFXCCParameter& definition);
    void ProcessSubHarmonicSynthParameters(const sIFXCCParameter& definition);
    void ProcessGatedVerbParameters(const sIFXCCParameter& definition);
    void ProcessSpkrMatrixParameters(const sIFXCCParameter& definition);
    void ProcessStereoDelayParameters(const sIFXCCParameter& definition);
    void ProcessDeesserParameters(const sIFXCCParameter& definition);
    void ProcessPitchShiftParameters(const sIFXCCParameter& definition);
    void ProcessRotarySpeakerParameters(const sIFXCCParameter& definition);
    void ProcessDynamicEQ4Parameters(const sIFXCCParameter& definition);
    void ProcessMultiBCompFourParameters(const sIFXCCParameter& definition);
    void ProcessMultiBCompThreeParameters(const sIFXCCParameter& definition);
    void ProcessTransientDesignerParameters(const sIFXCCParameter& definition);
    void ProcessBBDelayParameters(const sIFXCCParameter& definition);
    void ProcessDelayParameters(const sIFXCCParameter& definition);
    void ProcessEchoParameters(const sIFXCCParameter& definition);
    void ProcessTapeDelayParameters(const sIFXCCParameter& definition);
    void ProcessDimensionParameters(const sIFXCCParameter& definition);

    bool ForceGatedVerbTimes(UBYTE index, bool moved);
    bool ForceCrossovers(UBYTE index, bool moved);
    bool ForceTapNotes(UBYTE index, bool moved);

    cFXManagerDriver* mDriver;
    cDSPM5637x* mDSP;
    UBYTE mFXNum;
    cFXGlobalTapTempo* mTapTempo;
    cNetObject* mMonitorManager;

    cNonVolatileBlock mBlock;
    ULONG* mProgramType;
    UWORD* mParameterValues;
    char* mProgramName;
    UWORD* mWetDryMix;
    SWORD* mWetGain;
    SWORD* mDryGain;
    UBYTE* mStatusVersion;

    ULONG mActiveProgramTypeIndex = NO_PROGRAM;
    ULONG mNewProgramTypeIndex = 0;
    bool mProgramChangePending = true;
    UWORD mActiveParameterValues[NUMBER_OF_VALUES] = {};
    bool mParameterChanged[NUMBER_OF_VALUES] = {};
    bool mParameterPendingChange[NUMBER_OF_VALUES] = {};
    UBYTE mProgramState = PROGRAM_IDLE;
    UWORD mGlobalTapTime = 500;
    UBYTE mSafe = 0;
    UBYTE mTrackingChanges = 0;
    UBYTE mChangedSinceTracking = 0;
    struct sMonitorSelection
    {
        ULONG mSourceType = 0;
        UBYTE mFXNum = 0;
    };
    sMonitorSelection mMonitor[2];

    // Program loading.
    UBYTE mCodeLoadState = 0;
    uint64_t mLoadTimeStamp = 0;
    UBYTE mRampParameterIndex = 0;

    // The FX PEQ.
    cFXParametricEQ mPEQBands;

    cJXNetMessage mOutgoing;
};
