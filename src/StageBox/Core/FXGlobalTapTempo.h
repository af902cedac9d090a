#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include <string>

class cDSPM5637x;
class cNonVolatileStorageManager;

// The tap time shared by the FX units; the monitor DSP also takes it as a sample count.
class cFXGlobalTapTempo : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 2;
    enum : UWORD
    {
        TAP_TIME = 4096,
        TAP_FLAG = 4097,
    };
    static constexpr UWORD STATUS_LENGTH = 3;
    static constexpr UWORD DEFAULT_TAP_TIME = 500;
    static constexpr UWORD DSP_TAP_ADDRESS_A = 4608;
    static constexpr UWORD DSP_TAP_ADDRESS_B = 4609;

    cFXGlobalTapTempo(cDSPM5637x* dsp, const char* name, cNonVolatileStorageManager* storage);
    ~cFXGlobalTapTempo() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void SetGlobalTapTempoBPM(UWORD bpm);
    // An incoming MIDI clock's tempo is offered here and deliberately not followed.
    void SetTempoFromMIDIClock(UWORD bpm);
    void SetSceneSafe(UBYTE safe) { mSafe = safe; }
    UBYTE GetSceneSafe() const { return mSafe; }

    UWORD GetGlobalTapTime() const;
    bool GetGlobalTapFlag() const;
    cDSPM5637x* GetDsp() const { return mDsp; }
    const char* GetName() const { return mName.c_str(); }
    cNonVolatileStorageManager* GetStorage() const { return mStorage; }

private:
    void SetStatus(const cJXNetMessage& message);
    void SendStatus(const cJXNetMessage& request, UWORD method);
    void SetTapTime(cJXNetMessage* received, UWORD value);
    void StoreTapTime(UWORD value);
    void StoreFlag(bool flag);
    void WriteDSPWords();
    void InformTapTime();
    void InformFlag();

    cDSPM5637x* mDsp;
    std::string mName;
    cNonVolatileStorageManager* mStorage;
    UWORD* mStartMarker = nullptr;
    UWORD* mTapTime = nullptr;
    UBYTE* mTapFlag = nullptr;
    UWORD* mEndMarker = nullptr;
    UBYTE mFallback[8] = {};
    UBYTE mSafe = 0;
    UBYTE mTrackingChanges = 0;
    UBYTE mChangedSinceTracking = 0;
};
