#pragma once

#include "JXNet/Core/JXTypes.h"
#include "StageBox/Core/Patching/InsertNetObject.h"
#include "StageBox/Core/Processing/ProcessingDriver.h"

class cFPGAAudioProc;
class cNonVolatileStorageManager;

// Owns one insert point's object and writes its three gain words of the channel's
// processor: the send, the return and the through (dry) path.
class cInsertDriver : public cProcessingDriver<cInsertNetObject>
{
public:
    // The final gains, Q28 (0x10000000 unity).
    static constexpr SLONG SEND_DIGITAL = 0x40000000;
    static constexpr SLONG RETURN_DIGITAL = 0x04000000;
    static constexpr SLONG RETURN_ANALOGUE = 0x02763B35;
    static constexpr SLONG SEND_MINUS_10_DBV = 0x107A213C;
    static constexpr SLONG RETURN_MINUS_10_DBV = 0x09D8ECD5;
    static constexpr SLONG UNITY = 0x10000000;

    // The word addresses of an input channel's inserts (0..127) and of a mix channel's.
    static UWORD InputSendAddress(UBYTE channel, int insert);
    static UWORD InputReturnAddress(UBYTE channel, int insert);
    static UWORD InputThroughAddress(UBYTE channel, int insert);
    static UWORD MixSendAddress(UBYTE mix);
    static UWORD MixReturnAddress(UBYTE mix);
    static UWORD MixThroughAddress(UBYTE mix);

    cInsertDriver(const char* name, cNonVolatileStorageManager* storage, cFPGAAudioProc* fpga, UWORD sendAddress,
                  UWORD returnAddress, UWORD throughAddress, bool reset);

    // The patch bay's report: a return is patched (assigned), and it comes from one of the
    // rack's own processors (internalReturn).
    void SetAssignment(UBYTE assigned, UBYTE internalReturn) { Object()->SetAssignment(assigned, internalReturn); }
    void ResetToDefaults();
    void SetSceneSafe(bool safe) { Object()->SetSceneSafe(safe ? 1 : 0); }

    // The return and through paths at -64 dB, before a change.
    void WriteMuted();
    void WriteFinal(bool assigned, bool bypassed, SLONG levelMode);

    cInsertNetObject* GetInsert() const { return Object(); }

private:
    cFPGAAudioProc* mFPGA;
    UWORD mSendAddress;
    UWORD mReturnAddress;
    UWORD mThroughAddress;
};
