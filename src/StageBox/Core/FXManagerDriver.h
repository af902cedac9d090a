#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/audiodrv.h"
#include <cstdint>
#include <functional>

class cDSPM5637x;
class cFXGlobalTapTempo;
class cFXManagerNetObject;
class cNetObject;
class cNonVolatileStorageManager;

// Drives one of the 16 FX units: owns the unit's net object, knows where the unit lives in its
// FX DSP and performs the writes common to every program.
class cFXManagerDriver : public cAudioDriver
{
public:
    static constexpr UBYTE NUMBER_OF_FX_UNITS = 16;
    static constexpr UWORD PROGRAM_CODE_WORDS = 1024;
    static constexpr UBYTE NUMBER_OF_PROGRAM_IMAGES = 33;
    static constexpr UWORD CLEAR_LENGTH = 144;
    static constexpr UWORD STATUS_ADDRESS = 512;
    static constexpr ULONG UNMUTED = 0x7FFFFF;

    enum eRampState : UBYTE
    {
        RAMP_BEGIN = 1,
        RAMP_STEP_2 = 2,
        RAMP_STEP_3 = 3,
        RAMP_STEP_4 = 4,
        RAMP_LAST_STEP = 5,
        RAMP_NONE = 6
    };

    cFXManagerDriver(cDSPM5637x* dsp, UBYTE unit, cFXGlobalTapTempo* tapTempo, cNonVolatileStorageManager* storage,
                     cNetObject* monitorManager);
    ~cFXManagerDriver() override;

    cDSPM5637x* GetDsp() const { return mDSP; }
    UBYTE GetUnit() const { return mFXNum; }
    cFXGlobalTapTempo* GetTapTempo() const { return mTapTempo; }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }
    cNetObject* GetMonitorManager() const { return mMonitorManager; }
    cFXManagerNetObject* GetFXManager() const { return mFXManager; }

    // Gains: a unit fed from an insert send applies its own wet and dry gains, any other passes only wet.
    void SetWetDryBypass(UBYTE on);
    UBYTE GetWetDryBypass() const { return mWetDryBypass; }
    void WriteBypassGains();
    void WriteWetDryGains(GAIN dry, GAIN wet);

    void Mute();
    void Unmute();
    void StopProgramSlot(UBYTE fxNum);
    void StartProgramSlot(UBYTE fxNum);
    ULONG ReadStatusWord();
    void WriteStatusWord(ULONG value);
    void LoadProgramCode(const ULONG* image, UWORD address, UWORD count);
    void ClearProgramBuffers();
    void ResetDelayState();
    void SetUnitSceneSafe(UBYTE safe);
    void WriteInputSelectorsDefault();
    void WriteInputSelectors(UBYTE a, UBYTE b);

    // One step of a click-free delay-offset change; processors call it once per tick.
    eRampState NewOffsetRampState();

    // Program code of one load: the image of `code` to P memory at the unit's slot.
    // Returns false (and loads image 0) when there is no image of that index.
    bool LoadProgramImage(UBYTE code);
    // The start-up words of init index `init`, after its preset bands. False when it has no routine.
    bool RunInitRoutine(UBYTE init);
    void EmptyRackConstIni();
    void BypassConstIni();

    // Code-load arbitration within each group of four units.
    static bool TakeCodeLoadPath(UBYTE fxNum);
    static void ReleaseCodeLoadPath(UBYTE fxNum);
    static bool IsLoadingCode(UBYTE fxNum);
    static UBYTE GetCodeLoadPartner(UBYTE fxNum, UBYTE which);

    // Millisecond clock read by the timed waits of a load and of processors; tests inject their own.
    static uint64_t GetTimeMs();
    static void SetClock(std::function<uint64_t()> clock);

    // The meaningful length of each program image; the rest of the 1024 words is 0.
    static UWORD GetProgramImageLength(UBYTE code);
    static const ULONG* GetProgramImage(UBYTE code);

    UWORD GetParamBlockY() const { return mParamBlockY; }
    UWORD GetBufferBase() const { return mBufferBase; }
    UWORD GetConfigBlockX() const { return mConfigBlockX; }
    UWORD GetPEQBlockBase() const { return mPEQBlockBase; }
    UWORD GetMuteAddress() const { return mMuteAddress; }
    UWORD GetDryGainAddress() const { return mDryGainAddress; }
    UWORD GetWetGainAddress() const { return mWetGainAddress; }
    UWORD GetSlotResetAddress() const { return mSlotResetAddress; }
    UWORD GetProgramCodeAddress() const { return (mFXNum & 1) != 0 ? 3072 : 2048; }
    ULONG GetSDRAMBaseA() const { return mSDRAMBaseA; }
    ULONG GetSDRAMBaseB() const { return mSDRAMBaseB; }
    UWORD GetSDRAMPointerAddress() const { return mSDRAMPointerAddress; }
    eRampState GetRampState() const { return mRampState; }
    UBYTE mSubTsDividerChange = 0;
    UBYTE mSubTsDivider = 255;
    uint64_t mParameterChangeTime = 0;

private:
    void WriteX(UWORD address, ULONG value);
    void WriteY(UWORD address, ULONG value);

    cDSPM5637x* mDSP;
    UBYTE mFXNum;
    cFXGlobalTapTempo* mTapTempo;
    cNonVolatileStorageManager* mStorage;
    cNetObject* mMonitorManager;
    cFXManagerNetObject* mFXManager = nullptr;
    UBYTE mWetDryBypass = 1;
    UWORD mParamBlockY;
    UWORD mBufferBase;
    UWORD mConfigBlockX;
    UWORD mPEQBlockBase;
    UWORD mMuteAddress;
    UWORD mDryGainAddress;
    UWORD mWetGainAddress;
    UWORD mSlotResetAddress;
    UWORD mSDRAMPointerAddress;
    ULONG mSDRAMBaseA;
    ULONG mSDRAMBaseB;
    eRampState mRampState = RAMP_NONE;
};
