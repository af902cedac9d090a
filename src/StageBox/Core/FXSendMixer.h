#pragma once

#include "JXNet/Core/JXTypes.h"
#include "JXNet/Core/NetObjct.h"

// Levels, mutes and DCA assignments of the 16 FX sends.
class cFXSendMixer : public cNetObject
{
public:
    static constexpr UWORD NUMBER_OF_PARAMETERS = 752;

    cFXSendMixer();
    ~cFXSendMixer() override;

    // The DCA object's operations.
    void SetDCALevel(UBYTE dca, GAIN level) { (void)dca, (void)level; }
    void SetDCAMute(UBYTE dca, bool on) { (void)dca, (void)on; }
    void SetDCAListen(UBYTE dca, UBYTE bus, bool on) { (void)dca, (void)bus, (void)on; }
    void SetPAFLOutputAFL(bool afl, UBYTE bus) { (void)afl, (void)bus; }
    void ClearPAFLBus(UBYTE bus, bool force) { (void)bus, (void)force; }
    void HoldPAFLSelects(UBYTE bus) { (void)bus; }
    void RestoreHeldPAFLSelects(UBYTE bus) { (void)bus; }
    bool IsAnySendListened(UBYTE bus) const { (void)bus; return false; }

private:
};
