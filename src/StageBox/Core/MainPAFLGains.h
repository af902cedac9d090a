#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"
#include "StageBox/Core/Processing/InformingObject.h"
#include "StageBox/Core/Processing/NonVolatileBlock.h"

class cNonVolatileStorageManager;

// The gains with which each main feeds the left and right side of each PAFL bus. The words are
// kept and passed on exactly as received (offset-binary gains); the mix mixer takes them from
// here through its links.
class cMainPAFLGains : public cInformingObject<cNetObject>
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 120;
    static constexpr UBYTE MAINS = 6;
    static constexpr UBYTE PAFL_BUSES = 10;
    static constexpr UWORD START_GUARD = 0xCBCB;
    static constexpr UWORD END_GUARD = 0xBEBE;
    static constexpr UBYTE STATUS_VERSION = 1;
    static constexpr UWORD STATUS_LENGTH = 1 + 4 * MAINS * PAFL_BUSES;
    enum : UWORD
    {
        M_LEFT_GAIN = 4096,  // + 10 main + bus
        M_RIGHT_GAIN = 4156, // + 10 main + bus
    };

    explicit cMainPAFLGains(cNonVolatileStorageManager* storage);
    ~cMainPAFLGains() override;

    void EntrypointMessage(cJXNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UWORD GetLeftGain(UBYTE main, UBYTE bus) const { return mGains[main].mLeft[bus]; }
    UWORD GetRightGain(UBYTE main, UBYTE bus) const { return mGains[main].mRight[bus]; }

private:
    // One main's words as the parameter memory holds them.
    struct sMainGains
    {
        UWORD mLeft[PAFL_BUSES];
        UWORD mRight[PAFL_BUSES];
    };
    static_assert(sizeof(sMainGains) == 40, "main PAFL gains record size");

    void SetStatus(cJXNetMessage& message);
    void ReplyStatus(const cJXNetMessage& request);
    UWORD* Word(UWORD method);

    cNonVolatileBlock mBlock;
    sMainGains* mGains;
};
